#pragma once
// The collection's images and points held in memory for searching, read in
// one pass over Imagen and one over each image's packed points (PuntosImagen,
// db/PuntosEmpaquetados.h), the two at once on two connections where the
// database allows another, or over Punto's rows while some image has no
// packing: columns, not objects. Per point 22 bytes (identifier, order,
// curvature, distance, real distance, sign and which values were NULL); per
// image its name in one shared buffer, its group, its stored point count and
// the range of its points. Images are sorted by name, byte by byte, and each
// image's points by Orden (then IdPunto).
//
// Immutable once read: any number of searches may share one, on any threads.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/PuntosEmpaquetados.h"
#include "search/memoria/AsignadorGrande.h"

class ODatabase;

template <typename T>
using ColumnaGrande = std::vector<T, AsignadorGrande<T>>;
using TextoGrande = std::basic_string<char, std::char_traits<char>, AsignadorGrande<char>>;

// Points as columns: point i is the i-th value of each.
struct ColumnasPuntos {
    ColumnaGrande<std::int32_t> id, orden, curvatura, distancia, distanciaReal;
    ColumnaGrande<std::int8_t> signo;
    ColumnaGrande<std::uint8_t> nulos;

    std::size_t Tamano() const { return orden.size(); }
    void Reservar(std::size_t n);
    void Anadir(std::int32_t id, std::int32_t orden, std::int32_t curvatura, std::int32_t distancia,
                std::int32_t distanciaReal, std::int32_t signo, std::uint8_t nulos);
    void Anadir(const PuntoEmpaquetado& p);
    // Every point of a packing that BytesEmpaquetados accepted.
    void AnadirEmpaquetados(std::string_view bytes);
    PuntoEmpaquetado Punto(std::size_t i) const;
    // Point i of otras, appended.
    void Copiar(const ColumnasPuntos& otras, std::size_t i);
    // Every point of otras, appended.
    void AnadirColumnas(const ColumnasPuntos& otras);
    std::size_t Bytes() const;
};

class CInstantanea {
public:
    // A NULL NumPuntos: no comparison with it ever holds.
    static constexpr std::int32_t kSinNumPuntos = INT32_MIN;
    static constexpr std::int32_t kSinGrupo = -1;

    struct Imagen {
        std::uint64_t nombreInicio = 0;
        std::uint32_t nombreLargo = 0;
        std::int32_t grupo = kSinGrupo;  // index into Grupos(), kSinGrupo for NULL
        std::int32_t numPuntos = kSinNumPuntos;
        std::uint64_t primerPunto = 0;
        std::uint32_t cuantosPuntos = 0;
    };

    // Reads Imagen and each image's points: from PuntosImagen when every
    // image has its packing there, else from Punto. nullptr with *error set
    // when the database refuses the queries.
    static std::shared_ptr<const CInstantanea> Leer(ODatabase& db, std::string* error);
    // The same, the points always from Punto.
    static std::shared_ptr<const CInstantanea> LeerDePunto(ODatabase& db, std::string* error);

    const ColumnaGrande<Imagen>& Imagenes() const { return imagenes_; }
    std::string_view Nombre(const Imagen& imagen) const {
        return std::string_view(nombres_).substr(imagen.nombreInicio, imagen.nombreLargo);
    }
    const ColumnasPuntos& Puntos() const { return puntos_; }
    // The distinct GrNombre values.
    const std::vector<std::string>& Grupos() const { return grupos_; }
    // The index of a group name in Grupos(), nullopt when no image has it.
    std::optional<std::int32_t> Grupo(std::string_view nombre) const;
    // The image of that name, nullopt when none.
    std::optional<std::size_t> Buscar(std::string_view nombre) const;
    // Whether the points came from the packings.
    bool DeEmpaquetados() const { return deEmpaquetados_; }
    // The image's points packed as PuntosImagen holds them.
    std::string Empaquetado(const Imagen& imagen) const;
    // Memory held by the points' columns.
    std::size_t BytesPuntos() const { return puntos_.Bytes(); }

private:
    // The packings as read, before they are matched with the images: they
    // need not wait for Imagen.
    struct Empaquetados {
        TextoGrande nombres;
        ColumnaGrande<std::uint64_t> finNombre;  // where packing k's name ends in nombres
        ColumnaGrande<std::uint64_t> finPuntos;  // where packing k's points end
        ColumnasPuntos puntos;
        bool validos = false;  // read to the end, each one a packing of this format
    };

    bool LeerImagenes(ODatabase& db, std::string* error);
    bool LeerPuntos(ODatabase& db, std::string* error);
    static Empaquetados LeerEmpaquetados(ODatabase& db);
    // Imagen on db while the packings are read on another connection, when
    // one can be opened; else one after the other on db.
    bool LeerImagenesYEmpaquetados(ODatabase& db, Empaquetados* empaquetados, std::string* error);
    // False, with no points kept, when some image has no valid packing.
    bool UsarEmpaquetados(Empaquetados&& empaquetados);
    std::size_t PuntosEsperados() const;
    // The image of that name, tried first after `actual`.
    std::optional<std::size_t> Siguiente(std::optional<std::size_t> actual,
                                         std::string_view nombre) const;
    void OrdenarImagenes();
    // Points that arrived with other images' points between them are
    // gathered so that each image's points are one range again.
    void Agrupar(const std::vector<std::uint32_t>& imagenDePunto);
    void OrdenarPuntosDeCadaImagen();

    TextoGrande nombres_;
    ColumnaGrande<Imagen> imagenes_;
    std::vector<std::string> grupos_;
    ColumnasPuntos puntos_;
    bool deEmpaquetados_ = false;
};
