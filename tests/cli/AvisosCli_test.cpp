// A command's failure on the terminal: its exit status comes from the failure
// value alone, and a failure of the database never leaves its text unsaid.

#include "cli/AvisosCli.h"

#include <gtest/gtest.h>

#include "cli/EstadosSalida.h"

namespace {

// Hand-built failures go to FalloCli and FalloLecturaCli while stderr is captured, so that the
// returned status and the exact text are both compared. A table drives the first function; the
// second test gives the reading variant a database failure and a refusal within one capture, so
// the two texts come out joined in call order.
struct CasoFalloCli {
    const char* nombre;
    FalloOperacion fallo;
    int estado;
    std::string salida;
};

TEST(AvisosCli, FalloCliTomaElEstadoDelValorYNoCallaElDetalle) {
    const std::string bloqueada = "database is locked";
    // The final flag of a database failure picks the status here: false gives kSalidaFallo and
    // leaves "no such column: X" unprinted, while true gives kSalidaBaseDatos and shows the detail
    // once, added after "Detalle: " when the message lacks it.
    const CasoFalloCli casos[] = {
        {"refusal", FalloRechazo(Mensaje{"No existe ese grupo de imágenes."}), kSalidaFallo,
         "No existe ese grupo de imágenes.\n"},
        {"statement refused, database sound",
         {CausaFallo::BaseDeDatos, Mensaje{"No se ha podido."}, "no such column: X", false},
         kSalidaFallo,
         "No se ha podido.\n"},
        {"database failed, message quotes it",
         {CausaFallo::BaseDeDatos, Mensaje{"Ocupada.\nDetalle: " + bloqueada}, bloqueada, true},
         kSalidaBaseDatos,
         "Ocupada.\nDetalle: " + bloqueada + "\n"},
        {"database failed, message does not quote it",
         {CausaFallo::BaseDeDatos, Mensaje{"No se ha podido."}, bloqueada, true},
         kSalidaBaseDatos,
         "No se ha podido.\nDetalle: " + bloqueada + "\n"},
    };
    for (const auto& caso : casos) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(FalloCli(caso.fallo), caso.estado) << caso.nombre;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), caso.salida) << caso.nombre;
    }
}

TEST(AvisosCli, UnaConsultaIlegibleEsDeLaBaseAunqueLaBaseEsteSana) {
    ::testing::internal::CaptureStderr();
    // The flag is false, which FalloCli turns into kSalidaFallo in the table above; a failed read
    // counts as the database's all the same.
    EXPECT_EQ(FalloLecturaCli({CausaFallo::BaseDeDatos, Mensaje{"Error."}, "no such table", false}),
              kSalidaBaseDatos);
    EXPECT_EQ(FalloLecturaCli(FalloRechazo(Mensaje{"No existe esa imagen."})), kSalidaFallo);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error.\nNo existe esa imagen.\n");
}

}  // namespace
