#include "collection/CRegistro.h"

#include "analysis/ResultadoAnalisis.h"
#include "collection/AjustesGrupo.h"
#include "collection/EscrituraImagen.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "collection/MotivoVistas.h"
#include "collection/RutaImagen.h"
#include "db/CDialecto.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "formatos/CargaImagen.h"
#include "settings/COpciones.h"

namespace {

ResultadoRegistro Duplicada() {
    return {EstadoRegistro::Duplicada, 0, {kMsgImagenDuplicada, IconoMensaje::Ninguno}};
}

// A code outside the table shows nothing, as the dialogs do.
// A view that could not be written comes with its folder's cause when it has one.
ResultadoRegistro FalloAnalisis(int codigo, const std::string& dirVistas) {
    ResultadoRegistro fallo{
        EstadoRegistro::FalloAnalisis, codigo, {MensajeAnalisis(codigo), IconoMensaje::Stop}};
    if (codigo == kVistaNoEscrita)
        if (const auto motivo = MotivoVistas(dirVistas)) fallo.mensaje.texto += "\n" + *motivo;
    return fallo;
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

ResultadoRegistro RegistroHecho() {
    return {EstadoRegistro::Registrada, 0, {kMsgImagenAnadida, IconoMensaje::Informacion}};
}

CRegistro::CRegistro(ODatabase& db, const COpciones& opciones, std::string grupo,
                     std::int64_t memoria)
    : db_(db), grupo_(std::move(grupo)), memoria_(memoria) {
    const auto sigma = LeerSigma(db, grupo_);
    const auto delGrupo = OpcionesDeGrupo(db, grupo_, opciones);
    if (const auto* fallo = PrimerFallo(sigma, delGrupo)) {
        falloGrupo_ = *fallo;
        return;
    }
    sigma_ = std::get<double>(sigma);
    opciones_ = std::get<COpciones>(delGrupo);
}

std::string CRegistro::SigmaTexto() const { return SigmaComoTexto(sigma_); }

std::optional<ResultadoRegistro> CRegistro::RechazarDuplicado(const std::string& ruta) {
    if (ValorO(ExisteImagen(db_, ruta), false)) return Duplicada();
    return std::nullopt;
}

std::vector<std::optional<ResultadoRegistro>> CRegistro::RechazarDuplicados(
    const std::vector<std::string>& rutas) {
    std::vector<std::optional<ResultadoRegistro>> rechazos;
    for (bool existe : ExistenImagenes(db_, rutas))
        rechazos.push_back(existe ? std::optional(Duplicada()) : std::nullopt);
    return rechazos;
}

// A file whose header cannot be read needs no reservation: loading it fails
// before any picture is held.
DescripcionImagen CRegistro::Analizar(const std::string& ruta) {
    const std::int64_t necesaria = MemoriaImagen(ruta).value_or(0);
    if (!memoria_.Cabe(necesaria)) return SinMemoria();
    CReservaMemoria reserva(memoria_, necesaria);
    return AnalizarFichero(ruta, SigmaDeAnalisis(sigma_), opciones_, memoria_.Total());
}

ResultadoRegistro CRegistro::Escribir(const std::string& ruta, const DescripcionImagen& d) {
    if (d.codigo != 0) return FalloAnalisis(d.codigo, opciones_.dirVistas);
    const auto escritura = EscribirImagen(db_, ruta, grupo_, d);
    switch (escritura.estado) {
        case EstadoEscritura::Escrita:
            Escritas(1);
            return RegistroHecho();
        case EstadoEscritura::Duplicada:
            return Duplicada();
        case EstadoEscritura::Fallo:
            break;
    }
    Descartar(ruta, d);
    return {EstadoRegistro::FalloEscritura,
            0,
            {TextoFalloEscritura(escritura.error), IconoMensaje::Stop}};
}

bool CRegistro::EscribirJuntas(const std::vector<ImagenAnalizada>& imagenes) {
    if (EscribirImagenes(db_, grupo_, imagenes).estado != EstadoEscritura::Escrita) return false;
    Escritas(imagenes.size());
    return true;
}

// SQLite checkpoints its log only when a commit finds it past its limit (64
// MiB, set for the searches): a batch of thousands of images left a log 25
// times the size of the database. An image is a commit of its own that
// writes some nine pages to the log, so every few dozen images the log is
// folded back and starts again, and it stays near a megabyte. A checkpoint
// that cannot run now (a reader) is only postponed: its outcome is not
// examined.
void CRegistro::Escritas(std::size_t n) {
    constexpr std::size_t kImagenesPorPuntoDeControl = 32;
    escritasDesdeControl_ += n;
    if (escritasDesdeControl_ < kImagenesPorPuntoDeControl) return;
    escritasDesdeControl_ = 0;
    if (const auto sql = db_.Dialecto().PuntoDeControl()) {
        ODynaset filas;
        filas.Open(db_, *sql);
    }
}

std::size_t CRegistro::ImagenesPorLote() const {
    // Enough images that a lot's statements and commit cost little per
    // image, few enough that a cancellation is felt at once.
    constexpr std::size_t kEnServidor = 64;
    return db_.Dialecto().EnServidor() ? kEnServidor : 1;
}

// The views describe an image that is not stored. A failed analysis has
// removed its own.
void CRegistro::Descartar(const std::string& ruta, const DescripcionImagen& d) {
    if (d.codigo == 0 && EscribeVistas(opciones_))
        EliminarVistas(opciones_.dirVistas, FicheroDe(ruta));
}

ResultadoRegistro CRegistro::Registrar(const std::string& ruta) {
    if (auto rechazo = RechazarDuplicado(ruta)) return *rechazo;
    return Escribir(ruta, Analizar(ruta));
}
