// The example of a search by image: loaded once with its size, or refused
// with its code's message.

#include "session/EjemploBusqueda.h"

#include <gtest/gtest.h>

#include <fstream>

#include "analysis/CAnalisis.h"
#include "collection/Muestras.h"
#include "search/OpcionesBusqueda.h"
#include "tests/collection/EntornoColeccion.h"

namespace {

TEST(EjemploBusqueda, SeCargaConSuTamanoYPasaALasOpciones) {
    CCarpetaTemporal carpeta;
    // One sample with a side of 128, the size expected below; at(0) throws if none was generated,
    // instead of reading past the end.
    const auto ruta = GenerarMuestras(carpeta.Ruta().string(), 1, 128).at(0);
    const auto ejemplo = CargarEjemplo(ruta);
    ASSERT_EQ(ejemplo.codigo, kAnalisisCorrecto);
    ASSERT_NE(ejemplo.analisis, nullptr);
    EXPECT_EQ(ejemplo.ancho, 128);
    EXPECT_EQ(ejemplo.alto, 128);

    OpcionesBusqueda o;
    UsarEjemplo(ejemplo, ruta, &o);
    EXPECT_EQ(o.fichero, ruta);
    EXPECT_EQ(o.ancho, 128);
    // Compares pointers, not contents: the search options must refer to the analysis already
    // loaded, not to a second one.
    EXPECT_EQ(o.ejemplo, ejemplo.analisis);
}

TEST(EjemploBusqueda, UnFicheroQueNoSeCargaDaSuMensaje) {
    CCarpetaTemporal carpeta;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load reads it.
    std::ofstream(carpeta / "roto.bmp") << "no es un bmp";
    for (const std::string ruta : {carpeta / "roto.bmp", carpeta / "no_existe.bmp"}) {
        const auto ejemplo = CargarEjemplo(ruta);
        // The exact code is left open, since a broken file and a missing one may differ; the
        // message only has to match whichever code came back.
        EXPECT_NE(ejemplo.codigo, kAnalisisCorrecto) << ruta;
        EXPECT_EQ(ejemplo.analisis, nullptr);
        const Mensaje m = MensajeDeCarga(ejemplo.codigo);
        EXPECT_EQ(m.texto, MensajeAnalisis(ejemplo.codigo));
        EXPECT_EQ(m.icono, IconoMensaje::Stop);
    }
}

}  // namespace
