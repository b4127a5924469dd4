/*
 * Picks advice by analysis code for the caller to append to its message; the opening line breaks
 * set it apart as a paragraph.
 */
#include "app/collection/ConsejoContorno.h"

std::string ConsejoContorno(int codigo) {
    switch (codigo) {
        case 7:
            return "\n\nPruebe con un sigma mayor en el grupo (el contorno se suaviza más) o con "
                   "un «Máximo nº ptos» mayor en Configuración > Opciones.";
        case 8:
        // Shares the advice of 9: both call for more points, hence a smaller sigma.
        case 9:
            return "\n\nUn contorno de curvatura casi constante (un círculo, un polígono "
                   "regular) apenas tiene puntos que destaquen: pruebe con un sigma menor en el "
                   "grupo o con umbrales de curvatura más bajos en Configuración > Opciones.";
    }
    return {};
}
