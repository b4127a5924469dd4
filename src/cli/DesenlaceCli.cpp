#include "cli/DesenlaceCli.h"

#include "cli/AvisosCli.h"
#include "cli/SalidaJson.h"

Desenlace Fallo(int estado, const std::string& mensaje) {
    MostrarAviso(mensaje);
    return {estado, ConPasoCli(mensaje)};
}

int Terminar(const Desenlace& desenlace, bool json) {
    if (json && desenlace.estado != kSalidaBien)
        ImprimirJson({{"code", desenlace.estado}, {"message", desenlace.mensaje}}, -1);
    return desenlace.estado;
}
