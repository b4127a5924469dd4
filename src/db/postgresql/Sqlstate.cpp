/*
 * Turns a SQLSTATE into one number: 23505 stays 23505, while 42P01 gives 6844177 in base 36, plus
 * 1000000, so 7844177.
 */
#include "db/postgresql/Sqlstate.h"

long NumeroSqlstate(const std::string& estado) {
    if (estado.empty() ||
        estado.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        return kSinSqlstate;
    if (estado.find_first_not_of("0123456789") == std::string::npos)
        return std::stol(estado) == 0 ? kSinSqlstate : std::stol(estado);
    return 1000000 + std::stol(estado, nullptr, 36);
}
