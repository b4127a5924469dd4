/*
 * Runs parsing, catalog resolution and translation in that order over one shared ConsultaFSQL. The
 * first step that reports an error ends the run, so sql is still empty whenever error is set.
 */
#include "db/fsql/CompiladorFSQL.h"

#include <vector>

#include "db/fsql/AstFSQL.h"
#include "db/fsql/ParserFSQL.h"
#include "db/fsql/ResolucionFSQL.h"
#include "db/fsql/TraductorFSQL.h"

TraduccionFSQL CompilarFSQL(const std::string& fsql, CCatalogoFSQL& catalogo,
                            const DialectoFSQL& dialecto) {
    TraduccionFSQL resultado;
    ConsultaFSQL consulta;
    resultado.error = AnalizarFSQL(fsql, &consulta);
    if (resultado.error.Hay()) return resultado;
    std::vector<TablaCatalogo> tablas;
    resultado.error = ResolverFSQL(consulta, catalogo, &tablas);
    if (resultado.error.Hay()) return resultado;
    resultado.sql = TraducirConsulta(consulta, dialecto);
    return resultado;
}
