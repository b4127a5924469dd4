#pragma once
// The search role of a PostgreSQL collection named by several servers: a
// connection of its own with target_session_attrs=prefer-standby, the
// servers tried in a random order, kept until its server is lost. Before a
// search it replays what the write connection has committed: the write
// connection's WAL position is read after its writes, and the standby is
// polled until it has replayed that far.
//
// Thread: any; one caller at a time prepares, the others wait.

#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "db/CRolBusqueda.h"
#include "db/postgresql/ServidoresPostgresql.h"

class CRolBusquedaPostgresql : public CRolBusqueda {
public:
    // opciones: the log-on's, several servers; usuario and contrasena
    // override them when not empty.
    CRolBusquedaPostgresql(OpcionesConexion opciones, std::string usuario, std::string contrasena);

    ODatabase::ConexionBusqueda Preparar(ODatabase& escritura, bool escrito) override;
    bool Recuperar(ODatabase& usada) override;
    std::vector<EstadoRol> Estado(ODatabase& escritura) override;

    static constexpr const char* kAvisoPrincipal =
        "La réplica no se ha puesto al día a tiempo: se busca en el servidor principal.";

private:
    // The role's connection, opened when there is none; nullptr when no
    // server answers.
    ODatabase* Lectura();

    std::mutex mutex_;
    OpcionesConexion opciones_;
    std::string usuario_;
    std::string contrasena_;
    std::unique_ptr<ODatabase> lectura_;
    // The write connection's WAL position that the standby has not been seen
    // to replay yet.
    std::optional<std::string> pendiente_;
    std::mt19937 azar_;
};
