// The search by image on the sample collection, on every backend: the form
// as it opens, the example's load and its messages, a search that ranks the
// example first at 100 with the controls locked while it runs, the list
// refilled by its controls and shown as thumbnails, an example dropped on the
// dialog, Enter and F1, and a cancel and a close during a search, each ending
// with clean working tables.

#include "app/search/CBusqueda.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>

#include "app/collection/CModificar.h"
#include "app/search/CCuadroImagen.h"
#include "app/search/CMiniaturas.h"
#include "collection/AjustesGrupo.h"
#include "tests/app/EntornoBusqueda.h"

namespace {

class CBusquedaTest : public BusquedaTest {
protected:
    std::unique_ptr<CBusqueda> Dialogo() {
        auto d = std::make_unique<CBusqueda>(Bd(), opciones_, frente_, nullptr);
        d->show();
        return d;
    }
    void Cargar(CBusqueda& d, const std::string& ruta) {
        frente_.ficheroElegido = QString::fromStdString(ruta);
        Pulsar(d, "examinar");
    }
    // Loads the example and searches it through to the end.
    void Buscar(CBusqueda& d, const std::string& ruta) {
        Cargar(d, ruta);
        Pulsar(d, "buscar");
        EsperarFin(d);
    }
    QString Texto(const CBusqueda& d, const char* nombre) { return Edicion(d, nombre)->text(); }
};

TEST_P(CBusquedaTest, AbreConLosValoresInicialesYRefrescaSigma) {
    auto d = Dialogo();
    EXPECT_EQ(d->windowTitle(), "Búsqueda de imágenes");
    auto* grupo = Hijo<QComboBox>(*d, "grupo");
    EXPECT_EQ(grupo->currentText(), "Ejemplos");
    EXPECT_EQ(Texto(*d, "sigma"), "2.00");
    EXPECT_EQ(Texto(*d, "imagen"), "");
    EXPECT_EQ(Texto(*d, "umbral"), "0");
    EXPECT_EQ(Texto(*d, "primeros"), "20");
    EXPECT_EQ(Boton(*d), "Buscar");
    EXPECT_TRUE(Hijo<QProgressBar>(*d, "progreso")->isHidden());
    EXPECT_TRUE(Hijo<QRadioButton>(*d, "ordenParecido")->isChecked());
    EXPECT_TRUE(Hijo<QRadioButton>(*d, "descendente")->isChecked());
    EXPECT_FALSE(Hijo<QCheckBox>(*d, "comoPatron")->isChecked());
    EXPECT_TRUE(Columna(*d, 0).isEmpty());

    Pulsar(*d, "todos");
    EXPECT_FALSE(grupo->isEnabled());
    EXPECT_EQ(Texto(*d, "sigma"), "3.00");
    Pulsar(*d, "todos");
    EXPECT_TRUE(grupo->isEnabled());
    EXPECT_EQ(Texto(*d, "sigma"), "2.00");

    Pulsar(*d, "ayuda");
    EXPECT_EQ(frente_.temas, QStringList{"busqimag.htm"});
}

TEST_P(CBusquedaTest, RotacionYMejoraSeExcluyen) {
    auto d = Dialogo();
    auto* rotacion = Hijo<QCheckBox>(*d, "conRotacion");
    auto* mejora = Hijo<QCheckBox>(*d, "conMejora");
    EXPECT_TRUE(mejora->isChecked());
    Pulsar(*d, "conRotacion");
    EXPECT_TRUE(rotacion->isChecked());
    EXPECT_FALSE(mejora->isChecked());
    Pulsar(*d, "conMejora");
    EXPECT_FALSE(rotacion->isChecked());
    Pulsar(*d, "conMejora");
    EXPECT_FALSE(rotacion->isChecked() || mejora->isChecked());
}

// A file that cannot be opened or read empties the form at once; a picture
// without a homogeneous background fails only when searched. Each message
// comes once, with the stop icon, in this order.
TEST_P(CBusquedaTest, MensajesDeCargaYDeAnalisisEnOrden) {
    QFile corrupto(QString::fromStdString(Carpeta() / "corrupto.bmp"));
    ASSERT_TRUE(corrupto.open(QIODevice::WriteOnly));
    corrupto.write("BM no es un mapa de bits");
    corrupto.close();
    DibujarDegradado(Carpeta() / "degradado.bmp");

    auto d = Dialogo();
    Pulsar(*d, "buscar");  // no example: nothing starts, nothing is said
    EXPECT_EQ(Boton(*d), "Buscar");
    Cargar(*d, Ejemplo("cruz_01.bmp"));
    EXPECT_EQ(Texto(*d, "anchura"), "256");
    Escribir(*d, "sigma", "4.5");
    Cargar(*d, Carpeta() / "no_existe.bmp");
    EXPECT_EQ(Texto(*d, "imagen"), "");
    EXPECT_EQ(Texto(*d, "anchura"), "");
    EXPECT_EQ(Texto(*d, "sigma"), "2.00");
    EXPECT_EQ(Hijo<CCuadroImagen>(*d, "cuadroEjemplo")->Fichero(), "");
    Cargar(*d, Carpeta() / "corrupto.bmp");
    Cargar(*d, Carpeta() / "degradado.bmp");
    EXPECT_EQ(Texto(*d, "anchura"), "64");
    Pulsar(*d, "buscar");
    EsperarFin(*d);

    EXPECT_EQ(frente_.Textos(),
              (std::vector<std::string>{
                  "Error I/O: no se puede abrir el archivo. Utilice imágenes BMP, PNG, JPEG, "
                  "TIFF, GIF o WebP.",
                  "Error I/O: no se puede leer el archivo. No es una imagen BMP, PNG, JPEG, "
                  "TIFF, GIF o WebP legible, o está dañada.",
                  "Imagen no válida: no posee un fondo homogéneo."}));
    for (const auto& m : frente_.mensajes) EXPECT_EQ(m.icono, IconoMensaje::Stop);
    EXPECT_TRUE(Columna(*d, 0).isEmpty());
    ComprobarLimpieza(*d);
}

TEST_P(CBusquedaTest, ElEjemploQuedaPrimeroCon100YSuImagenALaVista) {
    auto d = Dialogo();
    Cargar(*d, Ejemplo("estrella_01.bmp"));
    Pulsar(*d, "buscar");
    // Running: the controls that use the connection or the example are off.
    EXPECT_EQ(Boton(*d), "Cancelar");
    for (const char* nombre :
         {"grupo", "todos", "examinar", "umbral", "primeros", "ordenNombre", "ascendente"})
        EXPECT_FALSE(Hijo<QWidget>(*d, nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(Hijo<QWidget>(*d, "conRotacion")->isEnabled());
    EsperarFin(*d);

    ASSERT_FALSE(Columna(*d, 0).isEmpty()) << ::testing::PrintToString(frente_.Textos());
    EXPECT_EQ(Columna(*d, 0).front(), "estrella_01.bmp");
    EXPECT_EQ(Columna(*d, 1).front(), QString::fromStdString(Carpeta() / "ejemplos"));
    EXPECT_EQ(Columna(*d, 2).front(), "100");
    EXPECT_LE(Columna(*d, 0).size(), 20);
    EXPECT_EQ(Hijo<CRejilla>(*d, "listaResultados")->Fila(), 1);
    auto* comparada = Hijo<CCuadroImagen>(*d, "cuadroComparada");
    EXPECT_EQ(comparada->Fichero(), QString::fromStdString(Ejemplo("estrella_01.bmp")));
    EXPECT_FALSE(comparada->SinVista());
    for (const char* nombre : {"grupo", "todos", "examinar", "umbral"})
        EXPECT_TRUE(Hijo<QWidget>(*d, nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(frente_.mensajes.empty());
    ComprobarLimpieza(*d);
}

// A group that keeps its own analysis settings has its example analysed with
// them, and the dialog says so; over every group, the configuration's. A
// star has twelve corners: with at most three points its analysis fails.
TEST_P(CBusquedaTest, ElEjemploSeAnalizaConLosAjustesDelGrupo) {
    auto d = Dialogo();
    auto* ajustes = Hijo<QLabel>(*d, "ajustesEjemplo");
    EXPECT_EQ(ajustes->text(), "Análisis del ejemplo: ajustes de la configuración");
    ASSERT_FALSE(
        GuardarAjustesGrupo(Bd(), "Ejemplos", AjustesAnalisis{5, 2, 3, 10, 10}).has_value());
    d = Dialogo();
    ajustes = Hijo<QLabel>(*d, "ajustesEjemplo");
    EXPECT_EQ(ajustes->text(), "Análisis del ejemplo: ajustes del grupo");
    EXPECT_NE(ajustes->toolTip().indexOf("máx. 3 puntos"), -1) << ajustes->toolTip().toStdString();
    Buscar(*d, Ejemplo("estrella_01.bmp"));
    EXPECT_EQ(frente_.Textos(), std::vector<std::string>{MensajeAnalisis(7)});
    EXPECT_TRUE(Columna(*d, 0).isEmpty());

    frente_.mensajes.clear();
    Pulsar(*d, "todos");
    EXPECT_EQ(ajustes->text(), "Análisis del ejemplo: ajustes de la configuración");
    Pulsar(*d, "buscar");
    EsperarFin(*d);
    EXPECT_TRUE(frente_.mensajes.empty());  // analysed with the configuration's 25 points
    EXPECT_FALSE(Columna(*d, 0).isEmpty());
    ComprobarLimpieza(*d);
}

// A double-click on a result opens the collection browser at that image, in
// its group, with its points listed.
TEST_P(CBusquedaTest, DobleClicAbreElNavegadorEnLaImagen) {
    auto d = Dialogo();
    Buscar(*d, Ejemplo("estrella_01.bmp"));
    auto& tabla = Hijo<CRejilla>(*d, "listaResultados")->Tabla();
    ASSERT_GT(tabla.rowCount(), 2);
    tabla.setCurrentCell(2, 0);  // list row 3
    const QString esperada = Columna(*d, 0).at(2);
    QString grupo, imagen;
    int puntos = 0;
    QTimer::singleShot(0, [&] {
        auto* navegador = qobject_cast<CModificar*>(QApplication::activeModalWidget());
        ASSERT_NE(navegador, nullptr);
        grupo = Hijo<QComboBox>(*navegador, "grupo")->currentText();
        auto* imagenes = Hijo<CRejilla>(*navegador, "listaImagenes");
        imagen = imagenes->Texto(imagenes->Fila(), 0);
        puntos = Hijo<CRejilla>(*navegador, "listaPuntos")->Filas() - 1;
        navegador->reject();
    });
    emit tabla.cellDoubleClicked(2, 0);
    EXPECT_EQ(grupo, "Ejemplos");
    EXPECT_EQ(imagen, esperada);
    EXPECT_GT(puntos, 2);
}

// Each click or keystroke re-reads Resultado; the cut to N comes after the
// sort, and "Nombre" sorts by the full path.
TEST_P(CBusquedaTest, LaListaSeRellenaConUmbralPrimerosYOrden) {
    auto d = Dialogo();
    Pulsar(*d, "todos");
    Buscar(*d, Ejemplo("flecha_02.bmp"));
    const int total = Contar("Resultado");
    ASSERT_GT(total, 3);
    auto* comparada = Hijo<CCuadroImagen>(*d, "cuadroComparada");

    Escribir(*d, "primeros", "");
    EXPECT_EQ(Columna(*d, 0).size(), total);
    Escribir(*d, "primeros", "3");
    EXPECT_EQ(Columna(*d, 0).size(), 3);
    Escribir(*d, "primeros", "0");
    EXPECT_TRUE(Columna(*d, 0).isEmpty());
    EXPECT_EQ(comparada->Fichero(), "");
    Escribir(*d, "primeros", "");

    QTest::keyClicks(Edicion(*d, "umbral"), "0");  // "00": still every row
    EXPECT_EQ(Columna(*d, 0).size(), total);
    const QString mejor = Columna(*d, 2).front();
    Escribir(*d, "umbral", mejor);
    for (const auto& parecido : Columna(*d, 2)) EXPECT_EQ(parecido, mejor);
    EXPECT_FALSE(comparada->Fichero().isEmpty());
    Escribir(*d, "umbral", "");

    Pulsar(*d, "ascendente");
    auto parecidos = Columna(*d, 2);
    for (int i = 1; i < parecidos.size(); ++i)
        EXPECT_LE(parecidos[i - 1].toInt(), parecidos[i].toInt());
    Pulsar(*d, "ordenNombre");
    QStringList rutas;
    for (int i = 0; i < Columna(*d, 0).size(); ++i)
        rutas << Columna(*d, 1)[i] + "/" + Columna(*d, 0)[i];
    auto ordenadas = rutas;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(rutas, ordenadas);
    Pulsar(*d, "ordenPuntos");
    Pulsar(*d, "descendente");
    const auto puntos = Columna(*d, 3);
    for (int i = 1; i < puntos.size(); ++i) EXPECT_GE(puntos[i - 1].toInt(), puntos[i].toInt());
    EXPECT_EQ(comparada->Fichero(), Columna(*d, 1).front() + "/" + Columna(*d, 0).front());
}

// Cancelled at once, the button greys out and the search ends with an
// empty list and clean tables.
TEST_P(CBusquedaTest, CancelarDejaLaListaVaciaYLasTablasLimpias) {
    // Slow enough that the cancel comes while it runs: the SQL executor
    // writes Resultado only when it completes.
    opciones_.motor = MotorBusqueda::Sql;
    auto d = Dialogo();
    Cargar(*d, Ejemplo("te_03.bmp"));
    Pulsar(*d, "buscar");
    Pulsar(*d, "buscar");
    EXPECT_FALSE(Hijo<QPushButton>(*d, "buscar")->isEnabled());
    EXPECT_EQ(Boton(*d), "Cancelar");
    EsperarFin(*d);
    EXPECT_TRUE(Columna(*d, 0).isEmpty());
    EXPECT_EQ(Hijo<CCuadroImagen>(*d, "cuadroComparada")->Fichero(), "");
    EXPECT_EQ(Contar("Resultado"), 0);
    ComprobarLimpieza(*d);
}

// Closing while the worker runs waits for its clean-up; closing from inside
// the answer to a message the worker waits for does not deadlock.
TEST_P(CBusquedaTest, CerrarDuranteLaBusquedaEsperaSuLimpieza) {
    DibujarDegradado(Carpeta() / "degradado.bmp");
    // Slow enough that the close comes while it runs.
    opciones_.motor = MotorBusqueda::Sql;
    for (const bool enElMensaje : {false, true}) {
        auto d = Dialogo();
        d->show();
        Cargar(*d, enElMensaje ? Carpeta() / "degradado.bmp" : Ejemplo("ele_01.bmp"));
        frente_.alMostrar = [&d] { d->reject(); };
        Pulsar(*d, "buscar");
        if (!enElMensaje) d->close();
        QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), kEsperaMs);
        frente_.alMostrar = nullptr;
        ComprobarLimpieza(*d);
        d.reset();
        EXPECT_EQ(Contar("Resultado"), 0);
    }
}

// The first N results as thumbnails, in the list's order, following its
// threshold; choosing one shows it as the compared image.
TEST_P(CBusquedaTest, LosResultadosEnMiniaturas) {
    auto d = Dialogo();
    Buscar(*d, Ejemplo("estrella_01.bmp"));
    auto* miniaturas = Hijo<CMiniaturas>(*d, "miniaturas");
    const QStringList nombres = Columna(*d, 0);
    ASSERT_EQ(miniaturas->count(), nombres.size());
    for (int i = 0; i < nombres.size(); ++i)
        EXPECT_TRUE(miniaturas->item(i)->text().startsWith(nombres[i] + "\n")) << i;
    EXPECT_TRUE(miniaturas->item(0)->text().endsWith("\n100 %"));
    QTRY_COMPARE(miniaturas->Pendientes(), 0);
    Escribir(*d, "primeros", "3");
    EXPECT_EQ(miniaturas->count(), 3);
    miniaturas->setCurrentRow(2);
    EXPECT_EQ(Hijo<CRejilla>(*d, "listaResultados")->Fila(), 3);
    EXPECT_EQ(Hijo<CCuadroImagen>(*d, "cuadroComparada")->Fichero(),
              Columna(*d, 1)[2] + "/" + Columna(*d, 0)[2]);
    Escribir(*d, "umbral", "101");
    EXPECT_EQ(miniaturas->count(), 0);
}

// A picture file dropped on the dialog is loaded as the example; other drops
// are refused.
TEST_P(CBusquedaTest, SoltarUnaImagenLaCargaComoEjemplo) {
    auto d = Dialogo();
    const QString cruz = QString::fromStdString(Ejemplo("cruz_02.bmp"));
    EXPECT_FALSE(Soltar(*d, {QString::fromStdString(Carpeta() / "ejemplos")}));
    EXPECT_FALSE(Soltar(*d, {cruz, cruz}));
    EXPECT_TRUE(Soltar(*d, {cruz}));
    EXPECT_EQ(Texto(*d, "imagen"), cruz);
    EXPECT_EQ(Hijo<CCuadroImagen>(*d, "cuadroEjemplo")->Fichero(), cruz);
}

// Enter starts nothing and closes nothing; Escape closes; F1 opens the topic.
// Grown, the results and both pictures take the room; the next dialog opens
// with that size and that split between the results and the picture.
TEST_P(CBusquedaTest, AlCrecerCrecenLaListaYLasImagenesYSeRecuerda) {
    auto d = Dialogo();
    d->resize(760, 680);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    const QSize resultados = Tamano(*d, "listaResultados");
    const QSize ejemplo = Tamano(*d, "cuadroEjemplo");
    const QSize comparada = Tamano(*d, "cuadroComparada");
    d->resize(1280, 1000);
    QTRY_VERIFY(Tamano(*d, "listaResultados").height() > resultados.height() + 100);
    EXPECT_GT(Tamano(*d, "listaResultados").width(), resultados.width() + 200);
    EXPECT_GT(Tamano(*d, "cuadroEjemplo").width(), ejemplo.width());
    EXPECT_GT(Tamano(*d, "cuadroComparada").height(), comparada.height() + 100);

    auto* divisor = Hijo<QSplitter>(*d, "divisorResultados");
    divisor->setSizes({900, 380});
    const QList<int> partes = divisor->sizes();
    d->hide();
    auto otro = Dialogo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(otro.get()));
    EXPECT_EQ(otro->size(), QSize(1280, 1000));
    EXPECT_EQ(Hijo<QSplitter>(*otro, "divisorResultados")->sizes(), partes);
}

TEST_P(CBusquedaTest, EnterNoCierraYF1AbreLaAyuda) {
    auto d = Dialogo();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    Cargar(*d, Ejemplo("cruz_02.bmp"));
    for (const char* campo : {"sigma", "umbral", "primeros"})
        QTest::keyClick(Hijo<QWidget>(*d, campo), Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Boton(*d), "Buscar");
    EXPECT_FALSE(Hijo<QPushButton>(*d, "cerrar")->isDefault());
    QTest::keyClick(Hijo<QWidget>(*d, "sigma"), Qt::Key_F1);
    EXPECT_EQ(frente_.temas, QStringList{"busqimag.htm"});
    QTest::keyClick(Hijo<QWidget>(*d, "sigma"), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
}

TRAZALIA_EN_CADA_BACKEND(CBusquedaTest);

}  // namespace
