/*
 * Guards the standard streams at both ends of a run: closed descriptors are filled before other
 * files are opened, and stdout is flushed and checked at the end.
 */
#include "cli/SalidaProtegida.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/AvisosCli.h"

void ProtegerDescriptoresEstandar() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int nulo = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (nulo < 0) continue;
        // open returns the lowest free number, often fd itself; then only close-on-exec needs
        // clearing, as dup2 clears it on its copy.
        if (nulo != fd) {
            ::dup2(nulo, fd);
            ::close(nulo);
        } else {
            ::fcntl(fd, F_SETFD, 0);
        }
    }
}

bool SalidaCompleta() {
    std::cout.flush();
    const bool cpp = !std::cout.fail();
    // Cleared so that a leftover value is not reported as the cause.
    errno = 0;
    const bool c = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (cpp && c) return true;
    // The write that failed may have been an earlier one, whose errno is gone.
    const int causa = errno;
    MostrarAviso(causa != 0
                     ? fmt::format("No se pudo escribir la salida: {}.", std::strerror(causa))
                     : std::string("No se pudo escribir toda la salida (¿disco lleno o "
                                   "salida cerrada?)."));
    return false;
}
