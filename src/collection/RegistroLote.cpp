#include "collection/RegistroLote.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "analysis/VistasAnalisis.h"
#include "collection/RutaImagen.h"

namespace {

// A file grown past the process's size limit (ulimit -f) would otherwise kill the
// process with SIGXFSZ in the middle of a write; ignored, the write fails with EFBIG
// and the batch stops like on any other write failure. Process-wide and for good:
// the failed write is the right outcome for every later writer too.
void IgnorarSenalTamano() {
    static std::once_flag hecho;
    std::call_once(hecho, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

bool BasesRepetidas(const std::vector<std::string>& rutas) {
    std::set<std::string> bases;
    for (const auto& ruta : rutas)
        if (!bases.insert(RutaVista("", FicheroDe(ruta), "")).second) return true;
    return false;
}

// Analyses finished by the workers, taken in order by the writer.
class CAnalisisPendientes {
public:
    explicit CAnalisisPendientes(std::size_t n) : hechos_(n) {}

    void Depositar(std::size_t i, DescripcionImagen d) {
        {
            std::lock_guard bloqueo(mutex_);
            hechos_[i] = std::move(d);
        }
        listo_.notify_all();
    }

    DescripcionImagen Tomar(std::size_t i) {
        std::unique_lock bloqueo(mutex_);
        listo_.wait(bloqueo, [&] { return hechos_[i].has_value(); });
        DescripcionImagen d = std::move(*hechos_[i]);
        hechos_[i].reset();
        return d;
    }

private:
    std::mutex mutex_;
    std::condition_variable listo_;
    std::vector<std::optional<DescripcionImagen>> hechos_;
};

bool Seguir(const ProgresoLote& progreso, int hechos, int total) {
    return !progreso || progreso(hechos, total);
}

// A database that fails one write would fail the next ones the same way.
bool FalloLaBase(const ResultadoRegistro& resultado) {
    return resultado.estado == EstadoRegistro::FalloEscritura;
}

void RegistrarEnSerie(CRegistro& registro, std::vector<RegistroFichero>& salida,
                      const ProgresoLote& progreso) {
    const int total = static_cast<int>(salida.size());
    for (int i = 0; i < total; ++i) {
        salida[i].resultado = registro.Registrar(salida[i].ruta);
        if (FalloLaBase(salida[i].resultado) || !Seguir(progreso, i + 1, total)) return;
    }
}

// Duplicates are refused first, on this thread; the new files are analysed by
// the workers and written here in order as their analyses arrive.
void RegistrarEnParalelo(CRegistro& registro, std::vector<RegistroFichero>& salida, int trabajos,
                         const ProgresoLote& progreso) {
    const int total = static_cast<int>(salida.size());
    std::vector<std::size_t> nuevas;
    for (std::size_t i = 0; i < salida.size(); ++i) {
        if (auto rechazo = registro.RechazarDuplicado(salida[i].ruta))
            salida[i].resultado = *rechazo;
        else
            nuevas.push_back(i);
    }
    CAnalisisPendientes pendientes(nuevas.size());
    std::atomic<std::size_t> siguiente{0};
    auto trabajar = [&] {
        for (std::size_t k; (k = siguiente++) < nuevas.size();)
            pendientes.Depositar(k, registro.Analizar(salida[nuevas[k]].ruta));
    };
    std::vector<std::jthread> hilos;
    for (int t = 0; t < trabajos; ++t) hilos.emplace_back(trabajar);
    int hechos = total - static_cast<int>(nuevas.size());
    bool seguir = hechos == 0 || Seguir(progreso, hechos, total);
    for (std::size_t k = 0; k < nuevas.size() && seguir; ++k) {
        auto& fichero = salida[nuevas[k]];
        fichero.resultado = registro.Escribir(fichero.ruta, pendientes.Tomar(k));
        seguir = !FalloLaBase(fichero.resultado) && Seguir(progreso, ++hechos, total);
    }
    // The workers stop at their next file; those analysed meanwhile are dropped.
    siguiente = nuevas.size();
}

}  // namespace

std::vector<RegistroFichero> RegistrarLote(CRegistro& registro, const COpciones& opciones,
                                           const std::vector<std::string>& rutas, int trabajos,
                                           const ProgresoLote& progreso) {
    IgnorarSenalTamano();
    std::vector<RegistroFichero> salida;
    for (const auto& ruta : rutas) salida.push_back({ruta, {EstadoRegistro::NoIntentada, 0, {}}});
    const bool enSerie =
        trabajos <= 1 || rutas.size() < 2 || (EscribeVistas(opciones) && BasesRepetidas(rutas));
    if (enSerie)
        RegistrarEnSerie(registro, salida, progreso);
    else
        RegistrarEnParalelo(registro, salida, std::min<int>(trabajos, rutas.size()), progreso);
    return salida;
}
