#pragma once
// The exit statuses of every trazalia-cli command (the README lists them).
// `analizar` alone exits with its analysis result code, 1 to 10.

inline constexpr int kSalidaBien = 0;
// The command ran and failed: the message on stderr says why.
inline constexpr int kSalidaFallo = 1;
// The command line cannot be run as written: an unknown command or option,
// a missing argument, a value out of its range.
inline constexpr int kSalidaUso = 2;
// The database failed: it cannot be opened or reached, it is busy, read-only,
// full or damaged, or the connection was lost.
inline constexpr int kSalidaBaseDatos = 3;
// Ctrl-C or SIGTERM stopped the command; what was done stays done.
inline constexpr int kSalidaCancelada = 130;
