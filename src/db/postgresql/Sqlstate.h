#pragma once
// PostgreSQL's SQLSTATE codes as the connection layer records them: a code of
// digits as its decimal value, any other in base 36 above every decimal one,
// so that each code keeps its own number.

#include <string>

// The number recorded when libpq gives no SQLSTATE (or "00000", or a
// malformed one): that of 58000, system_error.
inline constexpr long kSinSqlstate = 58000;

long NumeroSqlstate(const std::string& estado);
