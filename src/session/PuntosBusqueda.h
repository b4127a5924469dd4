#pragma once
// Typed query points for `trazalia-cli buscar datos`: "CURVATURA,SIGNO,DISTANCIA"
// per point, given with repeated --punto or one per line in a file. Values are
// typed as people write them ("+05" is 5) and written into the grid as plain
// digits, which is what the search's check of the grid expects.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "search/PeticionBusqueda.h"
#include "settings/FalloOperacion.h"

// One row of the point grid, as typed.
struct FilaPunto {
    std::string orden;
    std::string curvatura;
    std::string signo;  // "+" or "-"; any text other than "+" counts as "-"
    std::string distancia;
};

// The points the grid's rows type, for the search: as many as the last row's
// "Orden" says (a missing row is an empty one), point i from row i. A text
// that is no value becomes -1, which the search refuses when it reaches it.
std::vector<PuntoConsulta> ConsultaDeFilas(const std::vector<FilaPunto>& filas);

// The point grid's rows for these texts, numbered 1 to n in order; or, for a
// malformed text, the refusal that names it (CausaFallo::Valor).
std::variant<std::vector<FilaPunto>, FalloOperacion> LeerPuntos(
    const std::vector<std::string>& textos);

// The largest points file read: far more than the 50 points a search takes.
inline constexpr std::size_t kMaximoFicheroPuntos = std::size_t{1024} * 1024;

// The same from a file, one point per line; blank lines and lines starting
// with "#" are skipped. A malformed line's refusal names the file and the
// line (CausaFallo::Valor). A file that cannot be read, is no regular file (a
// FIFO, a device) or is larger than kMaximoFicheroPuntos is refused
// (CausaFallo::Rechazada) without waiting or reading it whole.
std::variant<std::vector<FilaPunto>, FalloOperacion> LeerFicheroPuntos(const std::string& ruta);

// Why the search would refuse this row of the point grid, naming the point
// and the range allowed: the curvature, the distance (the pattern search's
// range when `patron`) and the sign, checked as the search checks them;
// nullopt when it takes the row.
std::optional<std::string> FalloPunto(const FilaPunto& fila, bool patron);

// A typed value as the grid keeps it: "+05" and "005" are "5"; a text that is
// no whole number stays as typed.
std::string ValorNormalizado(const std::string& texto);

// nullopt when every point's curvature and distance lie in their ranges (the
// distance's is the pattern search's when `patron`); otherwise the first
// refused row's FalloPunto (CausaFallo::Valor): which point, which value and
// the range allowed.
std::optional<FalloOperacion> ComprobarPuntos(const std::vector<FilaPunto>& filas, bool patron);
