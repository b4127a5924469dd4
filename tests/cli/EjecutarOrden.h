#pragma once
// Runs a shell command line as a user would and keeps what it printed, for the
// tests that drive trazalia-cli from outside.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace prueba {

struct Salida {
    int estado = -1;  // exit status, -1 when the command did not exit normally
    std::string out;
    std::string err;
};

// Runs `orden` through the shell with its stderr sent to the file `err`
// (overwritten) and returns both outputs with the exit status.
inline Salida EjecutarOrden(const std::string& orden, const std::filesystem::path& err) {
    const std::string completa = orden + " 2>'" + err.string() + "'";
    Salida s;
    std::FILE* tubo = ::popen(completa.c_str(), "r");
    if (tubo == nullptr) return s;
    char bloque[4096];
    for (std::size_t n; (n = std::fread(bloque, 1, sizeof bloque, tubo)) > 0;)
        s.out.append(bloque, n);
    const int estado = ::pclose(tubo);
    s.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    std::stringstream e;
    e << std::ifstream(err).rdbuf();
    s.err = e.str();
    return s;
}

}  // namespace prueba
