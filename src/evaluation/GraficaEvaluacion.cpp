/*
 * Builds an SVG document by joining element strings in painting order: background, title, curves,
 * bars, legend. Both panels share the vertical scale of Y, and a series takes its colour from its
 * position in the list, which is what ties its legend entry to its curve and bars.
 */
#include "evaluation/GraficaEvaluacion.h"

#include <fmt/core.h>

namespace {

constexpr int kAncho = 980;
constexpr int kAlto = 440;
constexpr int kArriba = 60;
constexpr int kAbajo = 360;  // the panels' x axis
// The space left of each panel holds its axis numbers, so moving a left edge moves them too.
constexpr int kCurvaIzq = 60, kCurvaDer = 430;
constexpr int kBarrasIzq = 520, kBarrasDer = 950;
constexpr const char* kColores[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                    "#9467bd", "#8c564b", "#e377c2", "#17becf"};

// Colours repeat after eight series: index 8 gets the first one again.
std::string Color(std::size_t i) { return kColores[i % std::size(kColores)]; }

// Works byte by byte; the bytes of accented letters in UTF-8 match no case and pass unchanged. The
// text must come in unescaped, or the & of an entity would be escaped again.
std::string Escapado(const std::string& texto) {
    std::string s;
    for (char c : texto) {
        switch (c) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            default:
                s += c;
        }
    }
    return s;
}

// SVG's y grows downwards, so the value is subtracted from the axis: 0 gives 360, 0.5 gives 210
// and 1 gives 60.
double Y(double valor) { return kAbajo - valor * (kAbajo - kArriba); }

std::string Texto(double x, double y, const std::string& texto, const char* ancla = "middle",
                  int tamano = 12) {
    return fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="{}" text-anchor="{}">{}</text>)",
                       x, y, tamano, ancla, Escapado(texto)) +
           "\n";
}

std::string Linea(double x1, double y1, double x2, double y2, const std::string& color,
                  double grosor = 1) {
    return fmt::format(
               R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="{}"/>)",
               x1, y1, x2, y2, color, grosor) +
           "\n";
}

// The y axis from 0 to 1 with a light grid line every 0.2.
std::string EjeY(int izquierda, int derecha) {
    std::string s;
    for (int i = 0; i <= 5; ++i) {
        const double y = Y(i / 5.0);
        s += Linea(izquierda, y, derecha, y, i == 0 ? "#000" : "#ddd");
        s += Texto(izquierda - 6, y + 4, fmt::format("{:.1f}", i / 5.0), "end", 11);
    }
    return s + Linea(izquierda, kArriba, izquierda, kAbajo, "#000");
}

// k = 1 falls on the left edge and kPrecisionHasta on the right. The 370 units make nine gaps, so
// k = 2 is at about 101.1; the cast keeps the division from truncating.
double XCurva(int k) {
    return kCurvaIzq + (k - 1) * static_cast<double>(kCurvaDer - kCurvaIzq) / (kPrecisionHasta - 1);
}

std::string Curvas(const std::vector<SerieGrafica>& series) {
    std::string s = Texto((kCurvaIzq + kCurvaDer) / 2.0, kArriba - 14, "Precisión en k") +
                    EjeY(kCurvaIzq, kCurvaDer);
    for (int k = 1; k <= kPrecisionHasta; ++k)
        s += Texto(XCurva(k), kAbajo + 16, std::to_string(k), "middle", 11);
    s += Texto((kCurvaIzq + kCurvaDer) / 2.0, kAbajo + 34, "k");
    for (std::size_t i = 0; i < series.size(); ++i) {
        std::string puntos;
        for (int k = 1; k <= kPrecisionHasta; ++k)
            puntos +=
                fmt::format("{:.1f},{:.1f} ", XCurva(k), Y(series[i].total.precisionEnK[k - 1]));
        s += fmt::format(R"(<polyline fill="none" stroke="{}" stroke-width="2" points="{}"/>)",
                         Color(i), puntos) +
             "\n";
    }
    return s;
}

std::string Barras(const std::vector<SerieGrafica>& series,
                   const std::vector<std::string>& clases) {
    std::string s = Texto((kBarrasIzq + kBarrasDer) / 2.0, kArriba - 14, "P@5 por clase") +
                    EjeY(kBarrasIzq, kBarrasDer);
    // Leaves the axes without bars, before the two sizes are used as divisors.
    if (clases.empty() || series.empty()) return s;
    // Each class takes an equal slice, with a tenth of it blank on either side. Five classes and
    // two series give slices of 86 and bars of 34.4, the first two starting at 528.6 and 563.0.
    const double ancho = static_cast<double>(kBarrasDer - kBarrasIzq) / clases.size();
    const double barra = ancho * 0.8 / series.size();
    for (std::size_t c = 0; c < clases.size(); ++c) {
        const double x0 = kBarrasIzq + c * ancho + ancho * 0.1;
        for (std::size_t i = 0; i < series.size(); ++i) {
            // A series with fewer classes than there are names gets a bar of no height, instead of
            // a read past its end.
            const double valor =
                c < series[i].porClase.size() ? series[i].porClase[c].precision5 : 0;
            // A rectangle is placed by its top edge, so its height is the distance down to the
            // axis: 0.5 starts at 210 and is 150 high.
            s += fmt::format(
                     R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"/>)",
                     x0 + i * barra, Y(valor), barra, kAbajo - Y(valor), Color(i)) +
                 "\n";
        }
        // The name turns about its own anchor, under the middle of the group's bars. The second
        // string needs the svg delimiter because it contains a closing parenthesis followed by a
        // quote, which would end a plain raw string.
        s += fmt::format(R"(<text x="{0:.1f}" y="{1}" font-size="11" text-anchor="end" )"
                         R"svg(transform="rotate(-40 {0:.1f} {1})">{2}</text>)svg",
                         x0 + ancho * 0.4, kAbajo + 14, Escapado(clases[c])) +
             "\n";
    }
    return s;
}

std::string Leyenda(const std::vector<SerieGrafica>& series) {
    std::string s;
    for (std::size_t i = 0; i < series.size(); ++i) {
        const double x = kCurvaIzq + 150.0 * i;
        s += fmt::format(R"(<rect x="{:.1f}" y="{}" width="14" height="10" fill="{}"/>)", x,
                         kAlto - 22, Color(i)) +
             "\n";
        s += Texto(x + 18, kAlto - 13, series[i].nombre, "start", 12);
    }
    return s;
}

}  // namespace

std::string GraficaSvg(const std::string& titulo, const std::vector<SerieGrafica>& series,
                       const std::vector<std::string>& clases) {
    std::string s = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" )"
        R"(font-family="sans-serif">)"
        "\n",
        kAncho, kAlto);
    s += fmt::format(R"(<rect width="{}" height="{}" fill="#fff"/>)", kAncho, kAlto) + "\n";
    s += Texto(kAncho / 2.0, 22, titulo, "middle", 15);
    s += Curvas(series) + Barras(series, clases) + Leyenda(series);
    return s + "</svg>\n";
}
