/*
 * Builds the collection that the search tests run on and reads a dialog's state through its child
 * widgets, found by object name. A test starts a search, calls EsperarFin, and only then checks
 * the results or the clean-up, because the worker may still be changing the tables and widgets.
 */
#include "tests/app/EntornoBusqueda.h"

#include "db/fsql/ServidorFSQL.h"
#include "session/ColeccionEjemplos.h"

void BusquedaTest::SetUp() {
    ColeccionTest::SetUp();
    // A skip in the base only returns from the base, so this stops before the database is used.
    if (IsSkipped()) return;
    // As the session does when it opens a collection.
    InstalarServidorFSQL(Bd());
    opciones_ = OpcionesPrueba(Carpeta().Ruta().string(), false);
    if (!conEjemplos_) return;
    const auto carga = CargarEjemplos(Bd(), opciones_, Carpeta() / "ejemplos");
    ASSERT_TRUE(carga.fallos.empty()) << carga.fallos.front().mensaje.texto;
}

std::string BusquedaTest::Ejemplo(const std::string& fichero) const {
    return Carpeta() / ("ejemplos/" + fichero);
}

QString BusquedaTest::Boton(const QObject& d) const {
    return Hijo<QPushButton>(d, "buscar")->text().remove('&');
}

// The search by data gives its point editing back last of all.
void BusquedaTest::EsperarFin(const QObject& d) {
    auto* boton = Hijo<QPushButton>(d, "buscar");
    // Looked up without Hijo because a dialog may lack this button; a null one drops its condition
    // from the wait.
    auto* generar = d.findChild<QPushButton*>("generar");
    QTRY_VERIFY_WITH_TIMEOUT(boton->text().remove('&') == "Buscar" && boton->isEnabled() &&
                                 (!generar || generar->isEnabled()),
                             kEsperaMs);
}

void BusquedaTest::ComprobarLimpieza(const QObject& d) {
    EXPECT_EQ(Contar("PuntoCons"), 0);
    EXPECT_EQ(Contar("PuntoM"), 0);
    EXPECT_EQ(Entero("SELECT COUNT(*) AS n FROM Imagen WHERE Penalizacion <> 0", "n"), 0);
    EXPECT_EQ(Boton(d), "Buscar");
    EXPECT_TRUE(Hijo<QPushButton>(d, "buscar")->isEnabled());
    EXPECT_TRUE(Hijo<QProgressBar>(d, "progreso")->isHidden());
    EXPECT_EQ(Hijo<QLabel>(d, "estado")->text(), "");
}

QStringList BusquedaTest::Columna(const QObject& d, int c) {
    QStringList celdas;
    auto* lista = Hijo<CRejilla>(d, "listaResultados");
    // Starts at 1 to leave the header out, so a list with no results gives no cells.
    for (int fila = 1; lista && fila < lista->Filas(); ++fila) celdas << lista->Texto(fila, c);
    return celdas;
}
