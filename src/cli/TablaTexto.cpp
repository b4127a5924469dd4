/*
 * Lays out a table in two passes: Anchuras finds the widest cell of each column over all the rows,
 * then TablaTexto pads each cell to that width and joins the line.
 */
#include "cli/TablaTexto.h"

#include <algorithm>

namespace {

// Characters, not bytes: names are UTF-8.
std::size_t Anchura(const std::string& texto) {
    // UTF-8 continuation bytes (10xxxxxx) are not counted: "Imágenes" has 9 bytes but 8
    // characters.
    return std::count_if(texto.begin(), texto.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

std::string Ajustar(const std::string& texto, std::size_t anchura, Alineacion alineacion) {
    // The min keeps the unsigned subtraction from wrapping round if the text is wider than
    // anchura.
    const std::string relleno(anchura - std::min(anchura, Anchura(texto)), ' ');
    return alineacion == Alineacion::Derecha ? relleno + texto : texto + relleno;
}

std::vector<std::size_t> Anchuras(const std::vector<FilaTexto>& filas) {
    std::vector<std::size_t> anchuras;
    for (const auto& fila : filas) {
        // Rows may differ in length; a new column starts at width 0.
        anchuras.resize(std::max(anchuras.size(), fila.size()));
        for (std::size_t c = 0; c < fila.size(); ++c)
            anchuras[c] = std::max(anchuras[c], Anchura(fila[c]));
    }
    return anchuras;
}

}  // namespace

std::string TablaTexto(const std::vector<FilaTexto>& filas,
                       const std::vector<Alineacion>& alineaciones) {
    const auto anchuras = Anchuras(filas);
    std::string texto;
    for (const auto& fila : filas) {
        std::string linea;
        for (std::size_t c = 0; c < fila.size(); ++c) {
            const auto alineacion =
                c < alineaciones.size() ? alineaciones[c] : Alineacion::Izquierda;
            linea += (c == 0 ? "" : "  ") + Ajustar(fila[c], anchuras[c], alineacion);
        }
        // On an all-blank line the search gives npos, and npos + 1 is 0, so everything is erased.
        linea.erase(linea.find_last_not_of(' ') + 1);
        texto += linea + "\n";
    }
    return texto;
}
