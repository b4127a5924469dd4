#include "search/memoria/CInstantanea.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <numeric>
#include <thread>
#include <unordered_map>

#include "db/ODatabase.h"

namespace {

// Imagen rows: name and group, then the stored count.
constexpr const char* kLeerImagenes = "SELECT Nombre, GrNombre, NumPuntos FROM Imagen";
// Each image's packed points, in name order on SQLite.
constexpr const char* kLeerEmpaquetados = "SELECT INombre, Puntos FROM PuntosImagen";

}  // namespace

void ColumnasPuntos::Reservar(std::size_t n) {
    for (auto* c : {&id, &orden, &curvatura, &distancia, &distanciaReal}) c->reserve(n);
    signo.reserve(n);
    nulos.reserve(n);
}

void ColumnasPuntos::Anadir(std::int32_t id_, std::int32_t orden_, std::int32_t curvatura_,
                            std::int32_t distancia_, std::int32_t distanciaReal_,
                            std::int32_t signo_, std::uint8_t nulos_) {
    Anadir({id_, orden_, curvatura_, distancia_, distanciaReal_, Acotado<std::int8_t>(signo_),
            nulos_});
}

void ColumnasPuntos::Anadir(const PuntoEmpaquetado& p) {
    id.push_back(p.id);
    orden.push_back(p.orden);
    curvatura.push_back(p.curvatura);
    distancia.push_back(p.distancia);
    distanciaReal.push_back(p.distanciaReal);
    signo.push_back(p.signo);
    nulos.push_back(p.nulos);
}

void ColumnasPuntos::AnadirEmpaquetados(std::string_view bytes) {
    // Sized first and written in place: a push onto seven columns per point
    // cost more than unpacking it.
    const std::size_t desde = Tamano();
    const std::size_t hasta = desde + (bytes.size() - 1) / kBytesPuntoEmpaquetado;
    for (auto* c : {&id, &orden, &curvatura, &distancia, &distanciaReal}) c->resize(hasta);
    signo.resize(hasta);
    nulos.resize(hasta);
    std::int32_t* const columnas[] = {id.data(), orden.data(), curvatura.data(), distancia.data(),
                                      distanciaReal.data()};
    std::int8_t* const s = signo.data();
    std::uint8_t* const n = nulos.data();
    std::size_t i = desde;
    Desempaquetar(bytes, [&](const PuntoEmpaquetado& p) {
        columnas[0][i] = p.id;
        columnas[1][i] = p.orden;
        columnas[2][i] = p.curvatura;
        columnas[3][i] = p.distancia;
        columnas[4][i] = p.distanciaReal;
        s[i] = p.signo;
        n[i] = p.nulos;
        ++i;
    });
}

PuntoEmpaquetado ColumnasPuntos::Punto(std::size_t i) const {
    return {id[i], orden[i], curvatura[i], distancia[i], distanciaReal[i], signo[i], nulos[i]};
}

void ColumnasPuntos::Copiar(const ColumnasPuntos& o, std::size_t i) { Anadir(o.Punto(i)); }

void ColumnasPuntos::AnadirColumnas(const ColumnasPuntos& o) {
    const auto anadir = [](auto& destino, const auto& origen) {
        destino.insert(destino.end(), origen.begin(), origen.end());
    };
    anadir(id, o.id);
    anadir(orden, o.orden);
    anadir(curvatura, o.curvatura);
    anadir(distancia, o.distancia);
    anadir(distanciaReal, o.distanciaReal);
    anadir(signo, o.signo);
    anadir(nulos, o.nulos);
}

std::size_t ColumnasPuntos::Bytes() const {
    return Tamano() * (5 * sizeof(std::int32_t) + sizeof(std::int8_t) + sizeof(std::uint8_t));
}

std::shared_ptr<const CInstantanea> CInstantanea::Leer(ODatabase& db, std::string* error) {
    auto instantanea = std::make_shared<CInstantanea>();
    Empaquetados empaquetados;
    if (!instantanea->LeerImagenesYEmpaquetados(db, &empaquetados, error)) return nullptr;
    if (instantanea->UsarEmpaquetados(std::move(empaquetados))) return instantanea;
    if (!instantanea->LeerPuntos(db, error)) return nullptr;
    return instantanea;
}

bool CInstantanea::LeerImagenesYEmpaquetados(ODatabase& db, Empaquetados* empaquetados,
                                             std::string* error) {
    // Another connection would not see what an open transaction wrote.
    std::unique_ptr<ODatabase> otra = db.EnTransaccion() ? nullptr : db.OtraConexion();
    if (!otra) {
        if (!LeerImagenes(db, error)) return false;
        *empaquetados = LeerEmpaquetados(db);
        return true;
    }
    // Each read is a statement of its own, as one after the other they are:
    // a change committed between them is one the next search reads again
    // (CCacheInstantanea), and a packing that has no image is left.
    // A failure to allocate there is the search's, as it is here.
    std::exception_ptr fallo;
    std::jthread lectura([&] {
        try {
            *empaquetados = LeerEmpaquetados(*otra);
        } catch (...) {
            fallo = std::current_exception();
        }
        otra.reset();
    });
    const bool leidas = LeerImagenes(db, error);
    lectura.join();
    if (fallo) std::rethrow_exception(fallo);
    return leidas;
}

std::shared_ptr<const CInstantanea> CInstantanea::LeerDePunto(ODatabase& db, std::string* error) {
    auto instantanea = std::make_shared<CInstantanea>();
    if (!instantanea->LeerImagenes(db, error) || !instantanea->LeerPuntos(db, error))
        return nullptr;
    return instantanea;
}

std::string CInstantanea::Empaquetado(const Imagen& imagen) const {
    std::string paquete = EmpaquetadoVacio();
    for (std::uint64_t j = imagen.primerPunto; j < imagen.primerPunto + imagen.cuantosPuntos; ++j)
        Empaquetar(puntos_.Punto(j), paquete);
    return paquete;
}

bool CInstantanea::LeerImagenes(ODatabase& db, std::string* error) {
    std::unordered_map<std::string, std::int32_t> indiceGrupo;
    std::string grupoAnterior;
    std::int32_t indiceAnterior = kSinGrupo;
    const int r = db.LeerFilasCrudas(kLeerImagenes, {2, 1}, [&](const FilaCruda& f) {
        // A NULL name joins no point: the image is never a candidate.
        if (f.textoNulo[0]) return;
        Imagen imagen;
        imagen.nombreInicio = nombres_.size();
        imagen.nombreLargo = static_cast<std::uint32_t>(f.textos[0].size());
        nombres_.append(f.textos[0]);
        // Images of one group mostly come together: the name is looked up
        // only when it changes.
        if (!f.textoNulo[1] && (indiceAnterior == kSinGrupo || f.textos[1] != grupoAnterior)) {
            grupoAnterior = f.textos[1];
            const auto [it, nuevo] =
                indiceGrupo.try_emplace(grupoAnterior, static_cast<std::int32_t>(grupos_.size()));
            if (nuevo) grupos_.push_back(it->first);
            indiceAnterior = it->second;
        }
        if (!f.textoNulo[1]) imagen.grupo = indiceAnterior;
        if (!f.enteroNulo[0]) imagen.numPuntos = Acotado<std::int32_t>(f.enteros[0]);
        imagenes_.push_back(imagen);
    });
    if (r != 0) {
        *error = db.GetErrorText();
        return false;
    }
    OrdenarImagenes();
    return true;
}

void CInstantanea::OrdenarImagenes() {
    const auto antes = [&](const Imagen& a, const Imagen& b) { return Nombre(a) < Nombre(b); };
    // A collection registered in name order reads back in it: one pass
    // tells, where a sort would compare each name some 17 times.
    if (std::is_sorted(imagenes_.begin(), imagenes_.end(), antes)) return;
    std::sort(imagenes_.begin(), imagenes_.end(), antes);
    // The names are laid out again in that order: every search walks them
    // so, naming its slots, and read scattered each one was a cache miss.
    TextoGrande ordenados;
    ordenados.reserve(nombres_.size());
    for (Imagen& imagen : imagenes_) {
        const std::string_view nombre = Nombre(imagen);
        imagen.nombreInicio = ordenados.size();
        ordenados.append(nombre);
    }
    nombres_.swap(ordenados);
}

std::optional<std::size_t> CInstantanea::Buscar(std::string_view nombre) const {
    const auto it = std::lower_bound(
        imagenes_.begin(), imagenes_.end(), nombre,
        [&](const Imagen& imagen, std::string_view n) { return Nombre(imagen) < n; });
    if (it == imagenes_.end() || Nombre(*it) != nombre) return std::nullopt;
    return static_cast<std::size_t>(it - imagenes_.begin());
}

std::size_t CInstantanea::PuntosEsperados() const {
    std::size_t esperados = 0;
    for (const Imagen& imagen : imagenes_)
        if (imagen.numPuntos > 0) esperados += static_cast<std::size_t>(imagen.numPuntos);
    return esperados;
}

std::optional<std::size_t> CInstantanea::Siguiente(std::optional<std::size_t> actual,
                                                   std::string_view nombre) const {
    // In name order, as the index gives them, the next image is the one after
    // the last.
    const std::size_t siguiente = actual ? *actual + 1 : 0;
    if (siguiente < imagenes_.size() && Nombre(imagenes_[siguiente]) == nombre) return siguiente;
    return Buscar(nombre);
}

CInstantanea::Empaquetados CInstantanea::LeerEmpaquetados(ODatabase& db) {
    // The packings are kept as read, in pieces that never move, and unpacked
    // once all are in: the columns are then allocated once, at their size,
    // instead of grown and copied while the rows come.
    // A byte short of 4 MiB: with the terminator the string asks for, each
    // piece fills its huge pages exactly.
    constexpr std::size_t kBytesTrozo = (std::size_t{4} << 20) - 1;
    Empaquetados e;
    std::vector<TextoGrande> trozos;
    std::uint64_t puntos = 0;
    bool validos = true;
    std::string buffer;
    const int r = db.LeerFilasCrudas(kLeerEmpaquetados, {2, 0}, [&](const FilaCruda& f) {
        if (!validos || f.textoNulo[0] || f.textoNulo[1]) return;
        const std::optional<std::string_view> bytes = BytesEmpaquetados(f.textos[1], buffer);
        if (!bytes) {
            validos = false;
            return;
        }
        e.nombres.append(f.textos[0]);
        e.finNombre.push_back(e.nombres.size());
        if (trozos.empty() || trozos.back().capacity() - trozos.back().size() < bytes->size()) {
            trozos.emplace_back();
            trozos.back().reserve(std::max(kBytesTrozo, bytes->size()));
        }
        trozos.back().append(*bytes);
        puntos += (bytes->size() - 1) / kBytesPuntoEmpaquetado;
        e.finPuntos.push_back(puntos);
    });
    e.validos = r == 0 && validos;
    if (!e.validos) return e;
    e.puntos.Reservar(puntos);
    std::size_t k = 0;
    for (TextoGrande& trozo : trozos) {
        for (std::size_t desde = 0; desde < trozo.size(); ++k) {
            const std::uint64_t cuantos = e.finPuntos[k] - (k == 0 ? 0 : e.finPuntos[k - 1]);
            const std::size_t largo = 1 + cuantos * kBytesPuntoEmpaquetado;
            e.puntos.AnadirEmpaquetados(std::string_view(trozo.data() + desde, largo));
            desde += largo;
        }
        // Given back as it is unpacked: the packings and the columns are
        // never both held whole.
        TextoGrande().swap(trozo);
    }
    return e;
}

bool CInstantanea::UsarEmpaquetados(Empaquetados&& e) {
    std::vector<bool> leida(imagenes_.size(), false);
    std::size_t leidas = 0;
    std::optional<std::size_t> actual;
    for (std::size_t k = 0; e.validos && k < e.finNombre.size(); ++k) {
        const std::uint64_t inicioNombre = k == 0 ? 0 : e.finNombre[k - 1];
        actual = Siguiente(actual, std::string_view(e.nombres).substr(
                                       inicioNombre, e.finNombre[k] - inicioNombre));
        // A packing of a name no image has is left, as its Punto rows are:
        // its points stay in the columns, in no image's range.
        if (!actual || leida[*actual]) continue;
        Imagen& imagen = imagenes_[*actual];
        imagen.primerPunto = k == 0 ? 0 : e.finPuntos[k - 1];
        imagen.cuantosPuntos = static_cast<std::uint32_t>(e.finPuntos[k] - imagen.primerPunto);
        leida[*actual] = true;
        ++leidas;
    }
    // An image without its packing (or the table missing, on a collection
    // that may not be written): its points are only in Punto.
    if (!e.validos || leidas != imagenes_.size()) {
        for (Imagen& imagen : imagenes_) imagen.primerPunto = imagen.cuantosPuntos = 0;
        return false;
    }
    puntos_ = std::move(e.puntos);
    OrdenarPuntosDeCadaImagen();
    deEmpaquetados_ = true;
    return true;
}

std::optional<std::int32_t> CInstantanea::Grupo(std::string_view nombre) const {
    const auto it = std::find(grupos_.begin(), grupos_.end(), nombre);
    if (it == grupos_.end()) return std::nullopt;
    return static_cast<std::int32_t>(it - grupos_.begin());
}

bool CInstantanea::LeerPuntos(ODatabase& db, std::string* error) {
    // The images' own counts say how many points to expect: the columns are
    // allocated once instead of grown, copied and grown again.
    const std::size_t esperados = PuntosEsperados();
    puntos_.Reservar(esperados);
    std::vector<std::uint32_t> imagenDePunto;
    imagenDePunto.reserve(esperados);
    std::string anterior;
    std::optional<std::size_t> actual;
    bool disperso = false;
    const int r = db.LeerFilasCrudas(kConsultaPuntos, kFormaPuntos, [&](const FilaCruda& f) {
        if (f.textoNulo[0]) return;
        // Rows of one image nearly always arrive together: a name is looked
        // up only when it changes.
        if (f.textos[0] != anterior || imagenDePunto.empty()) {
            anterior = f.textos[0];
            actual = Siguiente(actual, anterior);
        }
        if (!actual) return;
        Imagen& imagen = imagenes_[*actual];
        const std::size_t i = puntos_.Tamano();
        if (imagen.cuantosPuntos == 0) imagen.primerPunto = i;
        disperso = disperso || imagen.primerPunto + imagen.cuantosPuntos != i;
        ++imagen.cuantosPuntos;
        puntos_.Anadir(PuntoDeFila(f));
        imagenDePunto.push_back(static_cast<std::uint32_t>(*actual));
    });
    if (r != 0) {
        *error = db.GetErrorText();
        return false;
    }
    if (disperso) Agrupar(imagenDePunto);
    OrdenarPuntosDeCadaImagen();
    return true;
}

void CInstantanea::Agrupar(const std::vector<std::uint32_t>& imagenDePunto) {
    std::uint64_t siguiente = 0;
    for (Imagen& imagen : imagenes_) {
        imagen.primerPunto = siguiente;
        siguiente += imagen.cuantosPuntos;
    }
    std::vector<std::uint64_t> destino(puntos_.Tamano());
    std::vector<std::uint32_t> llenos(imagenes_.size(), 0);
    for (std::size_t i = 0; i < destino.size(); ++i) {
        const std::uint32_t k = imagenDePunto[i];
        destino[i] = imagenes_[k].primerPunto + llenos[k]++;
    }
    std::vector<std::size_t> origen(destino.size());
    for (std::size_t i = 0; i < destino.size(); ++i) origen[destino[i]] = i;
    ColumnasPuntos agrupados;
    agrupados.Reservar(origen.size());
    for (std::size_t i : origen) agrupados.Copiar(puntos_, i);
    puntos_ = std::move(agrupados);
}

void CInstantanea::OrdenarPuntosDeCadaImagen() {
    const auto antes = [&](std::size_t a, std::size_t b) {
        return puntos_.orden[a] != puntos_.orden[b] ? puntos_.orden[a] < puntos_.orden[b]
                                                    : puntos_.id[a] < puntos_.id[b];
    };
    std::vector<std::size_t> indices;
    ColumnasPuntos ordenados;
    for (const Imagen& imagen : imagenes_) {
        indices.resize(imagen.cuantosPuntos);
        std::iota(indices.begin(), indices.end(), imagen.primerPunto);
        if (std::is_sorted(indices.begin(), indices.end(), antes)) continue;
        std::sort(indices.begin(), indices.end(), antes);
        ordenados = ColumnasPuntos();
        for (std::size_t i : indices) ordenados.Copiar(puntos_, i);
        for (std::size_t j = 0; j < indices.size(); ++j) {
            const std::size_t i = imagen.primerPunto + j;
            puntos_.id[i] = ordenados.id[j];
            puntos_.orden[i] = ordenados.orden[j];
            puntos_.curvatura[i] = ordenados.curvatura[j];
            puntos_.distancia[i] = ordenados.distancia[j];
            puntos_.distanciaReal[i] = ordenados.distanciaReal[j];
            puntos_.signo[i] = ordenados.signo[j];
            puntos_.nulos[i] = ordenados.nulos[j];
        }
    }
}
