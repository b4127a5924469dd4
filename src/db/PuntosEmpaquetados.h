#pragma once
// The packed form of one image's points, as table PuntosImagen holds it: a
// format byte, then 22 bytes a point in the image's order (identifier, order,
// curvature, distance, real distance as 32-bit little-endian integers, then
// the sign and which values were NULL, a byte each). A search reads these
// instead of Punto's rows; Punto stays the source they are made from.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/FilaCruda.h"

class ODatabase;

// Which values of a point were NULL.
enum NuloPunto : std::uint8_t {
    kNuloCurvatura = 1,
    kNuloSigno = 2,
    kNuloDistancia = 4,
    kNuloDistanciaReal = 8,
    kNuloOrden = 16,
};

struct PuntoEmpaquetado {
    std::int32_t id = 0, orden = 0, curvatura = 0, distancia = 0, distanciaReal = 0;
    std::int8_t signo = 0;
    std::uint8_t nulos = 0;
};

inline constexpr char kFormatoEmpaquetado = 1;
inline constexpr std::size_t kBytesPuntoEmpaquetado = 22;

// A value outside the packed width is damage: held at the nearest bound, it
// compares as far from every model value as the real one would.
template <typename T>
T Acotado(long long v) {
    return static_cast<T>(
        std::clamp<long long>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Punto's rows as the packings are made from them: the name, then the
// values (PuntoDeFila).
inline constexpr const char* kConsultaPuntos =
    "SELECT INombre, IdPunto, Orden, Curvatura, Signo, Distancia, Distancia_real FROM Punto";
inline constexpr FormaFilas kFormaPuntos{1, 6};
PuntoEmpaquetado PuntoDeFila(const FilaCruda& fila);

// An image's packing starts with this; points are appended to it.
inline std::string EmpaquetadoVacio() { return std::string(1, kFormatoEmpaquetado); }
void Empaquetar(const PuntoEmpaquetado& p, std::string& destino);

// The packing in `crudo` as the backend returns it (the bytes, or PostgreSQL's
// "\x" and hexadecimal digits, decoded into `buffer`); nullopt when it is not
// a packing of this format.
std::optional<std::string_view> BytesEmpaquetados(std::string_view crudo, std::string& buffer);

// Calls alPunto(PuntoEmpaquetado) for each point of a packing that
// BytesEmpaquetados accepted.
template <typename F>
void Desempaquetar(std::string_view bytes, F&& alPunto) {
    const auto entero = [](const char* p) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
        return static_cast<std::int32_t>(v);
    };
    for (std::size_t i = 1; i + kBytesPuntoEmpaquetado <= bytes.size();
         i += kBytesPuntoEmpaquetado) {
        const char* p = bytes.data() + i;
        alPunto(PuntoEmpaquetado{entero(p), entero(p + 4), entero(p + 8), entero(p + 12),
                                 entero(p + 16), static_cast<std::int8_t>(p[20]),
                                 static_cast<std::uint8_t>(p[21])});
    }
}

// The bytes as hexadecimal digits, for a literal of the binary type.
std::string Hexadecimal(std::string_view bytes);

// INSERTs the packed rows (image name, packing) into PuntosImagen, in
// multi-row statements. Returns 0 or the first error number.
int InsertarPuntosImagen(ODatabase& db,
                         const std::vector<std::pair<std::string, std::string>>& filas);
