#pragma once
// The sample collection: silhouettes Trazalia draws itself, registered into
// the group "Ejemplos", so that a new user can browse and search at once.
// Loading it twice registers nothing new.

#include <string>
#include <variant>
#include <vector>

#include "collection/Muestras.h"
#include "collection/RegistroLote.h"
#include "settings/FalloOperacion.h"

class COpciones;
class ODatabase;

inline constexpr const char* kGrupoEjemplos = "Ejemplos";

// Beside the default database, in the user's data folder: ".../trazalia/ejemplos".
std::string CarpetaEjemplos();

// The samples as a labelled set for an evaluation: in `carpeta` (created when
// missing) one subfolder per family, named after it ("estrella", "cruz", ...),
// holding its members, written in `formato`. Returns the files written, in sample order, or why
// not when one cannot be written (CausaFallo::Otra, naming the folder).
std::variant<std::vector<std::string>, FalloOperacion> EscribirClasesEjemplo(
    const std::string& carpeta, FormatoMuestras formato = FormatoMuestras::Bmp);

struct CargaEjemplos {
    std::vector<RegistroFichero> ficheros;  // the samples, in order
    // Why the samples could not be drawn (CausaFallo::Otra), the group could
    // not be made (AnadirGrupo's failure), or a sample was refused: by its
    // analysis (CausaFallo::Analisis) or by the database (CausaFallo::
    // BaseDeDatos); a sample's text starts with its path.
    std::vector<FalloOperacion> fallos;
};

// Draws the samples into `carpeta` (created when missing) in `formato`, creates the group
// when it does not exist and registers the samples that are not registered
// yet, with the settings' analysis options and views. A sample registered by
// an earlier load is no failure.
CargaEjemplos CargarEjemplos(ODatabase& db, const COpciones& opciones, const std::string& carpeta,
                             FormatoMuestras formato = FormatoMuestras::Bmp);
