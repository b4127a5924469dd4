/*
 * Renders evaluation reports as a text table, as JSON or as CSV, and returns the result without
 * printing it. Classes are matched by position: informe.clases[c] belongs to conjunto.clases[c],
 * and a refused image is an index into conjunto.ficheros and conjunto.claseDe, so the reports must
 * come from that same set. The table and the CSV share the rows built by Filas; the JSON walks the
 * classes itself and uses JsonCifras for classes and total alike.
 */
#include "cli/SalidaEvaluacion.h"

#include <fmt/core.h>

#include <filesystem>
#include <map>

#include "cli/TablaTexto.h"
#include "cli/TextoVisible.h"
#include "collection/Grupos.h"
#include "evaluation/ConjuntoEvaluacion.h"

namespace {

// The rows of one sigma, classes first and the total last; an empty name is
// the total.
struct FilaCifras {
    std::string clase;
    // Points into the InformeSigma given to Filas, which must outlive the row.
    const Cifras* cifras;
};

std::vector<FilaCifras> Filas(const InformeSigma& informe, const ConjuntoEvaluacion& conjunto) {
    std::vector<FilaCifras> filas;
    for (std::size_t c = 0; c < informe.clases.size(); ++c)
        filas.push_back({conjunto.clases[c], &informe.clases[c]});
    filas.push_back({"", &informe.total});
    return filas;
}

// A missing time shows as "-", so that it is not read as 0 ms.
std::string Ms(const std::optional<double>& ms) { return ms ? fmt::format("{:.1f}", *ms) : "-"; }

FilaTexto CeldasTabla(const FilaCifras& fila) {
    const Cifras& c = *fila.cifras;
    // The cells follow the order of the header in BloqueTabla; a column added to one must be added
    // to the other.
    return {fila.clase.empty() ? "Total" : TextoVisible(fila.clase),
            std::to_string(c.imagenes),
            std::to_string(c.rechazadas),
            fmt::format("{:.3f}", c.precision5),
            fmt::format("{:.3f}", c.ojoDeBuey),
            fmt::format("{:.3f}", c.map),
            Ms(c.medianaMs),
            Ms(c.p95Ms)};
}

// "CLASE/FICHERO": where the image is inside the evaluated folder.
std::string Relativa(const ConjuntoEvaluacion& conjunto, int imagen) {
    // Only the last component of the path is kept; the folder part comes from the class name.
    return conjunto.clases[conjunto.claseDe[imagen]] + "/" +
           std::filesystem::path(conjunto.ficheros[imagen]).filename().string();
}

std::string TextoRechazos(const InformeSigma& informe, const ConjuntoEvaluacion& conjunto) {
    // The map sorts the codes in ascending order, and within a code the images keep the order of
    // the report. The pointers refer to informe.rechazos, so nothing is copied.
    std::map<int, std::vector<const Rechazo*>> porCodigo;
    for (const auto& r : informe.rechazos) porCodigo[r.codigo].push_back(&r);
    std::string texto;
    for (const auto& [codigo, rechazos] : porCodigo) {
        // The first message stands for the whole group. front() is valid because a code enters the
        // map only together with a refusal.
        texto += fmt::format("  Código {} ({}): {}\n", codigo, rechazos.front()->mensaje,
                             rechazos.size());
        for (const auto* r : rechazos)
            texto += "    " + TextoVisible(Relativa(conjunto, r->imagen)) + "\n";
    }
    // With no refusals the heading is left out too, and the block ends with its table.
    return texto.empty() ? texto : "\nRechazadas al registrar:\n" + texto;
}

std::string BloqueTabla(const InformeSigma& informe, const ConjuntoEvaluacion& conjunto) {
    std::vector<FilaTexto> filas{{"Clase", "Imágenes", "Rechazadas", "P@5", "Ojo de buey", "MAP",
                                  "Mediana (ms)", "P95 (ms)"}};
    for (const auto& fila : Filas(informe, conjunto)) filas.push_back(CeldasTabla(fila));
    // Sized from the header row, so a new column is right-aligned without further changes.
    std::vector<Alineacion> alineaciones(filas.front().size(), Alineacion::Derecha);
    alineaciones.front() = Alineacion::Izquierda;
    return fmt::format("Sigma {}: {} imágenes en {} clases\n\n", SigmaComoTexto(informe.sigma),
                       informe.total.imagenes, informe.clases.size()) +
           TablaTexto(filas, alineaciones) + TextoRechazos(informe, conjunto);
}

nlohmann::ordered_json JsonMs(const std::optional<double>& ms) {
    // Both branches are made JSON explicitly, since a double and nullptr have no common type for
    // the conditional.
    return ms ? nlohmann::ordered_json(*ms) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json JsonSigma(const InformeSigma& informe, const ConjuntoEvaluacion& conjunto) {
    auto clases = nlohmann::ordered_json::array();
    for (std::size_t c = 0; c < informe.clases.size(); ++c) {
        nlohmann::ordered_json clase{{"clase", conjunto.clases[c]}};
        // Merged after "clase" is set, so the name stays the first key, followed by the figures.
        clase.update(JsonCifras(informe.clases[c]));
        clases.push_back(clase);
    }
    auto rechazadas = nlohmann::ordered_json::array();
    // "fichero" is the path as the set holds it, not the shortened CLASE/FICHERO of the table.
    for (const auto& r : informe.rechazos)
        rechazadas.push_back({{"fichero", conjunto.ficheros[r.imagen]},
                              {"clase", conjunto.clases[conjunto.claseDe[r.imagen]]},
                              {"codigo", r.codigo},
                              {"mensaje", r.mensaje}});
    return {{"sigma", informe.sigma},
            {"imagenes", informe.total.imagenes},
            {"clases", clases},
            {"total", JsonCifras(informe.total)},
            {"rechazadas", rechazadas}};
}

// RFC 4180: a cell with a comma, a quote or a line break goes in quotes, its
// quotes doubled.
std::string CeldaCsv(const std::string& texto) {
    // A plain cell is returned unquoted. Otherwise a"b,c becomes "a""b,c".
    if (texto.find_first_of(",\"\r\n") == std::string::npos) return texto;
    std::string celda = "\"";
    for (char c : texto) celda += c == '"' ? std::string("\"\"") : std::string(1, c);
    return celda + "\"";
}

// Two refusals with code 3 and one with code 5 give "3:2;5:1". The semicolon keeps the pairs in
// one cell without quotes.
std::string RechazosCsv(const Cifras& c) {
    std::string texto;
    for (const auto& [codigo, cantidad] : c.rechazosPorCodigo)
        texto += fmt::format("{}{}:{}", texto.empty() ? "" : ";", codigo, cantidad);
    return texto;
}

// Written without rounding to one decimal, unlike the table; a missing time leaves the field
// empty.
std::string MsCsv(const std::optional<double>& ms) { return ms ? fmt::format("{}", *ms) : ""; }

std::string LineaCsv(double sigma, const FilaCifras& fila) {
    const Cifras& c = *fila.cifras;
    // Ten fields, in the order of the header line in CsvEvaluacion.
    return fmt::format("{},{},{},{},{},{},{},{},{},{}\n", SigmaComoTexto(sigma),
                       CeldaCsv(fila.clase), c.imagenes, c.rechazadas, RechazosCsv(c), c.precision5,
                       c.ojoDeBuey, c.map, MsCsv(c.medianaMs), MsCsv(c.p95Ms));
}

}  // namespace

std::string TablaEvaluacion(const std::vector<InformeSigma>& informes,
                            const ConjuntoEvaluacion& conjunto) {
    std::string texto;
    // Each block already ends with a newline, so this one leaves a blank line between sigmas and
    // none before the first.
    for (const auto& informe : informes)
        texto += (texto.empty() ? "" : "\n") + BloqueTabla(informe, conjunto);
    return texto;
}

nlohmann::ordered_json JsonEvaluacion(const std::vector<InformeSigma>& informes,
                                      const ConjuntoEvaluacion& conjunto,
                                      const nlohmann::ordered_json& opciones) {
    auto sigmas = nlohmann::ordered_json::array();
    for (const auto& informe : informes) sigmas.push_back(JsonSigma(informe, conjunto));
    return {{"opciones", opciones}, {"sigmas", sigmas}};
}

std::string CsvEvaluacion(const std::vector<InformeSigma>& informes,
                          const ConjuntoEvaluacion& conjunto) {
    std::string texto =
        "sigma,clase,imagenes,rechazadas,rechazos,p5,ojo_de_buey,map,mediana_ms,p95_ms\n";
    // Two sigmas over three classes give 2 × (3 + 1) = 8 lines after the header.
    for (const auto& informe : informes)
        for (const auto& fila : Filas(informe, conjunto)) texto += LineaCsv(informe.sigma, fila);
    return texto;
}

nlohmann::ordered_json JsonCifras(const Cifras& c) {
    // Created as an object so that no refusals print as {} and not null. The codes become text
    // because JSON keys must be strings.
    auto rechazos = nlohmann::ordered_json::object();
    for (const auto& [codigo, cantidad] : c.rechazosPorCodigo)
        rechazos[std::to_string(codigo)] = cantidad;
    return {{"imagenes", c.imagenes},
            {"rechazadas", c.rechazadas},
            {"rechazos", rechazos},
            {"p5", c.precision5},
            {"ojoDeBuey", c.ojoDeBuey},
            {"map", c.map},
            {"medianaMs", JsonMs(c.medianaMs)},
            {"p95Ms", JsonMs(c.p95Ms)}};
}
