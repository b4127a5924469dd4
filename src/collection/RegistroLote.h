#pragma once
// Registration of many files into one group, as a bulk load from the command
// line does it: each file all or nothing, in the order given, with progress
// for each file. The rows of consecutive files are written together, several
// images a transaction, on the calling thread; with several workers the
// analyses run in parallel.

#include <functional>
#include <string>
#include <vector>

#include "collection/CRegistro.h"

struct RegistroFichero {
    std::string ruta;
    ResultadoRegistro resultado;
};

// Called on the calling thread for each file, with the files done so far, as
// the rows of the files up to it are about to be written. Returning false
// cancels the batch there: the files up to it are registered (when their rows
// can be written), and the files after it are left NoIntentada.
using ProgresoLote = std::function<bool(int hechos, int total)>;

// Registers every path (full paths) through `registro`, in order. trabajos is
// the number of analyses run at once (1 = all on the calling thread). A
// failure of the database itself (a FalloEscritura: any write failure but a
// duplicate) stops the batch at that file: what was registered stays, and the
// files after it are left NoIntentada. From the first batch on, SIGXFSZ is
// ignored in the process, so that a file past the size limit is a write
// failure instead of the end of the process. When
// view bitmaps are written and two files share a base name (and so their view
// files), the analyses run one after the other, so the later file's views
// win as they would one by one.
// REQUIRES: !registro.FalloGrupo(), trabajos >= 1.
std::vector<RegistroFichero> RegistrarLote(CRegistro& registro, const COpciones& opciones,
                                           const std::vector<std::string>& rutas, int trabajos,
                                           const ProgresoLote& progreso);
