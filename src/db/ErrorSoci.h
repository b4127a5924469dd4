#pragma once
// Texts of failures for the callers: the database's own message without
// SOCI's context (which would repeat the statement and its bound values), and
// never a password.

#include <string>

namespace soci {
class soci_error;
}

std::string TextoError(const soci::soci_error& error);
// texto with the password secreto replaced by "****" where a connection
// string carries it: the value of "password=" (bare or quoted) and the
// password of a URI's "user:password@". Anywhere else the same letters are
// other words ("on" in "conectar") and stay.
std::string SinSecreto(std::string texto, const std::string& secreto);
