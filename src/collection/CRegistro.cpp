#include "collection/CRegistro.h"

#include "analysis/MemoriaAnalisis.h"
#include "analysis/ResultadoAnalisis.h"
#include "collection/EscrituraImagen.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "collection/RutaImagen.h"
#include "settings/COpciones.h"

namespace {

ResultadoRegistro Registrada() {
    return {EstadoRegistro::Registrada, 0, {kMsgImagenAnadida, IconoMensaje::Informacion}};
}

ResultadoRegistro Duplicada() {
    return {EstadoRegistro::Duplicada, 0, {kMsgImagenDuplicada, IconoMensaje::Ninguno}};
}

// A code outside the table shows nothing, as the dialogs do.
ResultadoRegistro FalloAnalisis(int codigo) {
    return {EstadoRegistro::FalloAnalisis, codigo, {MensajeAnalisis(codigo), IconoMensaje::Stop}};
}

DescripcionImagen SinMemoria() {
    DescripcionImagen d;
    d.codigo = kSinMemoria;
    return d;
}

std::string TextoFalloEscritura(const std::string& error) {
    return error.empty() ? kMsgImagenNoGuardada : std::string(kMsgImagenNoGuardada) + "\n" + error;
}

}  // namespace

CRegistro::CRegistro(ODatabase& db, const COpciones& opciones, std::string grupo,
                     std::int64_t memoria)
    : db_(db),
      opciones_(opciones),
      grupo_(std::move(grupo)),
      sigma_(LeerSigma(db, grupo_)),
      memoria_(memoria) {}

std::string CRegistro::SigmaTexto() const { return SigmaComoTexto(sigma_.value_or(0)); }

std::optional<ResultadoRegistro> CRegistro::RechazarDuplicado(const std::string& ruta) {
    if (ExisteImagen(db_, ruta)) return Duplicada();
    return std::nullopt;
}

// A file whose header cannot be read needs no reservation: loading it fails
// before any picture is held.
DescripcionImagen CRegistro::Analizar(const std::string& ruta) {
    const std::int64_t necesaria = MemoriaAnalisis(ruta).value_or(0);
    if (!memoria_.Cabe(necesaria)) return SinMemoria();
    CReservaMemoria reserva(memoria_, necesaria);
    return AnalizarFichero(ruta, SigmaDeAnalisis(*sigma_), opciones_);
}

ResultadoRegistro CRegistro::Escribir(const std::string& ruta, const DescripcionImagen& d) {
    if (d.codigo != 0) return FalloAnalisis(d.codigo);
    const auto escritura = EscribirImagen(db_, ruta, grupo_, d);
    switch (escritura.estado) {
        case EstadoEscritura::Escrita:
            return Registrada();
        case EstadoEscritura::Duplicada:
            return Duplicada();
        case EstadoEscritura::Fallo:
            break;
    }
    // The views this analysis wrote describe an image that is not stored.
    if (EscribeVistas(opciones_)) EliminarVistas(opciones_.dirVistas, FicheroDe(ruta));
    return {EstadoRegistro::FalloEscritura,
            0,
            {TextoFalloEscritura(escritura.error), IconoMensaje::Stop}};
}

std::vector<ResultadoRegistro> CRegistro::EscribirLote(
    const std::vector<std::string>& rutas, const std::vector<DescripcionImagen>& analisis) {
    std::vector<ImagenAnalizada> lote;
    for (std::size_t i = 0; i < rutas.size(); ++i)
        if (analisis[i].codigo == 0) lote.push_back({rutas[i], &analisis[i]});
    const bool escrito =
        lote.size() > 1 && EscribirImagenes(db_, grupo_, lote).estado == EstadoEscritura::Escrita;
    // One by one, a write failure stops there as a batch does: the files
    // after it are not tried.
    std::vector<ResultadoRegistro> resultados;
    bool fallo = false;
    for (std::size_t i = 0; i < rutas.size(); ++i) {
        if (fallo) {
            resultados.push_back({EstadoRegistro::NoIntentada, 0, {}});
        } else if (escrito && analisis[i].codigo == 0) {
            resultados.push_back(Registrada());
        } else {
            resultados.push_back(Escribir(rutas[i], analisis[i]));
            fallo = resultados.back().estado == EstadoRegistro::FalloEscritura;
        }
    }
    return resultados;
}

ResultadoRegistro CRegistro::Registrar(const std::string& ruta) {
    if (auto rechazo = RechazarDuplicado(ruta)) return *rechazo;
    return Escribir(ruta, Analizar(ruta));
}
