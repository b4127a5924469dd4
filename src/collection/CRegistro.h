#pragma once
// Registration of image files into one group: the duplicate check over all
// groups, the analysis with the group's sigma and the group's analysis
// settings (the session's where it keeps none, collection/AjustesGrupo.h)
// with the session's views, and the rows, all or nothing. Each outcome comes with the message the
// front end shows.
//
// Thread safety: Analizar may run on several threads at once; the other
// operations use the connection and belong to one thread at a time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "collection/AnalisisFichero.h"
#include "collection/CPresupuestoMemoria.h"
#include "collection/EscrituraImagen.h"
#include "settings/COpciones.h"
#include "settings/FalloOperacion.h"
#include "settings/Mensaje.h"

class ODatabase;

// NoIntentada: a batch was cancelled before it reached the file.
enum class EstadoRegistro { Registrada, Duplicada, FalloAnalisis, FalloEscritura, NoIntentada };

struct ResultadoRegistro {
    EstadoRegistro estado = EstadoRegistro::FalloEscritura;
    int codigo = 0;   // the analysis result when estado is FalloAnalisis
    Mensaje mensaje;  // the success message, or what went wrong
};

// The outcome of a file whose rows were stored.
ResultadoRegistro RegistroHecho();

class CRegistro {
public:
    // Reads the group's sigma and settings once, here. The
    // analyses running at once hold at most `memoria` bytes between them (by
    // the estimate of their headers, formatos/CargaImagen.h); a picture that
    // needs more alone is refused with kSinMemoria, without being decoded.
    CRegistro(ODatabase& db, const COpciones& opciones, std::string grupo,
              std::int64_t memoria = CPresupuestoMemoria::PorDefecto());

    // Why nothing can be registered: the group does not exist (LeerSigma's
    // refusal), or its sigma or settings could not be read (the database's
    // failure). nullopt when the group takes files.
    const std::optional<FalloOperacion>& FalloGrupo() const { return falloGrupo_; }
    // The settings the files are analysed with. REQUIRES: !FalloGrupo().
    const COpciones& Opciones() const { return opciones_; }
    // The group's sigma as shown (two decimals). REQUIRES: !FalloGrupo().
    std::string SigmaTexto() const;

    // The whole registration of one file, given by its full path.
    // REQUIRES: !FalloGrupo().
    ResultadoRegistro Registrar(const std::string& ruta);

    // The three steps of Registrar, for callers that analyse in parallel:
    // the duplicate refusal (nullopt when the path is new), the analysis (no
    // database), and the rows of a successful analysis.
    std::optional<ResultadoRegistro> RechazarDuplicado(const std::string& ruta);
    // RechazarDuplicado for each path, in order, in a few statements.
    std::vector<std::optional<ResultadoRegistro>> RechazarDuplicados(
        const std::vector<std::string>& rutas);
    DescripcionImagen Analizar(const std::string& ruta);
    ResultadoRegistro Escribir(const std::string& ruta, const DescripcionImagen& d);

    // The rows of several successful analyses in one transaction: true when
    // all of them are stored (each then has the outcome of RegistroHecho),
    // false when none is (a duplicate among them, or a failure), and Escribir
    // one by one tells which.
    bool EscribirJuntas(const std::vector<ImagenAnalizada>& imagenes);
    // How many images a batch writes together: on a server a lot's
    // statements and commit cost about what one image's do; a database file
    // gains little from lots and keeps a commit per image.
    std::size_t ImagenesPorLote() const;
    // An analysis that will not be written: the view bitmaps it wrote go.
    void Descartar(const std::string& ruta, const DescripcionImagen& d);

private:
    // Counts images written; folds the database's log back every few hundred.
    void Escritas(std::size_t n);

    ODatabase& db_;
    std::string grupo_;
    COpciones opciones_;
    double sigma_ = 0;
    std::optional<FalloOperacion> falloGrupo_;
    CPresupuestoMemoria memoria_;
    std::size_t escritasDesdeControl_ = 0;
};
