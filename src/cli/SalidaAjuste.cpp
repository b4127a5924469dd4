#include "cli/SalidaAjuste.h"

#include <fmt/core.h>

#include <algorithm>

#include "cli/SalidaEvaluacion.h"
#include "cli/TablaTexto.h"
#include "collection/Grupos.h"

namespace {

constexpr std::size_t kMejoresMostradas = 10;

std::string Cifra(const std::optional<Cifras>& c, MedidaAjuste m) {
    return c ? fmt::format("{:.3f}", Valor(*c, m)) : "-";
}

std::string Tipo(TipoAjuste tipo) {
    switch (tipo) {
        case TipoAjuste::Rotacion:
            return "rotación";
        case TipoAjuste::Patron:
            return "patrón";
        case TipoAjuste::Fases:
            break;
    }
    return "fases+1-mejora";
}

FilaTexto CeldasCombinacion(const Combinacion& c) {
    const AjustesAnalisis& a = c.analisis.analisis;
    const AjusteBusqueda& b = c.busqueda;
    return {SigmaComoTexto(c.analisis.sigma),
            fmt::format("{}/{}", a.umbralCurvInferior, a.umbralCurvSuperior),
            std::to_string(a.maxPuntos),
            Tipo(b.tipo),
            fmt::format("{}/{}", b.margenMayor, b.margenMenor),
            std::to_string(b.penalizacion)};
}

double Media(const FilaAjuste& f, MedidaAjuste m) {
    double suma = 0;
    int n = 0;
    for (int p = 0; p < 2; ++p)
        if (f.cifras[p]) {
            suma += Valor(*f.cifras[p], m);
            ++n;
        }
    return n == 0 ? -1 : suma / n;
}

std::string TablaMejores(const ResultadoAjuste& r, MedidaAjuste m) {
    std::vector<FilaAjuste> filas = r.filas;
    // Measured on both halves first: a figure on one half alone is half the evidence.
    const auto ambas = [](const FilaAjuste& f) { return f.cifras[0] && f.cifras[1]; };
    std::stable_sort(filas.begin(), filas.end(), [&](const auto& a, const auto& b) {
        if (ambas(a) != ambas(b)) return ambas(a);
        return Media(a, m) > Media(b, m);
    });
    filas.resize(std::min(filas.size(), kMejoresMostradas));
    std::vector<FilaTexto> tabla{{"#", "Sigma", "Umbrales", "Máx. ptos", "Búsqueda", "Márgenes",
                                  "Penaliz.", "Mitad 1", "Mitad 2"}};
    for (std::size_t i = 0; i < filas.size(); ++i) {
        FilaTexto fila{std::to_string(i + 1)};
        for (auto& celda : CeldasCombinacion(filas[i].combinacion)) fila.push_back(celda);
        fila.push_back(Cifra(filas[i].cifras[0], m));
        fila.push_back(Cifra(filas[i].cifras[1], m));
        tabla.push_back(fila);
    }
    using A = Alineacion;
    return TablaTexto(tabla, {A::Derecha, A::Derecha, A::Derecha, A::Derecha, A::Izquierda,
                              A::Derecha, A::Derecha, A::Derecha, A::Derecha});
}

FilaTexto FilaValidada(const std::string& nombre, const Cifras& c) {
    return {nombre, fmt::format("{:.3f}", c.precision5), fmt::format("{:.3f}", c.ojoDeBuey),
            fmt::format("{:.3f}", c.map), std::to_string(c.rechazadas)};
}

std::string TablaValidada(const ResultadoAjuste& r) {
    using A = Alineacion;
    return TablaTexto({{"", "P@5", "Ojo de buey", "MAP", "Rechazadas"},
                       FilaValidada("Por omisión", *r.porOmisionValidada),
                       FilaValidada("Ajustada", *r.ajustadaValidada)},
                      {A::Izquierda, A::Derecha, A::Derecha, A::Derecha, A::Derecha});
}

std::string TextoGanadora(const ResultadoAjuste& r, const std::string& grupo) {
    const Combinacion& g = *r.ganadora;
    std::string texto = fmt::format(
        "La mejor: sigma {}, umbrales {}/{}, máx. {} puntos; búsqueda {}, márgenes {}/{}, "
        "penalización {}.\n",
        SigmaComoTexto(g.analisis.sigma), g.analisis.analisis.umbralCurvInferior,
        g.analisis.analisis.umbralCurvSuperior, g.analisis.analisis.maxPuntos,
        Tipo(g.busqueda.tipo), g.busqueda.margenMayor, g.busqueda.margenMenor,
        g.busqueda.penalizacion);
    if (r.ganadoraTodas)
        texto += fmt::format(
            "En todas las imágenes (las mismas con las que se ajustó): P@5 {:.3f}, ojo de buey "
            "{:.3f}, MAP {:.3f}.\n",
            r.ganadoraTodas->precision5, r.ganadoraTodas->ojoDeBuey, r.ganadoraTodas->map);
    return texto + fmt::format("\nPara usarla:\n  {}\n  {}\n", OrdenGrupo(g, grupo),
                               OrdenBusqueda(g, grupo));
}

nlohmann::ordered_json JsonCombinacion(const Combinacion& c) {
    const AjustesAnalisis& a = c.analisis.analisis;
    const AjusteBusqueda& b = c.busqueda;
    return {{"sigma", c.analisis.sigma},
            {"umbralInferior", a.umbralCurvInferior},
            {"umbralSuperior", a.umbralCurvSuperior},
            {"maxPuntos", a.maxPuntos},
            {"margenUmbral", a.margenUmbral},
            {"numVecinos", a.numVecinos},
            {"busqueda", NombreTipo(b.tipo)},
            {"margenMayor", b.margenMayor},
            {"margenMenor", b.margenMenor},
            {"penalizacion", b.penalizacion}};
}

nlohmann::ordered_json JsonOpcional(const std::optional<Cifras>& c) {
    return c ? JsonCifras(*c) : nlohmann::ordered_json(nullptr);
}

// P@5 in a half cannot reach 1 when a class has fewer than 6 images there:
// the reader is told, so that the figure is not taken for a weakness.
std::string NotaP5(const ConjuntoEvaluacion& conjunto) {
    const auto mitades = MitadesDe(conjunto);
    int menor = static_cast<int>(conjunto.ficheros.size());
    for (int clase = 0; clase < static_cast<int>(conjunto.clases.size()); ++clase)
        for (int mitad = 0; mitad < 2; ++mitad) {
            int n = 0;
            for (std::size_t i = 0; i < mitades.size(); ++i)
                n += conjunto.claseDe[i] == clase && mitades[i] == mitad;
            menor = std::min(menor, n);
        }
    if (menor >= kPrimerosPrecision + 1) return "";
    return fmt::format(
        "(En una mitad la clase más pequeña tiene {} imágenes: su P@5 no puede pasar de {:.1f}.)\n",
        menor, (menor - 1) / static_cast<double>(kPrimerosPrecision));
}

}  // namespace

std::string OrdenGrupo(const Combinacion& c, const std::string& grupo) {
    return fmt::format("trazalia-cli grupo anadir {} {}", grupo, ArgumentosGrupo(c.analisis));
}

std::string OrdenBusqueda(const Combinacion& c, const std::string& grupo) {
    return fmt::format("trazalia-cli buscar imagen EJEMPLO --grupo {} {}", grupo,
                       ArgumentosBusqueda(c.busqueda));
}

std::string TextoAjuste(const ResultadoAjuste& r, const ConjuntoEvaluacion& conjunto,
                        MedidaAjuste medida, const std::string& grupo) {
    std::string texto = fmt::format(
        "Ajuste por {} de {} imágenes en {} clases, en dos mitades de cada clase: {} "
        "combinaciones en {:.1f} s{}\n\n",
        NombreMedida(medida), conjunto.ficheros.size(), conjunto.clases.size(), r.filas.size(),
        r.segundos, r.cancelada ? " (cancelado: lo mejor hasta ahora)" : "");
    texto += fmt::format(
        "Las mejores por {} (media de las dos mitades, las medidas en ambas primero):\n",
        NombreMedida(medida));
    texto += TablaMejores(r, medida) + "\n";
    if (r.ajustadaValidada) {
        texto +=
            "Medidas en la mitad que no se usó para ajustar (cada mitad ajusta y la otra mide):\n";
        texto += TablaValidada(r) + NotaP5(conjunto) + "\n";
    }
    if (r.ganadora) texto += TextoGanadora(r, grupo);
    return texto;
}

nlohmann::ordered_json JsonAjuste(const ResultadoAjuste& r, MedidaAjuste medida,
                                  const std::string& grupo) {
    auto combinaciones = nlohmann::ordered_json::array();
    for (const FilaAjuste& f : r.filas) {
        auto fila = JsonCombinacion(f.combinacion);
        fila["mitad1"] = JsonOpcional(f.cifras[0]);
        fila["mitad2"] = JsonOpcional(f.cifras[1]);
        fila["todas"] = JsonOpcional(f.cifras[2]);
        combinaciones.push_back(fila);
    }
    auto pliegues = nlohmann::ordered_json::array();
    for (const PliegueAjuste& p : r.pliegues)
        pliegues.push_back({{"mejor", JsonCombinacion(p.mejor)},
                            {"enSuMitad", JsonCifras(p.enSuMitad)},
                            {"enLaOtra", JsonCifras(p.enLaOtra)}});
    nlohmann::ordered_json json{{"medida", NombreMedida(medida)},
                                {"segundos", r.segundos},
                                {"cancelada", r.cancelada},
                                {"porOmision", JsonCombinacion(r.porOmision)},
                                {"combinaciones", combinaciones},
                                {"pliegues", pliegues},
                                {"validacion",
                                 {{"porOmision", JsonOpcional(r.porOmisionValidada)},
                                  {"ajustada", JsonOpcional(r.ajustadaValidada)}}}};
    if (!r.ganadora) return json;
    auto ganadora = JsonCombinacion(*r.ganadora);
    ganadora["todas"] = JsonOpcional(r.ganadoraTodas);
    json["ganadora"] = ganadora;
    json["ordenes"] = {{"grupo", OrdenGrupo(*r.ganadora, grupo)},
                       {"buscar", OrdenBusqueda(*r.ganadora, grupo)}};
    return json;
}
