#pragma once
// Texts of failures for the callers: the database's own message without
// SOCI's context (which would repeat the statement and its bound values), and
// never a password.

#include <string>

namespace soci {
class soci_error;
}

std::string TextoError(const soci::soci_error& error);
// texto with every occurrence of secreto replaced by "****".
std::string SinSecreto(std::string texto, const std::string& secreto);
