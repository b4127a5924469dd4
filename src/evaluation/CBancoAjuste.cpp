/*
 * Measures how well a combination of settings retrieves the images of one part of the set, each
 * image searched for among the rest of its part. Medir answers from its stored results when it
 * can; otherwise Colocar makes the temporary collection hold the points for the analysis setting,
 * analysing the files only the first time, and Consultar runs one search per image over several
 * threads. Abrir must succeed first. registro_ does the writing, and each thread searches through
 * its own session in carriles_. A failure is kept in fallo_ and ends further measuring.
 */
#include "evaluation/CBancoAjuste.h"

#include <algorithm>
#include <functional>
#include <system_error>
#include <thread>
#include <variant>

#include "collection/EscrituraImagen.h"
#include "collection/Grupos.h"
#include "db/CEsquema.h"
#include "db/FalloConexion.h"
#include "db/ODatabase.h"
#include "evaluation/CAvanceEvaluacion.h"
#include "evaluation/OrdenConsulta.h"
#include "formatos/DecodificadorQt.h"
#include "search/Buscar.h"

namespace {

// Indexed by the value of Parte, so the order here must follow that enum.
constexpr const char* kGrupos[kPartes] = {"M0", "M1", "T"};

COpciones SinVistas(COpciones o) {
    o.guardarContrastada = o.guardarUmbralizada = o.guardarContorno = o.guardarGrafica = 0;
    return o;
}

COpciones ConexionA(const std::filesystem::path& fichero) {
    COpciones conexion;
    conexion.baseDatos = fichero.string();
    return conexion;
}

// An image's name in a part: the whole set's names and the halves' differ,
// as a name is registered once in a collection.
std::string NombreEn(Parte parte, int imagen) {
    // Image 12 is m/12 in its half and t/12 in the whole set; the halves can share the prefix
    // because an image is in just one of them.
    return (parte == Parte::Todas ? "t/" : "m/") + std::to_string(imagen);
}

// Runs tarea(i, carril) for i = 0 .. n - 1 on `carriles` threads at once.
void EnCarriles(int n, int carriles, const std::function<void(int, int)>& tarea) {
    // Each thread takes the next index from the counter, so a slow item does not hold up the
    // others. The lane number c stays with one thread, which lets tarea use it to pick a resource
    // of its own.
    std::atomic<int> siguiente{0};
    auto carril = [&](int c) {
        for (int i = siguiente++; i < n; i = siguiente++) tarea(i, c);
    };
    PrepararDecodificadores();
    std::vector<std::thread> hilos;
    for (int c = 1; c < carriles; ++c) {
        try {
            hilos.emplace_back(carril, c);
        } catch (const std::system_error&) {
            break;  // the lanes started, and this thread, take the rest
        }
    }
    carril(0);
    for (auto& hilo : hilos) hilo.join();
}

}  // namespace

std::vector<int> MitadesDe(const ConjuntoEvaluacion& conjunto) {
    std::vector<int> mitad(conjunto.ficheros.size());
    std::vector<int> vistas(conjunto.clases.size(), 0);
    // Counts per class: a class's first, second and third images go to halves 0, 1 and 0, so its
    // two halves differ by one image at most.
    for (std::size_t i = 0; i < mitad.size(); ++i) mitad[i] = vistas[conjunto.claseDe[i]]++ % 2;
    return mitad;
}

CBancoAjuste::CBancoAjuste(const ConjuntoEvaluacion& conjunto, const COpciones& base, int trabajos)
    : conjunto_(conjunto),
      mitadDe_(MitadesDe(conjunto)),
      base_(SinVistas(base)),
      trabajos_(std::max(1, trabajos)) {}

CBancoAjuste::~CBancoAjuste() {
    // The lanes' sessions on the file go before the connection that created it.
    carriles_.clear();
    registro_.Cerrar();
}

std::optional<FalloOperacion> CBancoAjuste::Abrir(const std::filesystem::path& carpeta) {
    fichero_ = carpeta / "ajuste.db";
    if (auto fallo = registro_.AbrirVacia(ConexionA(fichero_))) return FalloDelEspacio(*fallo);
    ODatabase& db = registro_.Bd();
    if (CEsquema::Instalar(db) != 0) return FalloDelEspacio(FalloExplicado(db));
    for (const char* grupo : kGrupos)
        if (auto rechazo = AnadirGrupo(db, grupo, "3")) return FalloDelEspacio(*rechazo);
    // One session per lane number EnCarriles can give, opened only when the schema and groups are
    // in the file.
    for (int i = 0; i < trabajos_; ++i) {
        carriles_.push_back(std::make_unique<CSesion>());
        if (auto fallo = carriles_.back()->Abrir(ConexionA(fichero_)))
            return FalloDelEspacio(*fallo);
    }
    return std::nullopt;
}

const Medida* CBancoAjuste::Medido(const Combinacion& c, Parte parte) const {
    const auto it = medidas_.find({c, static_cast<int>(parte)});
    return it == medidas_.end() ? nullptr : &it->second;
}

const Medida* CBancoAjuste::Medir(const Combinacion& c, Parte parte) {
    if (const Medida* hecha = Medido(c, parte)) return hecha;
    // Colocar has to come before Consultar, which searches whatever the collection holds at the
    // time.
    if (fallo_ || Cancelada() || !Colocar(c.analisis)) return nullptr;
    auto medida = Consultar(c, parte);
    if (!medida) return nullptr;
    return &(medidas_[{c, static_cast<int>(parte)}] = std::move(*medida));
}

const CBancoAjuste::Analisis& CBancoAjuste::Analizar(const AjusteAnalisis& a) {
    auto [it, nuevo] = analisis_.try_emplace(a);
    if (!nuevo) return it->second;
    const COpciones opciones = ConAjustes(base_, a.analisis);
    const float sigma = SigmaDeAnalisis(a.sigma);
    Analisis& descripciones = it->second;
    descripciones.resize(conjunto_.ficheros.size());
    // descripciones already has its full size and each index is written by one thread, so no lock
    // is needed.
    EnCarriles(static_cast<int>(conjunto_.ficheros.size()), trabajos_, [&](int i, int) {
        descripciones[i] = std::make_shared<const DescripcionImagen>(
            AnalizarFichero(conjunto_.ficheros[i], sigma, opciones));
    });
    return descripciones;
}

// The collection holds the analysis setting's points, each part in its group.
bool CBancoAjuste::Colocar(const AjusteAnalisis& a) {
    if (colocado_ == a) return true;
    const Analisis& analisis = Analizar(a);
    ODatabase& db = registro_.Bd();
    // Cleared before the first delete, so that a write that fails half-way is not taken for a
    // placed setting.
    colocado_.reset();
    const bool escrito =
        db.ExecuteSQL("DELETE FROM Punto") == 0 && db.ExecuteSQL("DELETE FROM Imagen") == 0 &&
        EscribirParte(analisis, Parte::Mitad0) && EscribirParte(analisis, Parte::Mitad1) &&
        EscribirParte(analisis, Parte::Todas);
    if (!escrito) {
        fallo_ = FalloDelEspacio(FalloExplicado(db));
        return false;
    }
    colocado_ = a;
    return true;
}

bool CBancoAjuste::EscribirParte(const Analisis& analisis, Parte parte) {
    std::vector<std::string> nombres;
    std::vector<int> imagenes;
    // An image whose analysis failed is not written, but Consultar still counts it as a query.
    for (int i : ImagenesDe(parte))
        if (analisis[i]->codigo == 0) imagenes.push_back(i);
    for (int i : imagenes) nombres.push_back(NombreEn(parte, i));
    std::vector<ImagenAnalizada> lote;
    for (std::size_t k = 0; k < imagenes.size(); ++k)
        lote.push_back({nombres[k], analisis[imagenes[k]].get()});
    const auto escrita = EscribirImagenes(registro_.Bd(), kGrupos[static_cast<int>(parte)], lote);
    return escrita.estado == EstadoEscritura::Escrita;
}

std::vector<int> CBancoAjuste::ImagenesDe(Parte parte) const {
    std::vector<int> imagenes;
    for (int i = 0; i < static_cast<int>(mitadDe_.size()); ++i)
        if (parte == Parte::Todas || mitadDe_[i] == static_cast<int>(parte)) imagenes.push_back(i);
    return imagenes;
}

// Each image of the part searched for within the part, its ranking of the
// part's other images measured as evaluar measures it.
std::optional<Medida> CBancoAjuste::Consultar(const Combinacion& c, Parte parte) {
    const Analisis& analisis = analisis_.at(c.analisis);
    const std::vector<int> imagenes = ImagenesDe(parte);
    std::vector<int> clases;
    std::map<std::string, int> posicion;
    for (std::size_t k = 0; k < imagenes.size(); ++k) {
        clases.push_back(conjunto_.claseDe[imagenes[k]]);
        // The position in the part, not in the set: in a half made of images 1, 3 and 5, m/3 maps
        // to 1.
        posicion[NombreEn(parte, imagenes[k])] = static_cast<int>(k);
    }
    PeticionBusqueda base;
    base.tipo =
        c.busqueda.tipo == TipoAjuste::Patron ? TipoBusqueda::Patron : TipoBusqueda::PorFases;
    base.rotacion = c.busqueda.tipo == TipoAjuste::Rotacion;
    base.mejora = !base.rotacion;  // as buscar imagen: the two exclude each other
    base.grupo = kGrupos[static_cast<int>(parte)];
    base.sigma = c.analisis.sigma;
    base.ajustes = OpcionesDe(c, base_);
    base.guardarResultado = false;
    base.instantaneas = &cache_;
    std::vector<ConsultaEvaluada> consultas(imagenes.size());
    std::vector<std::optional<FalloOperacion>> fallos(imagenes.size());
    EnCarriles(static_cast<int>(imagenes.size()), trabajos_, [&](int k, int carril) {
        const auto& d = analisis[imagenes[k]];
        const int clase = clases[k];
        if (d->codigo != 0) {
            consultas[k] = ConsultaRechazada(clase, d->codigo);
            return;
        }
        // The entry left blank is not used, as the whole measure is dropped below.
        if (Cancelada()) return;
        PeticionBusqueda p = base;
        // The pointer shares ownership of the whole description while pointing at its points, so
        // the points are not copied here.
        p.modelo =
            EjemploConsulta{nullptr,
                            "",
                            0,
                            0,
                            std::nullopt,
                            std::shared_ptr<const std::vector<PuntoCaracteristico>>(d, &d->puntos)};
        CAvanceEvaluacion avance(cancelada_);
        ODatabase& db = carriles_[carril]->Bd();
        const auto desenlace = Buscar(db, p, avance);
        if (const auto* fallo = std::get_if<FalloBusqueda>(&desenlace)) {
            // A cancelled search is not a failure. Others go into the query's own slot, since
            // several threads may fail at once.
            if (fallo->causa != CausaFallo::Cancelada) fallos[k] = *fallo;
            return;
        }
        std::vector<std::optional<int>> parecidos(imagenes.size());
        for (const ResultadoImagen& slot : std::get<ResultadoBusqueda>(desenlace).candidatos) {
            const auto it = posicion.find(slot.Nombre);
            if (it == posicion.end()) continue;
            auto& parecido = parecidos[it->second];
            // If a name comes back twice the higher likeness stays: 40 then 55 gives 55. An image
            // not returned stays nullopt.
            parecido = std::max(parecido.value_or(slot.Parecido), slot.Parecido);
        }
        // The class size within the part, counting the query itself and images whose analysis
        // failed.
        const int tamano = static_cast<int>(std::count(clases.begin(), clases.end(), clase));
        consultas[k] = EvaluarConsulta(clase, tamano, OrdenDeConsulta(k, clases, parecidos), 0);
    });
    // With several failures the last query's is kept.
    for (auto& fallo : fallos)
        if (fallo) fallo_ = std::move(fallo);
    if (fallo_ || Cancelada()) return std::nullopt;
    return Medida{consultas, Resumir(consultas)};
}
