// The command line as a search's front end: what decides the exit status,
// the answers it gives without a user, and the run flag.

#include "cli/CFrenteBusquedaCli.h"

#include <gtest/gtest.h>

#include "analysis/CAnalisis.h"
#include "search/CTablaCandidatos.h"

namespace {

// The front end is built without a search behind it and its callbacks are called by hand, in the
// way a running search would call them. Frente() gives a front with default options, no example
// and the terminal flag off; the tests that need a terminal or an example build their own. What
// the front writes goes to stderr, and what it remembers (error, progress, candidates, run flag)
// is read back through its getters.
CFrenteBusquedaCli Frente() { return CFrenteBusquedaCli(OpcionesBusqueda{}, {}, nullptr, false); }

TEST(CFrenteBusquedaCli, StopAndWarningMessagesAreFailures) {
    const struct {
        IconoMensaje icono;
        bool error;
    } casos[] = {{IconoMensaje::Stop, true},
                 {IconoMensaje::Advertencia, true},
                 {IconoMensaje::Informacion, false},
                 {IconoMensaje::Pregunta, false}};
    for (const auto& caso : casos) {
        // A new front for each case: HuboError() is remembered by the object, so a shared one
        // would still report the Stop message's error when the Informacion case is checked.
        auto frente = Frente();
        ::testing::internal::CaptureStderr();
        frente.MostrarMensaje({"Algún valor de signo no es válido", caso.icono});
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Algún valor de signo no es válido\n");
        EXPECT_EQ(frente.HuboError(), caso.error);
    }
}

TEST(CFrenteBusquedaCli, QuestionsAreAnsweredNo) {
    auto frente = Frente();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(frente.MostrarMensaje({"¿Seguro?", IconoMensaje::Pregunta, BotonesMensaje::SiNo}),
              RespuestaMensaje::No);
    ::testing::internal::GetCapturedStderr();
}

TEST(CFrenteBusquedaCli, OffATerminalStatusAndProgressPrintNothing) {
    auto frente = Frente();
    ::testing::internal::CaptureStderr();
    frente.EstadoBusqueda("Fase 1: Imágenes mayores e iguales.");
    frente.MostrarProgreso(true);
    frente.FijarProgreso(40);
    // The position is kept even though nothing is drawn, so a caller can read back 40 without a
    // terminal.
    EXPECT_EQ(frente.PosicionProgreso(), 40);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(CFrenteBusquedaCli, OnATerminalDrawsStatusAndBarOnOneLine) {
    CFrenteBusquedaCli frente(OpcionesBusqueda{}, {}, nullptr, true);
    ::testing::internal::CaptureStderr();
    frente.EstadoBusqueda("Fase 2: Imágenes menores.");
    frente.MostrarProgreso(true);
    frente.FijarProgreso(50);
    const auto salida = ::testing::internal::GetCapturedStderr();
    // Status, bar and position may each redraw the line; only the text after the last \r is what
    // the user is left with.
    const auto ultima = salida.substr(salida.rfind('\r'));
    EXPECT_EQ(ultima, "\r\x1b[KFase 2: Imágenes menores. [###############...............]  50%");
}

TEST(CFrenteBusquedaCli, KeepsTheCandidateSlotsBeforeTheirRelease) {
    auto frente = Frente();
    // Two slots and only one filled: the copy keeps the empty slot too, with an empty name, so its
    // size is 2 and not 1.
    CTablaCandidatos tabla(2);
    bool nuevo = false;
    tabla.SlotDesdeLlenado("/a.bmp", &nuevo)->Parecido = 80;
    frente.CandidatosAntesDeLiberar(&tabla);
    ASSERT_EQ(frente.Candidatos().size(), 2u);
    EXPECT_EQ(frente.Candidatos()[0].Nombre, "/a.bmp");
    EXPECT_EQ(frente.Candidatos()[1].Nombre, "");
    // A null table empties the copy instead of leaving the previous candidates in place.
    frente.CandidatosAntesDeLiberar(nullptr);
    EXPECT_TRUE(frente.Candidatos().empty());
}

TEST(CFrenteBusquedaCli, TheLoadedExampleIsTheCapturedSnapshot) {
    OpcionesBusqueda opciones;
    opciones.fuente = FuenteModelo::Imagen;
    const auto ejemplo = std::make_shared<const CAnalisis>();
    CFrenteBusquedaCli frente(opciones, {}, ejemplo, false);
    frente.CapturarOpciones();
    // Comparing shared pointers checks identity: the options must hold the very analysis given to
    // the constructor, not an equal copy.
    EXPECT_EQ(frente.Opciones().ejemplo, ejemplo);
    EXPECT_EQ(Frente().Opciones().ejemplo, nullptr);
}

TEST(CFrenteBusquedaCli, RunFlagIsWhatTheWorkerSet) {
    auto frente = Frente();
    EXPECT_FALSE(frente.EnMarcha());
    frente.FijarEnMarcha(true);
    EXPECT_TRUE(frente.EnMarcha());
}

}  // namespace
