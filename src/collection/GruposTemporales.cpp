/*
 * Builds the names of temporary groups from a process id and host, and removes the groups whose
 * process is gone. NombreGrupoTemporal writes the parts that DuenoDe reads back, so the two must
 * change together. RecogerGruposTemporalesHuerfanos lists the marked groups through the SQL
 * condition, asks DuenoMuerto about each one and deletes those it confirms.
 */
#include "collection/GruposTemporales.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "collection/Grupos.h"
#include "db/ODatabase.h"

namespace {

constexpr const char* kEnAnfitrion = " en ";

std::string AnfitrionPropio() {
    char nombre[HOST_NAME_MAX + 1] = {};
    // The last byte is kept from gethostname, so the zeroed buffer stays terminated even when a
    // long name is cut. If the call fails, the empty result matches no named host and DuenoMuerto
    // spares those groups.
    if (::gethostname(nombre, sizeof nombre - 1) != 0) return "";
    return nombre;
}

struct Dueno {
    long pid = 0;
    std::string anfitrion;  // empty: a name without host
};

std::optional<Dueno> DuenoDe(const std::string& nombre) {
    if (!EsGrupoTemporal(nombre)) return std::nullopt;
    const std::string resto = nombre.substr(std::strlen(kPrefijoGrupoTemporal));
    // From "4242 en portatil" finPid is 4 and the host starts at 8; a bare "4242" gives npos and
    // leaves the host empty.
    const auto finPid = resto.find_first_not_of("0123456789");
    if (finPid == 0 || resto.empty()) return std::nullopt;
    Dueno dueno;
    dueno.pid = std::stol(resto.substr(0, finPid == std::string::npos ? resto.size() : finPid));
    if (finPid == std::string::npos) return dueno;
    if (resto.compare(finPid, std::strlen(kEnAnfitrion), kEnAnfitrion) != 0) return std::nullopt;
    dueno.anfitrion = resto.substr(finPid + std::strlen(kEnAnfitrion));
    return dueno;
}

// Signal 0 delivers nothing and just tests for existence; EPERM means the process exists under
// another user. Zero and negative pids are kept out because kill reads them as sets of processes.
bool ProcesoVivo(long pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

std::string SinGruposTemporales(const std::string& columna) {
    return fmt::format("(substr({}, 1, 20) <> '{}')", columna, kPrefijoGrupoTemporal);
}

std::string NombreGrupoTemporal(long pid, const std::string& anfitrion) {
    return fmt::format("{}{}{}{}", kPrefijoGrupoTemporal, pid, kEnAnfitrion, anfitrion);
}

std::string NombreGrupoTemporalPropio() {
    return NombreGrupoTemporal(::getpid(), AnfitrionPropio());
}

bool EsGrupoTemporal(const std::string& nombre) {
    return nombre.rfind(kPrefijoGrupoTemporal, 0) == 0;
}

bool DuenoMuerto(const std::string& nombre) {
    const auto dueno = DuenoDe(nombre);
    // A name that does not parse has no known owner, so its group is kept.
    if (!dueno) return false;
    if (!dueno->anfitrion.empty() && dueno->anfitrion != AnfitrionPropio()) return false;
    return !ProcesoVivo(dueno->pid);
}

std::variant<std::vector<std::string>, FalloOperacion> GruposTemporales(ODatabase& db) {
    return NombresDeGrupos(db, "NOT " + SinGruposTemporales("Nombre"));
}

// A group another process removed meanwhile is no failure.
std::variant<std::vector<std::string>, FalloOperacion> RecogerGruposTemporalesHuerfanos(
    ODatabase& db) {
    auto grupos = GruposTemporales(db);
    auto* nombres = std::get_if<std::vector<std::string>>(&grupos);
    if (!nombres) return grupos;
    std::vector<std::string> eliminados;
    for (const auto& grupo : *nombres) {
        if (!DuenoMuerto(grupo)) continue;
        auto fallo = EliminarGrupo(db, grupo);
        if (fallo && fallo->causa != CausaFallo::Rechazada) return *std::move(fallo);
        eliminados.push_back(grupo);
    }
    return eliminados;
}
