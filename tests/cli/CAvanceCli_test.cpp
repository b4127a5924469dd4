// A search's progress on the command line: one redrawn line on a terminal,
// nothing off one, and messages on lines of their own.

#include "cli/CAvanceCli.h"

#include <gtest/gtest.h>

namespace {

// CAvanceCli is driven directly with its terminal flag off and on, and its stderr output is
// compared down to the carriage return and the escape sequence that clears the line before a
// redraw.
TEST(CAvanceCli, OffATerminalStatusAndProgressPrintNothing) {
    CAvanceCli avance(false);
    ::testing::internal::CaptureStderr();
    avance.Estado("Fase 1: Imágenes mayores e iguales.");
    avance.Progreso(40, true);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(CAvanceCli, OnATerminalDrawsStatusAndBarOnOneLine) {
    CAvanceCli avance(true);
    ::testing::internal::CaptureStderr();
    avance.Estado("Fase 2: Imágenes menores.");
    avance.Progreso(50, true);
    const auto salida = ::testing::internal::GetCapturedStderr();
    // Each redraw starts with \r, so the text from the last one is what stays visible: at 50% the
    // bar has 15 of its 30 cells filled.
    const auto ultima = salida.substr(salida.rfind('\r'));
    EXPECT_EQ(ultima, "\r\x1b[KFase 2: Imágenes menores. [###############...............]  50%");
}

TEST(CAvanceCli, AMessageTakesALineAndTheStatusLineComesBackUnderIt) {
    CAvanceCli avance(true);
    // Drawn before the capture starts, so the compared text holds only what Mensaje writes.
    avance.Estado("Fase 1: Imágenes mayores e iguales.");
    ::testing::internal::CaptureStderr();
    avance.Mensaje("Algún valor de signo no es válido");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\r\x1b[KAlgún valor de signo no es válido\n\r\x1b[KFase 1: Imágenes mayores e "
              "iguales.");
}

}  // namespace
