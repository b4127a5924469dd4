/*
 * Turns a PostgreSQL failure into one of the program's common causes, going from the most specific
 * evidence to the least: the number for a missing primary, the timeout wording, the SQLSTATE
 * table, and the message text only when there is no SQLSTATE. A failure that none of these
 * recognises gives nullopt.
 */
#include "db/postgresql/CausaFalloPostgresql.h"

#include <utility>
#include <vector>

#include "db/ODatabase.h"
#include "db/TextosFallo.h"
#include "db/postgresql/Sqlstate.h"

namespace {

// Each code is converted with NumeroSqlstate and compared whole, so numero must come from the same
// numbering. A code missing from the table is not matched through its class. Lock timeouts (55P03)
// and deadlocks (40P01) both count as busy, and a server shutting down (57P01, 57P02) counts as a
// lost connection because it ends the session.
std::optional<std::string> CausaSqlstate(long numero) {
    const std::vector<std::pair<const char*, const char*>> causas{{"55P03", kFalloOcupada},
                                                                  {"40P01", kFalloOcupada},
                                                                  {"25006", kFalloSoloLectura},
                                                                  {"53100", kFalloDiscoLleno},
                                                                  {"57014", kFalloCancelada},
                                                                  {"42501", kFalloSinPermiso},
                                                                  {"57P01", kFalloConexionPerdida},
                                                                  {"57P02", kFalloConexionPerdida},
                                                                  {"08000", kFalloConexionPerdida},
                                                                  {"08003", kFalloConexionPerdida},
                                                                  {"08006", kFalloConexionPerdida},
                                                                  {"28P01", kFalloContrasena},
                                                                  {"3D000", kFalloSinBase},
                                                                  {"XX001", kFalloCorrupta},
                                                                  {"58030", kFalloES}};
    for (const auto& [estado, causa] : causas)
        if (NumeroSqlstate(estado) == numero) return causa;
    return std::nullopt;
}

std::optional<std::string> CausaTexto(const std::string& texto) {
    // The SSL texts first: a missing certificate file "does not exist" too.
    const std::vector<std::pair<const char*, const char*>> causas{
        {"server does not support SSL", kFalloSinSsl},
        {"SSL error", kFalloSsl},
        {"certificate", kFalloSsl},
        {"no password supplied", kFalloSinContrasena},
        {"password authentication failed", kFalloContrasena},
        {"authentication failed", kFalloContrasena},
        {"does not exist", kFalloSinBase},
        {"server closed the connection", kFalloConexionPerdida},
        {"no connection to the server", kFalloConexionPerdida},
        {"terminating connection", kFalloConexionPerdida},
        {"could not receive data", kFalloConexionPerdida},
        {"could not send data", kFalloConexionPerdida},
        {"Connection refused", kFalloSinServidor},
        {"could not translate host name", kFalloSinServidor},
        {"timeout expired", kFalloSinServidor},
        {"No such file or directory", kFalloSinServidor},
        {"canceling statement due to user request", kFalloCancelada},
        {"No space left on device", kFalloDiscoLleno}};
    // The first fragment found wins, so the order of the table decides when a message holds two:
    // "could not receive data from server: Connection refused" gives kFalloConexionPerdida, not
    // kFalloSinServidor.
    for (const auto& [trozo, causa] : causas)
        if (texto.find(trozo) != std::string::npos) return causa;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CausaFalloPostgresql(long numero, const std::string& texto) {
    if (numero == ODatabase::kErrorSinPrincipal) return kFalloSinPrincipal;
    // A statement timeout is a cancelled statement (57014) that names its cause.
    if (texto.find("statement timeout") != std::string::npos) return kFalloTiempoAgotado;
    // Has to come after the timeout test, as both cases carry 57014: "due to statement timeout"
    // has already returned kFalloTiempoAgotado, while "due to user request" gets kFalloCancelada
    // from the table.
    if (auto causa = CausaSqlstate(numero)) return causa;
    // Only a failure without a SQLSTATE of its own is known by its text.
    if (numero == 0 || numero == kSinSqlstate) return CausaTexto(texto);
    // A SQLSTATE outside the table stays without a cause even if its text holds a known fragment:
    // 42P01, 'relation "x" does not exist', must not be taken for a missing database.
    return std::nullopt;
}
