#include "app/collection/RegistroConProgreso.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>
#include <thread>

#include "app/collection/ConsejoContorno.h"

namespace {

int Trabajos() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// The advice of the first refused contour, once.
std::string Consejo(const LoteRegistrado& lote) {
    for (const auto& fichero : lote.ficheros) {
        if (fichero.resultado.estado != EstadoRegistro::FalloAnalisis) continue;
        const std::string consejo = ConsejoContorno(fichero.resultado.codigo);
        if (!consejo.empty()) return consejo;
    }
    return {};
}

}  // namespace

LoteRegistrado RegistrarConProgreso(QWidget* padre, ODatabase& db, const COpciones& opciones,
                                    const std::string& grupo,
                                    const std::vector<std::string>& ficheros) {
    const int total = static_cast<int>(ficheros.size());
    QProgressDialog progreso(QString("Registrando %1 imágenes en el grupo «%2»...")
                                 .arg(total)
                                 .arg(QString::fromStdString(grupo)),
                             "&Cancelar", 0, total, padre);
    progreso.setObjectName("progresoRegistro");
    progreso.setWindowTitle("Trazalia");
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setMinimumDuration(0);
    progreso.setAutoClose(false);
    progreso.setValue(0);
    // The events are handled between files, so that a click on "Cancelar"
    // is seen before the next file starts.
    return RegistrarImagenes(db, opciones, grupo, ficheros, Trabajos(), [&](int hechos, int) {
        progreso.setValue(hechos);
        QCoreApplication::processEvents();
        return !progreso.wasCanceled();
    });
}

Mensaje ResumenLote(const LoteRegistrado& lote) {
    std::string texto;
    for (const auto& linea : LineasResumen(lote)) texto += (texto.empty() ? "" : "\n") + linea;
    texto += Consejo(lote);
    return {texto, LoteSinFallos(lote) ? IconoMensaje::Informacion : IconoMensaje::Advertencia};
}
