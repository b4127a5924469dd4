/*
 * Draws an SVG chart of two series over two classes with GraficaSvg and checks the text that comes
 * back: its start and end, how many shapes it holds, and the escaping of names.
 */
#include "evaluation/GraficaEvaluacion.h"

#include <gtest/gtest.h>

namespace {

int Contar(const std::string& texto, const std::string& trozo) {
    int n = 0;
    for (auto p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) ++n;
    return n;
}

// One curve per series, one bar per series and class, and every name escaped.
TEST(GraficaEvaluacionTest, CurvasBarrasYNombresEscapados) {
    Cifras total;
    // The curve takes kPrecisionHasta values, one for each cut-off.
    total.precisionEnK = std::vector<double>(kPrecisionHasta, 0.5);
    Cifras clase;
    clase.precision5 = 0.8;
    const std::vector<SerieGrafica> series{{"Sigma 2.00", total, {clase, clase}},
                                           {"A & <B>", total, {clase, clase}}};
    const std::string svg = GraficaSvg("t", series, {"cruz", "ele\"s"});
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(Contar(svg, "<polyline"), 2);
    // The four bars are 2 series x 2 classes.
    EXPECT_EQ(Contar(svg, "<rect "), 1 + 4 + 2);  // background, bars, legend
    EXPECT_NE(svg.find("A &amp; &lt;B&gt;"), std::string::npos);
    EXPECT_NE(svg.find("ele&quot;s"), std::string::npos);
    EXPECT_EQ(svg.find("A & <B>"), std::string::npos);
}

}  // namespace
