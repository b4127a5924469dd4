// trazalia-cli demo's help names the views folder the demo really writes to.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "EjecutarOrden.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

namespace fs = std::filesystem;

// Runs demo --help with the user's data folder moved into a scratch folder, and looks in the help
// for the views path beneath it, so a path written fixed into the text would fail.
TEST(ComandoDemo, LaAyudaMuestraLaCarpetaDeVistasQueUsa) {
    const CCarpetaTemporal temporal("demo-cli");
    const fs::path& carpeta = temporal.Ruta();
    // TRAZALIA_CLI must be a string literal, since it is joined to its neighbours at compile time.
    const auto s = prueba::EjecutarOrden("cd '" + carpeta.string() + "' && XDG_DATA_HOME='" +
                                             carpeta.string() + "' TRAZALIA_DEFAULT_DB='" +
                                             (carpeta / "defecto.db").string() +
                                             "' " TRAZALIA_CLI " demo --help </dev/null",
                                         carpeta / "stderr.txt");
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_NE(s.out.find((carpeta / "trazalia" / "Vistas").string()), std::string::npos) << s.out;
}

}  // namespace
