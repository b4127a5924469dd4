/*
 * Holds complete Spanish sentences as compile-time constants, so that different backends can word
 * the same cause alike. Longer ones are adjacent literals joined by the compiler, so a space at
 * the end of a piece is part of the message.
 */
#pragma once
// The common causes of a database failure, in Spanish, as every backend's
// failure table names them (db/sqlite/CausaFalloSqlite.h,
// db/postgresql/CausaFalloPostgresql.h).

inline constexpr const char* kFalloOcupada =
    "La base de datos está ocupada: otra conexión la tiene bloqueada. Inténtelo más tarde.";
// Concerns permission on the file or its folder; kFalloSinPermiso is about the database user's
// rights.
inline constexpr const char* kFalloSoloLectura =
    "La base de datos es de solo lectura: no se puede escribir en ella (permisos del archivo "
    "o de su carpeta).";
inline constexpr const char* kFalloDiscoLleno =
    "El disco está lleno: no se puede escribir en la base de datos.";
inline constexpr const char* kFalloConexionPerdida =
    "Se ha perdido la conexión con el servidor de la base de datos.";
// Each front end adds its own next step to these two (ConPasoTrasDano).
inline constexpr const char* kFalloCorrupta =
    "El archivo de la base de datos está dañado o no es una base de datos.";
// Worded as a possibility, where kFalloCorrupta states the damage as a fact.
inline constexpr const char* kFalloPosibleDano = "La base de datos puede estar dañada.";
inline constexpr const char* kFalloNoAbre = "No se puede abrir el archivo de la base de datos.";
inline constexpr const char* kFalloES =
    "Error de entrada/salida al leer o escribir la base de datos.";
// Kept apart from kFalloTiempoAgotado, which names a limit set on the server.
inline constexpr const char* kFalloCancelada = "La consulta ha sido cancelada.";
inline constexpr const char* kFalloSinPermiso =
    "El usuario no tiene permiso para esa operación en la base de datos.";
// For no password given at all; kFalloContrasena covers credentials that were sent and refused.
inline constexpr const char* kFalloSinContrasena =
    "El servidor pide una contraseña y no se ha dado ninguna (variable TRAZALIA_DB_PASSWORD).";
inline constexpr const char* kFalloContrasena = "El servidor rechaza el usuario o la contraseña.";
inline constexpr const char* kFalloSinServidor =
    "No se puede conectar con el servidor: no responde o no acepta conexiones en esa dirección.";
inline constexpr const char* kFalloTiempoAgotado =
    "La consulta ha superado el tiempo máximo que permite el servidor (statement_timeout).";
// The server offers no encryption here, while kFalloSsl is for encryption that was tried and
// failed, for instance over the certificate.
inline constexpr const char* kFalloSinSsl =
    "El servidor no admite conexiones cifradas (SSL) y la conexión las exige (sslmode).";
inline constexpr const char* kFalloSsl =
    "No se pudo establecer la conexión cifrada (SSL) con el servidor: su certificado no es "
    "válido o no se puede comprobar (sslmode, sslrootcert).";
inline constexpr const char* kFalloSinBase = "No existe esa base de datos en el servidor.";
inline constexpr const char* kFalloSinPrincipal =
    "No se puede escribir en la colección: la base de datos principal no responde.";
