#pragma once

#include <cstdint>
#include <string>

// Every option a user can change while the application runs. One record, owned by the
// document; every dialog reads and writes the public fields directly. Nothing is
// persisted: each start begins with ValoresPorDefecto. The record does not check its
// values; the configuration dialog enforces the ranges before it writes them.
// Where a search runs: on a snapshot of the collection held in memory (the
// default), or as the system's statements over the working tables (the
// reference the other is checked against). Both give the same results.
enum class MotorBusqueda { Memoria, Sql };

class COpciones {
public:
    // Environment variables that supply the start-up connection values.
    static constexpr const char* kVariableUsuario = "TRAZALIA_DB_USER";
    static constexpr const char* kVariableContrasena = "TRAZALIA_DB_PASSWORD";
    static constexpr const char* kVariableBaseDatos = "TRAZALIA_DB_NAME";

    // Sets every field to its default: the numbers and flags below, dirInicio = the
    // process's current directory ("." when it cannot be read), dirVistas = the user's
    // views folder (settings/CarpetaVistas.h; dirInicio + "/Vistas" when there is no data
    // folder), and the connection values from the environment (empty when a variable is
    // unset). Nothing is created: the views folder appears with the first view written.
    void ValoresPorDefecto();
    // The numbers and flags alone, from settings/TablaAjustes.h.
    void AjustesPorDefecto();
    // The connection values alone, from the environment: what ValoresPorDefecto sets
    // of them, for a front end that needs no other setting.
    void ConexionPorDefecto();

    // Ranges and defaults: settings/TablaAjustes.h.
    std::int32_t margenMayor = 0;         // points more than the query
    std::int32_t margenMenor = 0;         // points fewer than the query
    std::int32_t maxPuntos = 0;           // characteristic points kept by the analysis
    std::int32_t margenUmbral = 0;        // grey levels around the background
    std::int32_t numVecinos = 0;          // neighbours of the clean-up
    std::int32_t umbralCurvInferior = 0;  // percent
    std::int32_t umbralCurvSuperior = 0;  // percent
    std::int32_t penalizacion = 0;        // percent per removed point
    std::int32_t guardarContrastada = 0;  // 1 = write view v2 at registration
    std::int32_t guardarUmbralizada = 0;  // 1 = write view v3
    std::int32_t guardarContorno = 0;     // 1 = write view v4
    std::int32_t guardarGrafica = 0;      // 1 = write view v5
    MotorBusqueda motor = MotorBusqueda::Memoria;
    // 1 = an 8-bit BMP with colours in its palette is turned grey by luminance
    // instead of being refused (every other format is always converted).
    std::int32_t convertirColor = 0;
    std::string dirVistas;
    std::string dirInicio;
    std::string usuario;
    std::string contrasena;  // never logged or shown
    std::string baseDatos;
};
