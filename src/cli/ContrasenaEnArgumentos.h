#pragma once
// A password written in a postgresql:// argument would stay readable by
// every user of the machine in the process's argument list (ps,
// /proc/PID/cmdline) for as long as the command runs.

#include <string>
#include <vector>

// Copies the arguments, then overwrites in argv itself the password of every
// "postgresql://user:password@..." or "postgres://..." argument with "*".
// Returns the copies, which keep the password, for the parser.
std::vector<std::string> ArgumentosSinContrasena(int argc, char** argv);

// The range [inicio, fin) of the password in a connection URI; inicio == fin
// when it holds none.
struct TramoContrasena {
    std::size_t inicio = 0;
    std::size_t fin = 0;
};
TramoContrasena ContrasenaDeUri(const std::string& uri);
