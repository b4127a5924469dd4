#include "collection/RegistroLote.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "analysis/VistasAnalisis.h"
#include "collection/CEscrituraEnLotes.h"
#include "collection/RutaImagen.h"
#include "formatos/DecodificadorQt.h"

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

    // The analysis of i if it arrived, without waiting.
    std::optional<DescripcionImagen> Soltar(std::size_t i) {
        std::lock_guard bloqueo(mutex_);
        return std::exchange(hechos_[i], std::nullopt);
    }

private:
    std::mutex mutex_;
    std::condition_variable listo_;
    std::vector<std::optional<DescripcionImagen>> hechos_;
};

std::vector<std::string> Rutas(const std::vector<RegistroFichero>& salida, std::size_t desde,
                               std::size_t cuantas) {
    std::vector<std::string> rutas;
    for (std::size_t i = desde; i < std::min(salida.size(), desde + cuantas); ++i)
        rutas.push_back(salida[i].ruta);
    return rutas;
}

// A lot's files are checked for duplicates together, then analysed one by one.
void RegistrarEnSerie(CRegistro& registro, CEscrituraEnLotes& escritura,
                      const std::vector<RegistroFichero>& salida, std::size_t porLote) {
    for (std::size_t desde = 0; desde < salida.size() && escritura.Sigue(); desde += porLote) {
        auto rechazos = registro.RechazarDuplicados(Rutas(salida, desde, porLote));
        for (std::size_t k = 0; k < rechazos.size() && escritura.Sigue(); ++k) {
            if (rechazos[k])
                escritura.Anotar(desde + k, std::move(*rechazos[k]));
            else
                escritura.Anotar(desde + k, registro.Analizar(salida[desde + k].ruta));
        }
    }
    escritura.Terminar();
}

// Duplicates are refused first, on this thread; the new files are analysed by
// the workers and handed to the writing in order as their analyses arrive.
void RegistrarEnParalelo(CRegistro& registro, CEscrituraEnLotes& escritura,
                         const std::vector<RegistroFichero>& salida, int trabajos) {
    auto rechazos = registro.RechazarDuplicados(Rutas(salida, 0, salida.size()));
    std::vector<std::size_t> nuevas;
    for (std::size_t i = 0; i < salida.size(); ++i) {
        if (rechazos[i])
            escritura.Anotar(i, std::move(*rechazos[i]));
        else
            nuevas.push_back(i);
    }
    CAnalisisPendientes pendientes(nuevas.size());
    std::atomic<std::size_t> siguiente{0};
    auto trabajar = [&] {
        for (std::size_t k; (k = siguiente++) < nuevas.size();)
            pendientes.Depositar(k, registro.Analizar(salida[nuevas[k]].ruta));
    };
    PrepararDecodificadores();
    std::vector<std::jthread> hilos;
    for (int t = 0; t < trabajos; ++t) hilos.emplace_back(trabajar);
    std::size_t tomadas = 0;
    for (; tomadas < nuevas.size() && escritura.Sigue(); ++tomadas)
        escritura.Anotar(nuevas[tomadas], pendientes.Tomar(tomadas));
    escritura.Terminar();
    // The workers stop at their next file; those analysed meanwhile are
    // dropped, and with them the views they wrote: a stopped batch leaves no
    // view of an image it did not register.
    siguiente = nuevas.size();
    hilos.clear();
    for (std::size_t k = tomadas; k < nuevas.size(); ++k)
        if (auto d = pendientes.Soltar(k)) registro.Descartar(salida[nuevas[k]].ruta, *d);
}

}  // namespace

std::vector<RegistroFichero> RegistrarLote(CRegistro& registro, const COpciones& opciones,
                                           const std::vector<std::string>& rutas, int trabajos,
                                           const ProgresoLote& progreso) {
    IgnorarSenalTamano();
    std::vector<RegistroFichero> salida;
    for (const auto& ruta : rutas) salida.push_back({ruta, {EstadoRegistro::NoIntentada, 0, {}}});
    // Files that share their view bitmaps go one at a time, analysis and
    // rows, so that nothing a later file wrote is undone for an earlier one.
    const bool vistasCompartidas = EscribeVistas(opciones) && BasesRepetidas(rutas);
    const std::size_t porLote = vistasCompartidas ? 1 : registro.ImagenesPorLote();
    CEscrituraEnLotes escritura(registro, salida, progreso, porLote);
    if (trabajos <= 1 || rutas.size() < 2 || vistasCompartidas)
        RegistrarEnSerie(registro, escritura, salida, porLote);
    else
        RegistrarEnParalelo(registro, escritura, salida, std::min<int>(trabajos, rutas.size()));
    return salida;
}
