// The collection browser on every backend: its controls when it opens, group
// add and delete with their confirmation, registration (one file, several
// behind the progress dialog with its cancel, or files and folders dropped on
// it) and removal refreshing the lists, the view choice, the fitted and
// zoomed pane with its bars, the point marker the pane follows, and the
// keyboard, F1 and resizing.

#include "app/collection/CModificar.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <cmath>
#include <filesystem>
#include <set>

#include "analysis/ResultadoAnalisis.h"
#include "app/collection/CAnadirBD.h"
#include "app/common/CPanelVista.h"
#include "app/common/CRejilla.h"
#include "collection/AjustesGrupo.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "collection/Muestras.h"
#include "tests/app/CFrenteRespuestas.h"
#include "tests/app/Widgets.h"
#include "tests/collection/EntornoColeccion.h"
#include "tests/support/ValorOperacion.h"

namespace {

namespace fs = std::filesystem;

using Pixeles = std::set<std::pair<int, int>>;

// Each test opens the browser on the backend's own database and drives it through its widgets.
// Messages and questions end in frente_, which answers them, and elegidas_ takes the place of the
// file picker. Both are fixture members, so they outlive the dialogs that the tests hold as
// locals.
class ModificarTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the rest
        // would go on with an environment that was not set up.
        if (IsSkipped()) return;
        opciones_ = OpcionesPrueba(Carpeta() / "vistas", true);
        fs::create_directories(opciones_.dirVistas);
    }

    // Shown and active, as the user sees it: laid out, with keys reaching it.
    std::unique_ptr<CModificar> Dialogo() {
        // The picker lambda reads elegidas_ when the dialog calls it, not when the dialog is
        // built, so a test can choose other files for each click.
        auto d = std::make_unique<CModificar>(Bd(), opciones_, frente_, nullptr,
                                              [this](QWidget*) { return elegidas_; });
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
    void Grupo(const std::string& nombre, const char* sigma = "3") {
        // An empty optional means that the group was added. A failed ASSERT here leaves only this
        // helper, and the calling test goes on. The group is added behind the dialog's back, so it
        // gets no analysis settings of its own.
        ASSERT_FALSE(::AnadirGrupo(Bd(), nombre, sigma).has_value());
    }
    std::string Cuadrado(const std::string& nombre, int lado = 40) {
        const auto ruta = Carpeta() / nombre;
        // The measures follow from the side: 40 gives 10, 10 and 20, and 44 gives 11, 11 and 22.
        // The sides used here are multiples of four, so the integer divisions lose nothing.
        DibujarCuadrado(ruta, lado, lado / 4, lado / 4, lado / 2);
        return ruta;
    }
    // Registers the files through the dialog's "Aña&dir".
    void Anadir(CModificar& d, const std::vector<std::string>& rutas) {
        // Without clearing, the files of the previous call would be submitted again and come back
        // as duplicates.
        elegidas_.clear();
        for (const auto& r : rutas) elegidas_ << QString::fromStdString(r);
        Pulsar(d, "anadirImagen");
    }
    // At least one message must have been recorded, since back() on an empty vector is undefined.
    // The reference is good only until the next message, which may move the vector's contents.
    const Mensaje& Ultimo() const { return frente_.mensajes.back(); }

    COpciones opciones_;
    CFrenteRespuestas frente_;
    QStringList elegidas_;
};

CRejilla& Lista(const CModificar& d, const char* nombre) { return *Hijo<CRejilla>(d, nombre); }

// The texts of one column, row 0 (the header) included.
QStringList Columna(const CRejilla& lista, int columna) {
    QStringList textos;
    // Filas() counts the header, so a list without data still yields one entry; the tests compare
    // against {"Imagen"} for that reason.
    for (int fila = 0; fila < lista.Filas(); ++fila) textos << lista.Texto(fila, columna);
    return textos;
}

QStringList Grupos(const CModificar& d) {
    QStringList nombres;
    auto* combo = Hijo<QComboBox>(d, "grupo");
    for (int i = 0; i < combo->count(); ++i) nombres << combo->itemText(i);
    return nombres;
}

QString Sigma(const CModificar& d) { return Edicion(d, "sigma")->text(); }
bool Activo(const CModificar& d, const char* boton) { return Hijo<QWidget>(d, boton)->isEnabled(); }
CPanelVista& Panel(const CModificar& d) { return *Hijo<CPanelVista>(d, "panelVista"); }
QImage Pantalla(const CModificar& d) {
    // The pane is rendered into an image, so a test can read the drawn colours pixel by pixel; the
    // fixed format gives plain RGB values.
    return Panel(d).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The user selects a row, as a click would.
void Seleccionar(CRejilla& lista, int fila) { lista.Tabla().setCurrentCell(fila - 1, 0); }
void Vista(const CModificar& d, const char* opcion) {
    QTest::mouseClick(Hijo<QRadioButton>(d, opcion), Qt::LeftButton);
}

// Answers the add-group dialog from inside its own event loop.
void AnadirGrupoConDialogo(CModificar& d, const QString& nombre, const QString& sigma,
                           bool aceptar) {
    // The call is queued before the click because Pulsar does not return until the add dialog
    // closes; the queued lambda runs inside that dialog's event loop. The texts are captured by
    // value, and d by reference, which holds because the click below keeps this function alive.
    QMetaObject::invokeMethod(
        &d,
        [&d, nombre, sigma, aceptar] {
            auto* anadir = d.findChild<CAnadirBD*>();
            Escribir(*anadir, "nombreGrupo", nombre);
            Escribir(*anadir, "sigma", sigma);
            Pulsar(*anadir, aceptar ? "aceptar" : "cancelar");
            // A refused group can leave the dialog open after "aceptar". Rejecting it ends its
            // event loop, without which the click on "anadirGrupo" would never return.
            if (anadir->isVisible()) anadir->reject();
        },
        Qt::QueuedConnection);
    Pulsar(d, "anadirGrupo");
}

TEST_P(ModificarTest, AbreSinGruposConSusControles) {
    auto d = Dialogo();
    EXPECT_EQ(d->windowTitle(), "Modificar la Base de Datos");
    QStringList etiquetas;
    // The mnemonic marks are removed from a copy of each text, so the check does not depend on
    // which letter is underlined.
    for (auto* etiqueta : d->findChildren<QLabel*>()) etiquetas << etiqueta->text().remove('&');
    for (const char* texto : {"Nombre Grupo de Imágenes: ", "Sigma:", "Imágenes:", "Puntos:"})
        EXPECT_TRUE(etiquetas.contains(texto)) << texto;
    // With no group, the buttons that need a group or an image are disabled, while adding a group,
    // the view choices, closing and help stay available.
    const struct {
        const char* nombre;
        const char* texto;
        bool activo;
    } botones[] = {{"anadirGrupo", "&Añadir", true},
                   {"eliminarGrupo", "&Eliminar", false},
                   {"reanalizarGrupo", "&Reanalizar...", false},
                   {"anadirImagen", "Aña&dir", false},
                   {"eliminarImagen", "E&liminar", false},
                   {"vistaNormal", "Normal", true},
                   {"vistaContraste", "Contraste", true},
                   {"vistaUmbralizada", "Umbraliz.", true},
                   {"vistaContorno", "Contorno", true},
                   {"vistaGrafica", "Gráfica", true},
                   {"cerrar", "&Cerrar", true},
                   {"ayuda", "A&yuda", true}};
    for (const auto& b : botones) {
        EXPECT_EQ(Hijo<QAbstractButton>(*d, b.nombre)->text(), b.texto);
        EXPECT_EQ(Activo(*d, b.nombre), b.activo) << b.nombre;
    }
    EXPECT_TRUE(Hijo<QRadioButton>(*d, "vistaNormal")->isChecked());
    EXPECT_TRUE(Grupos(*d).isEmpty());
    EXPECT_EQ(Sigma(*d), "");
    EXPECT_TRUE(Edicion(*d, "sigma")->isReadOnly());

    auto& imagenes = Lista(*d, "listaImagenes");
    auto& puntos = Lista(*d, "listaPuntos");
    // No empty row after the data rows.
    EXPECT_EQ(Columna(imagenes, 0), (QStringList{"Imagen"}));
    EXPECT_EQ(imagenes.Texto(0, 1), "En la carpeta...");
    EXPECT_EQ(imagenes.Texto(0, 3), "Longitud");
    EXPECT_GE(imagenes.Tabla().columnWidth(3), 47);  // 700 twips, or its header's width
    EXPECT_EQ(Columna(puntos, 3), (QStringList{"Dist. sigte."}));

    EXPECT_TRUE(Panel(*d).SinVista());
    EXPECT_GE(Panel(*d).width(), 200);
    EXPECT_GE(Panel(*d).height(), 152);
    for (const char* nombre : {"barraHorizontal", "barraVertical"})
        EXPECT_FALSE(Hijo<QScrollBar>(*d, nombre)->isEnabled());  // nothing larger than the pane
    Pulsar(*d, "ayuda");
    // The key goes to a list, not to the dialog, so the topic arriving twice shows that F1 works
    // from a child widget as the help button does.
    QTest::keyClick(&Lista(*d, "listaImagenes").Tabla(), Qt::Key_F1);
    EXPECT_EQ(frente_.temas, (QStringList{"modificar_bd.htm", "modificar_bd.htm"}));
    // Nothing is typed here to lose: Escape closes, as Enter does on "&Cerrar".
    QTest::keyClick(&Lista(*d, "listaImagenes").Tabla(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
}

// Maximized or dragged larger, the lists and the view pane take the room.
TEST_P(ModificarTest, AlCrecerCrecenLasListasYLaVista) {
    auto d = Dialogo();
    d->resize(820, 560);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    const QSize imagenes = Lista(*d, "listaImagenes").size();
    const QSize puntos = Lista(*d, "listaPuntos").size();
    const QSize panel = Panel(*d).size();
    d->resize(1280, 1000);
    // The new sizes arrive through the event loop, so this polls until the layout has settled, and
    // the checks below read it once. The window grows by 440 pixels in height, and the image list
    // must take more than 300 of them.
    QTRY_VERIFY(Lista(*d, "listaImagenes").height() > imagenes.height() + 300);
    EXPECT_GT(Lista(*d, "listaImagenes").width(), imagenes.width() + 100);
    EXPECT_GT(Lista(*d, "listaPuntos").height(), puntos.height());
    EXPECT_GT(Panel(*d).width(), panel.width() + 150);
    EXPECT_GT(Panel(*d).height(), panel.height());
}

// Tab leaves a list in one press, whatever its rows; the arrows move inside it.
TEST_P(ModificarTest, TabSaleDeLaListaDeUnaVez) {
    Grupo("G");
    auto d = Dialogo();
    Anadir(*d, {Cuadrado("a.bmp"), Cuadrado("b.bmp"), Cuadrado("c.bmp")});
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto& lista = Lista(*d, "listaImagenes");
    lista.Tabla().setFocus();
    Seleccionar(lista, 1);
    QTest::keyClick(&lista.Tabla(), Qt::Key_Down);
    EXPECT_EQ(lista.Fila(), 2);
    // By default a Qt table uses Tab to move between cells. The focus must leave the table here,
    // and the row must still be 2, so the key was not spent on moving inside the list.
    QTest::keyClick(&lista.Tabla(), Qt::Key_Tab);
    EXPECT_FALSE(lista.Tabla().hasFocus());
    EXPECT_EQ(lista.Fila(), 2);
}

// Without a connection the browser opens empty, with nothing to act on.
TEST_P(ModificarTest, SinConexionAbreVacio) {
    Grupo("A");
    // The group exists before the connection is closed, so the empty browser comes from the
    // missing connection and not from an empty collection.
    Bd().Close();
    auto d = Dialogo();
    EXPECT_TRUE(Grupos(*d).isEmpty());
    EXPECT_EQ(Lista(*d, "listaImagenes").Filas(), 1);
    EXPECT_FALSE(Activo(*d, "anadirImagen"));
    EXPECT_TRUE(Panel(*d).SinVista());
}

TEST_P(ModificarTest, GruposAnadidosYEliminadosConConfirmacion) {
    Grupo("A");
    auto d = Dialogo();
    EXPECT_EQ(Grupos(*d), QStringList{"A"});
    EXPECT_EQ(Sigma(*d), "3.00");

    auto* ajustes = Hijo<QLabel>(*d, "ajustesGrupo");
    // "A" was stored without settings of its own, so the label refers to the configuration. "B",
    // added through the dialog, stores a copy of the values and the label spells them out.
    EXPECT_EQ(ajustes->text(), "Análisis: ajustes de la configuración");

    // A group added in the dialog keeps the analysis settings it showed: the
    // configuration's, as the user left them.
    AnadirGrupoConDialogo(*d, "B", "2.456", true);
    EXPECT_EQ(Grupos(*d), (QStringList{"A", "B"}));
    EXPECT_EQ(Hijo<QComboBox>(*d, "grupo")->currentText(), "B");
    // The sigma is shown with two decimals: "2.456" typed in the dialog comes back as 2.46.
    EXPECT_EQ(Sigma(*d), "2.46");
    EXPECT_EQ(Valor(LeerAjustesGrupo(Bd(), "B")).propios, AjustesDe(opciones_));
    EXPECT_EQ(ajustes->text(),
              "Análisis: umbrales 10/10, máx. 25 puntos, margen umbraliz. 5, 2 vecinos");
    Hijo<QComboBox>(*d, "grupo")->setCurrentIndex(0);
    EXPECT_EQ(Sigma(*d), "3.00");
    EXPECT_EQ(ajustes->text(), "Análisis: ajustes de la configuración");
    // "B" is selected again before the refused and the cancelled additions. The question asked
    // later names "B", which shows that neither of them moved the selection.
    Hijo<QComboBox>(*d, "grupo")->setCurrentIndex(1);
    // The name is taken, so the addition is refused with a message, and the sigma of 5 must not
    // reach the stored group: it is read back as 3.0 below.
    AnadirGrupoConDialogo(*d, "A", "5", true);
    EXPECT_EQ(frente_.Textos(), std::vector<std::string>{kMsgGrupoRechazado});
    AnadirGrupoConDialogo(*d, "C", "5", false);
    EXPECT_EQ(Grupos(*d), (QStringList{"A", "B"}));
    EXPECT_EQ(Valor(LeerSigma(Bd(), "A")), 3.0);

    // Answering No must leave both groups stored; the question names the group it would delete and
    // has No as its default button.
    frente_.respuesta = RespuestaMensaje::No;
    Pulsar(*d, "eliminarGrupo");
    EXPECT_EQ(Ultimo().texto, std::string(kMsgConfirmarEliminarGrupo) + "\n\nGrupo: «B»");
    EXPECT_EQ(Ultimo().icono, IconoMensaje::Informacion);
    EXPECT_TRUE(Ultimo().noPorDefecto);
    EXPECT_EQ(Valor(ListarGrupos(Bd())).size(), 2u);

    frente_.respuesta = RespuestaMensaje::Si;
    Pulsar(*d, "eliminarGrupo");  // B, the selected one
    // Deleting the selected group moves the selection to the one left, with its sigma, so the next
    // click deletes "A". After that there is nothing to select, and the sigma, the list and the
    // buttons go back to their state without groups.
    EXPECT_EQ(Grupos(*d), QStringList{"A"});
    EXPECT_EQ(Sigma(*d), "3.00");
    Pulsar(*d, "eliminarGrupo");
    EXPECT_TRUE(Grupos(*d).isEmpty());
    EXPECT_TRUE(Valor(ListarGrupos(Bd())).empty());
    EXPECT_EQ(Sigma(*d), "");
    EXPECT_EQ(Lista(*d, "listaImagenes").Filas(), 1);
    for (const char* boton : {"eliminarGrupo", "anadirImagen", "eliminarImagen"})
        EXPECT_FALSE(Activo(*d, boton)) << boton;
    EXPECT_EQ(frente_.mensajes.size(), 4u);  // the refusal and three questions
}

TEST_P(ModificarTest, RegistrarYEliminarRefrescanLasListas) {
    Grupo("G");
    auto d = Dialogo();
    const auto ruta = Cuadrado("cuadrado.bmp");
    Anadir(*d, {ruta});
    EXPECT_EQ(Ultimo().texto, kMsgImagenAnadida);
    EXPECT_EQ(Ultimo().icono, IconoMensaje::Informacion);
    auto& imagenes = Lista(*d, "listaImagenes");
    EXPECT_EQ(Columna(imagenes, 0), (QStringList{"Imagen", "cuadrado.bmp"}));
    // item() uses the table's own rows, so its row 0 is the cell that Texto calls row 1. The cell
    // shows only the folder; the tooltip holds the full path.
    EXPECT_EQ(imagenes.Tabla().item(0, 1)->toolTip(), QString::fromStdString(ruta));
    EXPECT_EQ(imagenes.Texto(1, 1), QString::fromStdString(Carpeta().Ruta().string()));
    // The expected points come from the database instead of a fixed number, so the lists are
    // compared with what was stored.
    const auto puntos = Valor(PuntosDeImagen(Bd(), ruta));
    EXPECT_EQ(imagenes.Texto(1, 2), QString::number(puntos.size()));
    auto& lista = Lista(*d, "listaPuntos");
    ASSERT_EQ(lista.Filas(), static_cast<int>(puntos.size()) + 1);
    // Grid rows start at 1 and the vector at 0, so row 1 shows puntos[0]. A signo of 0 is shown as
    // "+", and other values as "-".
    for (int fila = 1; fila <= static_cast<int>(puntos.size()); ++fila) {
        EXPECT_EQ(lista.Texto(fila, 0), QString::number(fila));
        EXPECT_EQ(lista.Texto(fila, 2), puntos[fila - 1].signo == 0 ? "+" : "-");
    }
    EXPECT_TRUE(Activo(*d, "eliminarImagen"));

    const auto degradado = Carpeta() / "degradado.bmp";
    DibujarDegradado(degradado);
    // Three ways to be refused: already registered, no even background, and a file that can't be
    // opened. Each has its own text and icon, and each must leave the list at two rows, the header
    // and the square.
    const struct {
        std::string ruta;
        std::string mensaje;
        IconoMensaje icono;
    } rechazos[] = {
        {ruta, kMsgImagenDuplicada, IconoMensaje::Ninguno},
        {degradado, MensajeAnalisis(kSinFondoHomogeneo), IconoMensaje::Stop},
        {Carpeta() / "no_existe.bmp", MensajeAnalisis(kFicheroNoSeAbre), IconoMensaje::Stop}};
    for (const auto& r : rechazos) {
        Anadir(*d, {r.ruta});
        EXPECT_EQ(Ultimo().texto, r.mensaje);
        EXPECT_EQ(Ultimo().icono, r.icono);
        EXPECT_EQ(imagenes.Filas(), 2);
    }

    // A regular hexagon's curvature is almost constant: refused, with what to try.
    const auto hexagono = Carpeta() / "hexagono.bmp";
    std::vector<std::uint8_t> pixeles(256 * 256, 200);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The centre, 127.5, falls between two pixels, so the figure is symmetric. With a
            // radius of 90, the first condition cuts the top and bottom at about 77.9 from the
            // centre and the second cuts the slanted sides. Near the middle dx reaches 89.5,
            // columns 38 to 217; at dy 77.5 it reaches only 44.5.
            const double dx = std::abs(x - 127.5), dy = std::abs(y - 127.5);
            if (dy <= 90 * std::sqrt(3.0) / 2 && std::sqrt(3.0) * dx + dy <= 90 * std::sqrt(3.0))
                pixeles[y * 256 + x] = 40;
        }
    ASSERT_TRUE(EscribirBmpGris(hexagono, 256, 256, pixeles));
    Anadir(*d, {hexagono});
    EXPECT_EQ(Ultimo().icono, IconoMensaje::Stop);
    // Only the advice is searched for, so the words before it can change without breaking the
    // test.
    EXPECT_NE(Ultimo().texto.find("pruebe con un sigma menor en el grupo o con umbrales de "
                                  "curvatura más bajos en Configuración > Opciones."),
              std::string::npos)
        << Ultimo().texto;
    EXPECT_EQ(imagenes.Filas(), 2);

    frente_.respuesta = RespuestaMensaje::No;
    Pulsar(*d, "eliminarImagen");
    EXPECT_EQ(Ultimo().texto, std::string(kMsgConfirmarEliminarImagen) + "\n\n" + ruta);
    EXPECT_TRUE(Ultimo().noPorDefecto);
    EXPECT_TRUE(Valor(ExisteImagen(Bd(), ruta)));
    frente_.respuesta = RespuestaMensaje::Si;
    const auto contorno = Carpeta() / "vistas/cuadradov4.bmp";
    // Checked before the deletion, since otherwise its absence afterwards would prove nothing. The
    // view file is named after the image, cuadrado plus "v4.bmp", and must go together with the
    // registration.
    EXPECT_TRUE(fs::exists(contorno));
    Pulsar(*d, "eliminarImagen");
    EXPECT_FALSE(Valor(ExisteImagen(Bd(), ruta)));
    EXPECT_FALSE(fs::exists(contorno));
    EXPECT_EQ(Columna(imagenes, 0), (QStringList{"Imagen"}));
    EXPECT_EQ(lista.Filas(), 1);
    EXPECT_FALSE(Activo(*d, "eliminarImagen"));
    // One message for the registration, three for the refusals in the table, one for the hexagon
    // and two questions make seven.
    EXPECT_EQ(frente_.mensajes.size(), 7u);  // nothing after the last question
}

TEST_P(ModificarTest, VariosFicherosConProgresoYResumen) {
    Grupo("G");
    auto d = Dialogo();
    const auto degradado = Carpeta() / "degradado.bmp";
    DibujarDegradado(degradado);
    // The bad file comes second, so the two after it show that a refusal does not stop the batch.
    // One refusal is enough to turn the summary's icon into a warning, and the text names the file
    // with its reason.
    Anadir(*d, {Cuadrado("c1.bmp"), degradado, Cuadrado("c2.bmp"), Cuadrado("c3.bmp", 48)});
    EXPECT_EQ(Ultimo().texto, "Registradas: 3 de 4\nRechazadas: 1\n  " + degradado + ": " +
                                  MensajeAnalisis(kSinFondoHomogeneo));
    EXPECT_EQ(Ultimo().icono, IconoMensaje::Advertencia);
    EXPECT_EQ(Columna(Lista(*d, "listaImagenes"), 0),
              (QStringList{"Imagen", "c1.bmp", "c2.bmp", "c3.bmp"}));

    Anadir(*d, {Cuadrado("c4.bmp"), Cuadrado("c5.bmp", 44)});
    EXPECT_EQ(Ultimo().texto, "Registradas: 2 de 2");
    EXPECT_EQ(Ultimo().icono, IconoMensaje::Informacion);
}

// "Cancelar", clicked while the first file is registered, stops the batch
// before the second; what was registered stays and is listed.
TEST_P(ModificarTest, CancelarDetieneElLoteEntreFicheros) {
    Grupo("G");
    auto d = Dialogo();
    // Queued before the batch starts, the lambda runs the first time the batch lets events
    // through, when the progress dialog already exists. If it found no dialog nothing would be
    // cancelled, and the summary checked below would not match.
    QMetaObject::invokeMethod(
        d.get(),
        [&d] {
            if (auto* progreso = d->findChild<QProgressDialog*>("progresoRegistro"))
                progreso->cancel();
        },
        Qt::QueuedConnection);
    Anadir(*d, {Cuadrado("c1.bmp"), Cuadrado("c2.bmp"), Cuadrado("c3.bmp")});
    // One registered and two not attempted account for the three files. The database and the list
    // are both checked, since the first could be right with the second left stale.
    EXPECT_EQ(Ultimo().texto,
              "Registradas: 1 de 3\nRegistro cancelado: las imágenes registradas se conservan; 2 "
              "sin intentar.");
    EXPECT_EQ(Valor(ImagenesDeGrupo(Bd(), "G")).size(), 1u);
    EXPECT_EQ(Columna(Lista(*d, "listaImagenes"), 0), (QStringList{"Imagen", "c1.bmp"}));
}

// "Reanalizar..." asks for the group's new sigma and settings, starting from
// the ones it has, with the name fixed; the images are analysed again behind
// the progress dialog, a file that is gone stays as it was, and the group
// keeps the new settings.
TEST_P(ModificarTest, ReanalizarConNuevosAjustesYResumen) {
    Grupo("G");
    auto d = Dialogo();
    const auto c1 = Cuadrado("c1.bmp");
    const auto c2 = Cuadrado("c2.bmp", 44);
    Anadir(*d, {c1, c2});
    // The file goes after its registration, so the database still lists an image that can't be
    // read again.
    fs::remove(c2);
    QMetaObject::invokeMethod(
        d.get(),
        [&d] {
            // The object name tells this dialog apart, since the same class also serves to add
            // groups. A failed ASSERT leaves only the lambda, not the test.
            auto* dialogo = d->findChild<CAnadirBD*>("reanalizarGrupo");
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->windowTitle(), "Reanalizar Grupo de Imágenes");
            EXPECT_TRUE(Edicion(*dialogo, "nombreGrupo")->isReadOnly());
            EXPECT_EQ(Edicion(*dialogo, "nombreGrupo")->text(), "G");
            EXPECT_EQ(Edicion(*dialogo, "sigma")->text(), "3.00");
            // The group has no settings of its own yet, so the dialog starts from the
            // configuration's 10. Changing it to 7 makes the stored value distinguishable from
            // that default.
            EXPECT_EQ(Hijo<QSpinBox>(*dialogo, "umbralCurvInferior")->value(), 10);
            Hijo<QSpinBox>(*dialogo, "umbralCurvInferior")->setValue(7);
            Escribir(*dialogo, "sigma", "2.5");
            Pulsar(*dialogo, "aceptar");
            if (dialogo->isVisible()) dialogo->reject();
        },
        Qt::QueuedConnection);
    Pulsar(*d, "reanalizarGrupo");
    EXPECT_EQ(Ultimo().texto, "Reanalizadas: 1 de 2\n  " + c2 + ": " +
                                  "No existe el fichero: se conserva como estaba.")
        << Ultimo().texto;
    EXPECT_EQ(Ultimo().icono, IconoMensaje::Advertencia);
    // The new settings and sigma are kept although one of the two images could not be analysed,
    // and that image stays in the list.
    const auto ajustes = Valor(LeerAjustesGrupo(Bd(), "G"));
    ASSERT_TRUE(ajustes.propios);
    EXPECT_EQ(ajustes.propios->umbralCurvInferior, 7);
    EXPECT_EQ(Sigma(*d), "2.50");
    EXPECT_EQ(Columna(Lista(*d, "listaImagenes"), 0), (QStringList{"Imagen", "c1.bmp", "c2.bmp"}));
}

// Files and a folder dropped on the browser are registered into the group
// shown, with the summary of several files.
TEST_P(ModificarTest, SoltarFicherosYCarpetasLosRegistra) {
    Grupo("G");
    auto d = Dialogo();
    // Both folder levels must exist before the pictures are written into them. hondo.bmp sits one
    // level further down, so finding it shows that subfolders are searched too.
    fs::create_directories(Carpeta() / "carpeta/sub");
    const auto suelto = Cuadrado("suelto.bmp");
    Cuadrado("carpeta/dentro.bmp", 44);
    Cuadrado("carpeta/sub/hondo.bmp", 48);
    EXPECT_TRUE(Soltar(
        *d, {QString::fromStdString(suelto), QString::fromStdString(Carpeta() / "carpeta")}));
    EXPECT_EQ(Ultimo().texto, "Registradas: 3 de 3");
    // The list is in name order, not in the order of the drop, where suelto.bmp came first.
    EXPECT_EQ(Columna(Lista(*d, "listaImagenes"), 0),
              (QStringList{"Imagen", "dentro.bmp", "hondo.bmp", "suelto.bmp"}));
}

TEST_P(ModificarTest, CadaEleccionSuFicheroYSinElLaVistaVacia) {
    Grupo("G");
    const auto ruta = Cuadrado("pez.bmp");
    auto d = Dialogo();
    Anadir(*d, {ruta});
    const char* opciones[] = {"vistaNormal", "vistaContraste", "vistaUmbralizada", "vistaContorno",
                              "vistaGrafica"};
    for (const char* opcion : opciones) {
        Vista(*d, opcion);
        EXPECT_FALSE(Panel(*d).SinVista()) << opcion;
    }
    // The contrast view loses its own file, pezv2.bmp, and the normal view loses the original,
    // which is moved away. The other two checked keep theirs, so a missing file empties only the
    // view that reads it.
    fs::remove(Carpeta() / "vistas/pezv2.bmp");
    fs::rename(ruta, Carpeta() / "movida.bmp");
    const struct {
        const char* opcion;
        bool sinVista;
    } casos[] = {{"vistaNormal", true},
                 {"vistaContraste", true},
                 {"vistaUmbralizada", false},
                 {"vistaContorno", false}};
    for (const auto& c : casos) {
        // The loop above ended on the graph view, so each click here changes the choice and makes
        // the pane load its picture again.
        Vista(*d, c.opcion);
        EXPECT_EQ(Panel(*d).SinVista(), c.sinVista) << c.opcion;
    }
}

// "Ajustar" fits a picture to the pane, large or small, with the bars off;
// a zoom shows it larger, and the bars move the window over it.
TEST_P(ModificarTest, AjustadaOAmpliadaConSusBarras) {
    Grupo("G");
    const auto ruta = Carpeta() / "grande.bmp";
    std::vector<std::uint8_t> silueta(640 * 480, 200);
    for (int y = 100; y < 300; ++y)
        for (int x = 200; x < 400; ++x) silueta[y * 640 + x] = 40;
    ASSERT_TRUE(EscribirBmpGris(ruta, 640, 480, silueta));
    auto d = Dialogo();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    Anadir(*d, {ruta});
    ASSERT_EQ(Ultimo().texto, kMsgImagenAnadida);
    auto* horizontal = Hijo<QScrollBar>(*d, "barraHorizontal");
    auto* vertical = Hijo<QScrollBar>(*d, "barraVertical");
    auto& panel = Panel(*d);
    Vista(*d, "vistaNormal");
    EXPECT_FALSE(horizontal->isEnabled() || vertical->isEnabled());
    EXPECT_FALSE(horizontal->isVisible() || vertical->isVisible());
    // The smaller of the two ratios lets the whole picture fit. A pane of 320 by 200 would give
    // 0.5 and 0.417, so the scale would be 0.417 and the width would have room to spare.
    EXPECT_DOUBLE_EQ(panel.Escala(), std::min(panel.width() / 640.0, panel.height() / 480.0));
    const QSize ajustada = panel.size();

    Hijo<QComboBox>(*d, "zoom")->setCurrentText("200 %");
    // The layout makes room for the bars, in as many rounds as it takes.
    QTRY_VERIFY(panel.width() < ajustada.width() && panel.height() < ajustada.height());
    EXPECT_EQ(panel.Escala(), 2.0);
    EXPECT_TRUE(horizontal->isEnabled() && vertical->isEnabled());
    EXPECT_TRUE(horizontal->isVisible() && vertical->isVisible());
    // At 200 % the picture measures 1280 by 960, and each bar ranges over the part that the pane
    // can't show at once.
    EXPECT_EQ(horizontal->maximum(), 1280 - panel.width());
    EXPECT_EQ(vertical->maximum(), 960 - panel.height());
    horizontal->setValue(300);
    vertical->setValue(100);
    // The bars count screen pixels and the origin counts picture pixels, so at scale 2 the values
    // 300 and 100 become 150 and 50.
    EXPECT_EQ(panel.Origen(), QPoint(150, 50));

    const auto pequena = Carpeta() / "pequena.bmp";
    ASSERT_TRUE(EscribirBmpGris(pequena, 120, 90, std::vector<std::uint8_t>(120 * 90, 200)));
    // The registered path now holds a smaller picture, with the database untouched. The normal
    // view is already selected, so the test goes to the contrast view and back to have the file
    // read again.
    fs::copy_file(pequena, ruta, fs::copy_options::overwrite_existing);
    Hijo<QComboBox>(*d, "zoom")->setCurrentText("Ajustar");
    Vista(*d, "vistaContraste");
    Vista(*d, "vistaNormal");
    EXPECT_FALSE(horizontal->isEnabled() || vertical->isEnabled());
    // The pane is at least 200 by 152, as the opening test checks, so a picture of 120 by 90 is
    // enlarged by about 1.67 or more.
    EXPECT_GT(panel.Escala(), 1.0);  // a small picture fills the pane too
}

// The colour of the square that frames the selected point.
bool Roja(QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }

// Zoomed in on the contour view, the window follows the selected point to the
// middle of the pane, where its square is drawn; other views mark nothing.
TEST_P(ModificarTest, LaVistaSigueAlPuntoYLoEnmarcaEnElContorno) {
    Grupo("G");
    const auto ruta = Carpeta() / "grande.bmp";
    std::vector<std::uint8_t> silueta(480 * 320, 200);
    for (int y = 60; y < 260; ++y)
        for (int x = 80; x < 380; ++x) silueta[y * 480 + x] = 40;
    ASSERT_TRUE(EscribirBmpGris(ruta, 480, 320, silueta));
    auto d = Dialogo();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    Anadir(*d, {ruta});
    const auto puntos = Valor(PuntosDeImagen(Bd(), ruta));
    // With a single point the window could have only one position, and the check after the loop
    // could not hold.
    ASSERT_GE(puntos.size(), 2u);
    auto& lista = Lista(*d, "listaPuntos");
    auto& panel = Panel(*d);
    Vista(*d, "vistaContorno");
    Hijo<QComboBox>(*d, "zoom")->setCurrentText("400 %");
    auto* horizontal = Hijo<QScrollBar>(*d, "barraHorizontal");
    auto* vertical = Hijo<QScrollBar>(*d, "barraVertical");
    // The bar's value that puts `pixel` (top-down) in the middle, within its range.
    const auto centrada = [](double pixel, int lado, QScrollBar* barra) {
        // Half a pixel is added to aim at the pixel's centre, then the scale of 4 is applied and
        // half the pane subtracted. For pixel 100 and a side of 400 that is 402 - 200 = 202; for
        // pixel 20 it is 82 - 200, which is held at 0, so a point near the edge is not centred.
        return std::clamp(qRound((pixel + 0.5) * 4 - lado / 2.0), 0, barra->maximum());
    };
    std::set<std::pair<int, int>> origenes;
    for (int fila = 1; fila <= static_cast<int>(puntos.size()); ++fila) {
        Seleccionar(lista, fila);
        const auto& p = puntos[fila - 1];
        // Stored points count rows from the bottom and the drawn picture from the top. In this
        // picture of 320 rows, pixely 0 is row 319.
        const int y = 319 - p.pixely;
        EXPECT_EQ(horizontal->value(), centrada(p.pixelx, panel.width(), horizontal)) << fila;
        EXPECT_EQ(vertical->value(), centrada(y, panel.height(), vertical)) << fila;
        // The square around the point, wherever the window left it.
        const QPoint enPantalla(qRound((p.pixelx + 0.5) * 4) - horizontal->value(),
                                qRound((y + 0.5) * 4) - vertical->value());
        const QImage pantalla = Pantalla(*d);
        bool enmarcado = false;
        // The scan runs along a row 6 pixels above the point, and one red pixel is enough, which
        // leaves room for the exact size and line of the square. Positions outside the pane are
        // skipped because reading them would be invalid.
        for (int dx = -8; dx <= 8; ++dx) {
            const QPoint borde = enPantalla + QPoint(dx, -6);
            if (pantalla.rect().contains(borde)) enmarcado |= Roja(pantalla.pixel(borde));
        }
        EXPECT_TRUE(enmarcado) << fila;
        // A set keeps one copy of each origin, so a window that stood still would leave a single
        // entry however many points were selected.
        origenes.insert({panel.Origen().x(), panel.Origen().y()});
    }
    EXPECT_GT(origenes.size(), 1u);  // the window moved with the points

    Vista(*d, "vistaNormal");
    const QImage normal = Pantalla(*d);
    // ASSERT stops at the first red pixel instead of reporting a failure for each one. The picture
    // itself holds only the greys 40 and 200, so red could not come from it.
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) ASSERT_FALSE(Roja(normal.pixel(x, y)));
}

// Tests written with TEST_P do not run until their suite is instantiated, so without this line
// none of the above would be executed.
TRAZALIA_EN_CADA_BACKEND(ModificarTest);

}  // namespace
