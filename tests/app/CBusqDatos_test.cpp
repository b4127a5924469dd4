// The search by data on the sample collection, on every backend: the point
// grid's operations, its editor and its cells edited in place, a search with
// generated rows whose values are typed, and one with imported points, each
// ranking its image
// first at 100; the point editing locked while a search runs; the checks
// before a search starts; Enter, Escape, Tab, F1 and resizing.

#include "app/search/CBusqDatos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <fstream>

#include "app/search/CImportar.h"
#include "bench/search/ColeccionSintetica.h"
#include "collection/Imagenes.h"
#include "tests/app/EntornoBusqueda.h"
#include "tests/support/ValorOperacion.h"

namespace {

struct Punto {
    QString curvatura, signo, distancia;
};

class CBusqDatosTest : public BusquedaTest {
protected:
    std::unique_ptr<CBusqDatos> Dialogo() {
        auto d = std::make_unique<CBusqDatos>(Bd(), opciones_, frente_, nullptr);
        d->show();
        return d;
    }
    CRejilla& Rejilla(const CBusqDatos& d) { return *Hijo<CRejilla>(d, "rejillaPuntos"); }
    // Selects a row as the user does, so that the editor follows.
    void Elegir(const CBusqDatos& d, int fila) { Rejilla(d).Tabla().setCurrentCell(fila - 1, 0); }
    // "&Generar" n empty rows and types each point through the editor; an
    // empty sign is left unchosen.
    void Teclear(const CBusqDatos& d, const std::vector<Punto>& puntos) {
        Escribir(d, "numPuntos", "0");
        Pulsar(d, "generar");
        Escribir(d, "numPuntos", QString::number(puntos.size()));
        Pulsar(d, "generar");
        for (int i = 0; i < static_cast<int>(puntos.size()); ++i) {
            Elegir(d, i + 1);
            Escribir(d, "curvatura", puntos[i].curvatura);
            Escribir(d, "distancia", puntos[i].distancia);
            auto* signo = Hijo<QComboBox>(d, "signo");
            if (!puntos[i].signo.isEmpty())
                signo->setCurrentIndex(signo->findText(puntos[i].signo));
        }
    }
    std::vector<Punto> PuntosDe(const std::string& fichero) {
        std::vector<Punto> puntos;
        for (const auto& p : Valor(PuntosDeImagen(Bd(), Ejemplo(fichero))))
            puntos.push_back({QString::number(p.curvatura), p.signo == 0 ? "+" : "-",
                              QString::number(p.distancia)});
        return puntos;
    }
    // The stored points of a sample as the grid's rows "orden curvatura signo
    // distancia", the distance in contour samples when `reales`.
    QStringList FilasDe(const std::string& fichero, bool reales = false) {
        QStringList filas;
        for (const auto& p : Valor(PuntosDeImagen(Bd(), Ejemplo(fichero))))
            filas << QStringList{QString::number(p.orden), QString::number(p.curvatura),
                                 p.signo == 0 ? "+" : "-",
                                 QString::number(reales ? p.distanciaReal : p.distancia)}
                         .join(' ');
        return filas;
    }
    // Row texts "orden curvatura signo distancia".
    QStringList Filas(const CBusqDatos& d) {
        QStringList filas;
        auto& r = Rejilla(d);
        for (int f = 1; f < r.Filas(); ++f)
            filas << QStringList{r.Texto(f, 0), r.Texto(f, 1), r.Texto(f, 2), r.Texto(f, 3)}.join(
                ' ');
        return filas;
    }
};

TEST_P(CBusqDatosTest, AbreConUnPuntoVacioYSusValoresIniciales) {
    auto d = Dialogo();
    EXPECT_EQ(d->windowTitle(), "Búsqueda por datos");
    EXPECT_EQ(Hijo<QComboBox>(*d, "grupo")->currentText(), "Ejemplos");
    EXPECT_EQ(Edicion(*d, "numPuntos")->text(), "1");
    EXPECT_EQ(Filas(*d), QStringList{"1   "});
    EXPECT_EQ(Edicion(*d, "orden")->text(), "1");
    EXPECT_EQ(Rejilla(*d).Texto(0, 3), "Distancia");
    EXPECT_TRUE(Hijo<QCheckBox>(*d, "conMejora")->isChecked());
    EXPECT_EQ(Boton(*d), "Buscar");
    Pulsar(*d, "todos");
    EXPECT_FALSE(Hijo<QComboBox>(*d, "grupo")->isEnabled());
    Pulsar(*d, "ayuda");
    EXPECT_EQ(frente_.temas, QStringList{"busqdatos.htm"});
}

TEST_P(CBusqDatosTest, OperacionesDeLaRejillaDePuntos) {
    auto d = Dialogo();
    Teclear(*d, {{"10", "+", "20"}, {"30", "-", "40"}, {"50", "+", "60"}, {"70", "-", "80"}});
    EXPECT_EQ(Filas(*d), (QStringList{"1 10 + 20", "2 30 - 40", "3 50 + 60", "4 70 - 80"}));

    Elegir(*d, 2);
    Pulsar(*d, "eliminar");
    EXPECT_EQ(Filas(*d), (QStringList{"1 10 + 20", "2 50 + 60", "3 70 - 80"}));
    EXPECT_EQ(Edicion(*d, "numPuntos")->text(), "3");

    Elegir(*d, 1);
    Pulsar(*d, "subir");  // nothing above row 1
    Elegir(*d, 3);
    Pulsar(*d, "bajar");  // nothing below the last row
    Pulsar(*d, "subir");
    EXPECT_EQ(Filas(*d), (QStringList{"1 10 + 20", "2 70 - 80", "3 50 + 60"}));
    // The editor follows the moved point.
    EXPECT_EQ(Edicion(*d, "orden")->text(), "2");
    Escribir(*d, "curvatura", "71");
    EXPECT_EQ(Rejilla(*d).Texto(2, 1), "71");

    Escribir(*d, "numPuntos", "5");
    Pulsar(*d, "generar");
    EXPECT_EQ(Filas(*d), (QStringList{"1 10 + 20", "2 71 - 80", "3 50 + 60", "4   ", "5   "}));
    Escribir(*d, "numPuntos", "2");
    Pulsar(*d, "generar");
    EXPECT_EQ(Filas(*d), (QStringList{"1 10 + 20", "2 71 - 80"}));

    Escribir(*d, "numPuntos", "0");
    Pulsar(*d, "generar");
    EXPECT_TRUE(Filas(*d).isEmpty());
    EXPECT_EQ(Edicion(*d, "orden")->text(), "");
    for (const char* nombre : {"eliminar", "buscar", "curvatura", "distancia", "signo"})
        EXPECT_FALSE(Hijo<QWidget>(*d, nombre)->isEnabled()) << nombre;
    Escribir(*d, "curvatura", "5");  // no point selected: written nowhere
    EXPECT_TRUE(Filas(*d).isEmpty());
}

TEST_P(CBusqDatosTest, PuntosGeneradosYTecleadosEncuentranSuImagen) {
    auto d = Dialogo();
    Teclear(*d, PuntosDe("estrella_02.bmp"));
    Pulsar(*d, "buscar");
    EXPECT_EQ(Boton(*d), "Cancelar");
    for (const char* nombre : {"eliminar", "generar", "importar", "curvatura", "distancia", "signo",
                               "subir", "bajar", "umbral", "ordenNombre"})
        EXPECT_FALSE(Hijo<QWidget>(*d, nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(Hijo<QWidget>(*d, "grupo")->isEnabled());
    EsperarFin(*d);
    ASSERT_FALSE(Columna(*d, 0).isEmpty());
    EXPECT_EQ(Columna(*d, 0).front(), "estrella_02.bmp");
    EXPECT_EQ(Columna(*d, 2).front(), "100");
    EXPECT_TRUE(frente_.mensajes.empty());
    for (const char* nombre : {"eliminar", "generar", "importar", "subir", "umbral"})
        EXPECT_TRUE(Hijo<QWidget>(*d, nombre)->isEnabled()) << nombre;
    ComprobarLimpieza(*d);
}

// "&Importar" on its own modal dialog: all the points of the first image,
// dragged from the first row to the last, go in front of the empty row 1,
// which is then deleted.
TEST_P(CBusqDatosTest, PuntosImportadosEncuentranSuImagen) {
    auto d = Dialogo();
    Hijo<QCheckBox>(*d, "comoPatron")->setChecked(true);
    QTimer::singleShot(0, d.get(), [] {
        auto* importar = qobject_cast<CImportar*>(QApplication::activeModalWidget());
        ASSERT_NE(importar, nullptr);
        auto& puntos = *Hijo<CRejilla>(*importar, "listaPuntos");
        auto& tabla = puntos.Tabla();
        const auto centro = [&](int fila) {
            return tabla.visualRect(tabla.model()->index(fila, 0)).center();
        };
        QTest::mousePress(tabla.viewport(), Qt::LeftButton, {}, centro(0));
        QTest::mouseMove(tabla.viewport(), centro(tabla.rowCount() - 1));
        QTest::mouseRelease(tabla.viewport(), Qt::LeftButton, {}, centro(tabla.rowCount() - 1));
        Pulsar(*importar, "aceptar");
    });
    Pulsar(*d, "importar");
    const auto esperados = PuntosDe("cruz_01.bmp");
    const int n = static_cast<int>(esperados.size());
    ASSERT_EQ(Rejilla(*d).Filas(), n + 2);
    EXPECT_EQ(Rejilla(*d).Texto(n + 1, 0), QString::number(n + 1));
    EXPECT_FALSE(Hijo<QCheckBox>(*d, "comoPatron")->isChecked());
    Elegir(*d, n + 1);
    Pulsar(*d, "eliminar");
    EXPECT_EQ(Edicion(*d, "numPuntos")->text(), QString::number(n));
    EXPECT_EQ(Rejilla(*d).Texto(n, 3), esperados.back().distancia);

    Pulsar(*d, "buscar");
    EsperarFin(*d);
    ASSERT_FALSE(Columna(*d, 0).isEmpty());
    EXPECT_EQ(Columna(*d, 0).front(), "cruz_01.bmp");
    EXPECT_EQ(Columna(*d, 2).front(), "100");
    ComprobarLimpieza(*d);
}

// A picture file dropped on the dialog gives the grid its points, analysed as
// the group analysed its images: those stored for it, which find it at 100
// (in contour samples for a pattern search). Points in the grid are replaced
// only after a question; a folder or two files are refused, and a picture
// that cannot be read gives its stop message and changes nothing.
TEST_P(CBusqDatosTest, SoltarUnaImagenDaSusPuntos) {
    auto d = Dialogo();
    const auto ruta = [&](const char* fichero) { return QString::fromStdString(Ejemplo(fichero)); };
    EXPECT_FALSE(Soltar(*d, {QString::fromStdString(Carpeta() / "ejemplos")}));
    EXPECT_FALSE(Soltar(*d, {ruta("cruz_02.bmp"), ruta("cruz_01.bmp")}));
    ASSERT_TRUE(Soltar(*d, {ruta("cruz_02.bmp")}));
    EXPECT_TRUE(frente_.mensajes.empty());  // one empty row: nothing to lose
    EXPECT_EQ(Filas(*d), FilasDe("cruz_02.bmp"));
    EXPECT_EQ(Edicion(*d, "orden")->text(), "1");
    EXPECT_EQ(Edicion(*d, "numPuntos")->text(), QString::number(FilasDe("cruz_02.bmp").size()));
    Pulsar(*d, "buscar");
    EsperarFin(*d);
    ASSERT_FALSE(Columna(*d, 0).isEmpty());
    EXPECT_EQ(Columna(*d, 0).front(), "cruz_02.bmp");
    EXPECT_EQ(Columna(*d, 2).front(), "100");

    frente_.respuesta = RespuestaMensaje::No;
    ASSERT_TRUE(Soltar(*d, {ruta("triangulo_01.bmp")}));
    ASSERT_EQ(frente_.mensajes.size(), 1u);
    EXPECT_EQ(frente_.mensajes[0].botones, BotonesMensaje::SiNo);
    EXPECT_TRUE(frente_.mensajes[0].noPorDefecto);
    EXPECT_EQ(Filas(*d), FilasDe("cruz_02.bmp"));
    frente_.respuesta = RespuestaMensaje::Si;
    Hijo<QCheckBox>(*d, "comoPatron")->setChecked(true);
    ASSERT_TRUE(Soltar(*d, {ruta("triangulo_01.bmp")}));
    EXPECT_EQ(Filas(*d), FilasDe("triangulo_01.bmp", true));

    const auto roto = Carpeta() / "roto.png";
    std::ofstream(roto) << "no es una imagen";
    frente_.mensajes.clear();
    ASSERT_TRUE(Soltar(*d, {QString::fromStdString(roto)}));
    ASSERT_EQ(frente_.mensajes.size(), 1u);
    EXPECT_EQ(frente_.mensajes[0].icono, IconoMensaje::Stop);
    EXPECT_EQ(Filas(*d), FilasDe("triangulo_01.bmp", true));
}

// Before a search starts, every point is checked as the search would check
// it, in row order: the first refused value is named with its point and
// range (stop icon), its point is selected and its field has the focus, and
// no search runs.
TEST_P(CBusqDatosTest, LosPuntosSeCompruebanAntesDeEmpezar) {
    const auto buenos = PuntosDe("triangulo_01.bmp");
    ASSERT_GE(buenos.size(), 3u);
    const struct {
        int fila;
        Punto punto;
        bool patron;
        const char* mensaje;
        const char* campo;
    } casos[] = {
        {0,
         {"05", "+", "10"},
         false,
         "Punto 1: la curvatura «05» no es válida: se espera un número entero de 0 a 100.",
         "curvatura"},
        {1,
         {"101", "+", "10"},
         false,
         "Punto 2: la curvatura «101» no es válida: se espera un número entero de 0 a 100.",
         "curvatura"},
        {0,
         {"", "+", "10"},
         false,
         "Punto 1: falta la curvatura: se espera un número entero de 0 a 100.",
         "curvatura"},
        {2,
         {"0", "-", "101"},
         false,
         "Punto 3: la distancia «101» no es válida: se espera un número entero de 0 a 100.",
         "distancia"},
        {0,
         {"10", "+", "50001"},
         true,
         "Punto 1: la distancia «50001» no es válida: se espera un número entero de 0 a 50000.",
         "distancia"},
        {1, {"10", "", "20"}, false, "Punto 2: falta el signo: elija «+» o «-».", "signo"},
    };
    auto d = Dialogo();
    for (const auto& c : casos) {
        frente_.mensajes.clear();
        auto puntos = buenos;
        puntos[c.fila] = c.punto;
        Teclear(*d, puntos);
        Hijo<QCheckBox>(*d, "comoPatron")->setChecked(c.patron);
        Pulsar(*d, "buscar");
        EXPECT_EQ(frente_.Textos(), std::vector<std::string>{c.mensaje});
        EXPECT_EQ(frente_.mensajes.back().icono, IconoMensaje::Stop);
        EXPECT_EQ(Boton(*d), "Buscar");  // nothing started
        EXPECT_EQ(Edicion(*d, "orden")->text(), QString::number(c.fila + 1));
        EXPECT_EQ(d->focusWidget(), Hijo<QWidget>(*d, c.campo)) << c.mensaje;
        EXPECT_TRUE(Columna(*d, 0).isEmpty());
    }
}

// Enter in a field or in the grid leaves the dialog open with its points;
// Escape asks first, and No keeps them.
TEST_P(CBusqDatosTest, EnterYEscapeNoPierdenLosPuntos) {
    auto d = Dialogo();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    Teclear(*d, {{"10", "+", "20"}, {"30", "-", "40"}});
    for (const char* campo : {"curvatura", "distancia", "numPuntos"})
        QTest::keyClick(Hijo<QWidget>(*d, campo), Qt::Key_Return);
    QTest::keyClick(&Rejilla(*d).Tabla(), Qt::Key_Enter);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(frente_.mensajes.empty());

    frente_.respuesta = RespuestaMensaje::No;
    QTest::keyClick(&Rejilla(*d).Tabla(), Qt::Key_Escape);
    ASSERT_EQ(frente_.mensajes.size(), 1u);
    EXPECT_EQ(frente_.mensajes[0].botones, BotonesMensaje::SiNo);
    EXPECT_TRUE(frente_.mensajes[0].noPorDefecto);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Filas(*d), (QStringList{"1 10 + 20", "2 30 - 40"}));

    frente_.respuesta = RespuestaMensaje::Si;
    QTest::keyClick(&Rejilla(*d).Tabla(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    // A grid without values closes without a question.
    auto vacio = Dialogo();
    frente_.mensajes.clear();
    vacio->reject();
    EXPECT_FALSE(vacio->isVisible());
    EXPECT_TRUE(frente_.mensajes.empty());
}

// A cell edits in place: "025" goes in as 25; an out-of-range value is not
// written, its message names the point and the range, and the editor opens
// again with what was typed.
TEST_P(CBusqDatosTest, LasCeldasSeEditanEnSuSitioConSuComprobacion) {
    auto d = Dialogo();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    Teclear(*d, {{"", "", ""}, {"", "", ""}});
    auto& tabla = Rejilla(*d).Tabla();
    tabla.setFocus();
    tabla.setCurrentCell(1, 1);
    QTest::keyClicks(&tabla, "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The view commits once the key has been handled.
    QTRY_COMPARE(Rejilla(*d).Texto(2, 1), QString("7"));
    EXPECT_EQ(Edicion(*d, "curvatura")->text(), "7");  // the editor follows

    tabla.setCurrentCell(1, 3);
    QTest::keyClicks(&tabla, "250");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(frente_.mensajes.size(), 1u);
    EXPECT_EQ(frente_.mensajes[0].texto,
              "Punto 2: la distancia «250» no es válida: se espera un número entero de 0 a 100.");
    EXPECT_EQ(Rejilla(*d).Texto(2, 3), "");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "250");
    editor->setText("025");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(Rejilla(*d).Texto(2, 3), QString("25"));
    EXPECT_TRUE(d->isVisible());
}

// A value left in a field is checked when the field is left.
TEST_P(CBusqDatosTest, UnCampoSeCompruebaAlDejarlo) {
    auto d = Dialogo();
    Teclear(*d, {{"", "+", ""}});
    auto* curvatura = Edicion(*d, "curvatura");
    curvatura->setText("120");
    emit curvatura->editingFinished();
    EXPECT_EQ(
        frente_.Textos(),
        std::vector<std::string>{
            "Punto 1: la curvatura «120» no es válida: se espera un número entero de 0 a 100."});
    curvatura->setText("007");
    emit curvatura->editingFinished();
    EXPECT_EQ(curvatura->text(), "7");
    EXPECT_EQ(Rejilla(*d).Texto(1, 1), "7");
    EXPECT_EQ(frente_.mensajes.size(), 1u);
}

// Tab leaves the grid in one step; the arrows move inside it.
TEST_P(CBusqDatosTest, TabSaleDeLaRejilla) {
    auto d = Dialogo();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    Teclear(*d, {{"1", "+", "2"}, {"3", "+", "4"}, {"5", "+", "6"}});
    auto& tabla = Rejilla(*d).Tabla();
    tabla.setFocus();
    Elegir(*d, 1);
    QTest::keyClick(&tabla, Qt::Key_Down);
    EXPECT_EQ(Rejilla(*d).Fila(), 2);
    QTest::keyClick(&tabla, Qt::Key_Tab);
    EXPECT_FALSE(tabla.hasFocus());
    EXPECT_EQ(Rejilla(*d).Fila(), 2);
}

// Grown, the grid, the results and the compared image take the room; F1
// opens the dialog's topic.
TEST_P(CBusqDatosTest, AlCrecerCrecenLasListasYF1AbreLaAyuda) {
    auto d = Dialogo();
    d->resize(760, 680);
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    const int rejilla = Rejilla(*d).height();
    const QSize resultados = Hijo<CRejilla>(*d, "listaResultados")->size();
    const QSize comparada = Hijo<QWidget>(*d, "cuadroComparada")->size();
    d->resize(1280, 1000);
    QTRY_VERIFY(Hijo<CRejilla>(*d, "listaResultados")->height() > resultados.height() + 100);
    EXPECT_GT(Rejilla(*d).height(), rejilla);
    EXPECT_GT(Hijo<CRejilla>(*d, "listaResultados")->width(), resultados.width() + 200);
    EXPECT_GT(Hijo<QWidget>(*d, "cuadroComparada")->width(), comparada.width());
    QTest::keyClick(&Rejilla(*d).Tabla(), Qt::Key_F1);
    EXPECT_EQ(frente_.temas, QStringList{"busqdatos.htm"});
}

TRAZALIA_EN_CADA_BACKEND(CBusqDatosTest);

// A large synthetic collection, so that a search is still in its phases when
// the test cancels it.
class CancelarDatosTest : public CBusqDatosTest {
protected:
    CancelarDatosTest() { conEjemplos_ = false; }
};

TEST_P(CancelarDatosTest, CancelarEnMedioDejaLasTablasLimpias) {
    ParametrosColeccion parametros;
    parametros.imagenes = 4000;
    ASSERT_EQ(GenerarColeccion(Bd(), parametros), 0);
    // Slow enough that the cancel comes while it runs.
    opciones_.motor = MotorBusqueda::Sql;
    std::vector<Punto> puntos;
    for (const auto& f : ModeloTipico(parametros, false))
        puntos.push_back({QString::fromStdString(f.curvatura), QString::fromStdString(f.signo),
                          QString::fromStdString(f.distancia)});
    auto d = Dialogo();
    Pulsar(*d, "todos");
    Teclear(*d, puntos);
    Pulsar(*d, "buscar");
    QTRY_VERIFY_WITH_TIMEOUT(Hijo<QProgressBar>(*d, "progreso")->value() > 0, kEsperaMs);
    Pulsar(*d, "buscar");
    EXPECT_FALSE(Hijo<QPushButton>(*d, "buscar")->isEnabled());
    EsperarFin(*d);
    EXPECT_TRUE(Columna(*d, 0).isEmpty());
    EXPECT_EQ(Contar("Resultado"), 0);
    EXPECT_TRUE(frente_.mensajes.empty());
    ComprobarLimpieza(*d);
}

TRAZALIA_EN_CADA_BACKEND(CancelarDatosTest);

}  // namespace
