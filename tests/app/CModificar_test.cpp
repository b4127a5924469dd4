// The collection browser on every backend: its controls when it opens, group
// add and delete with their confirmation, registration (one file, or several
// behind the progress dialog with its cancel) and removal refreshing the
// lists, the view choice, the scroll bars' window and the point marker.

#include "app/collection/CModificar.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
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

namespace {

namespace fs = std::filesystem;

using Pixeles = std::set<std::pair<int, int>>;

class ModificarTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        if (IsSkipped()) return;
        opciones_ = OpcionesPrueba(Carpeta() / "vistas", true);
        fs::create_directories(opciones_.dirVistas);
    }

    std::unique_ptr<CModificar> Dialogo() {
        return std::make_unique<CModificar>(Bd(), opciones_, frente_, nullptr,
                                            [this](QWidget*) { return elegidas_; });
    }
    void Grupo(const std::string& nombre, const char* sigma = "3") {
        ASSERT_FALSE(::AnadirGrupo(Bd(), nombre, sigma).has_value());
    }
    std::string Cuadrado(const std::string& nombre, int lado = 40) {
        const auto ruta = Carpeta() / nombre;
        DibujarCuadrado(ruta, lado, lado / 4, lado / 4, lado / 2);
        return ruta;
    }
    // Registers the files through the dialog's "Aña&dir".
    void Anadir(CModificar& d, const std::vector<std::string>& rutas) {
        elegidas_.clear();
        for (const auto& r : rutas) elegidas_ << QString::fromStdString(r);
        Pulsar(d, "anadirImagen");
    }
    const Mensaje& Ultimo() const { return frente_.mensajes.back(); }

    COpciones opciones_;
    CFrenteRespuestas frente_;
    QStringList elegidas_;
};

CRejilla& Lista(const CModificar& d, const char* nombre) { return *Hijo<CRejilla>(d, nombre); }

// The texts of one column, row 0 (the header) included.
QStringList Columna(const CRejilla& lista, int columna) {
    QStringList textos;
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
    QMetaObject::invokeMethod(
        &d,
        [&d, nombre, sigma, aceptar] {
            auto* anadir = d.findChild<CAnadirBD*>();
            Escribir(*anadir, "nombreGrupo", nombre);
            Escribir(*anadir, "sigma", sigma);
            Pulsar(*anadir, aceptar ? "aceptar" : "cancelar");
            if (anadir->isVisible()) anadir->reject();
        },
        Qt::QueuedConnection);
    Pulsar(d, "anadirGrupo");
}

TEST_P(ModificarTest, AbreSinGruposConSusControles) {
    auto d = Dialogo();
    EXPECT_EQ(d->windowTitle(), "Modificar la Base de Datos");
    QStringList etiquetas;
    for (auto* etiqueta : d->findChildren<QLabel*>()) etiquetas << etiqueta->text();
    for (const char* texto : {"Nombre Grupo de Imágenes: ", "Sigma:", "Imágenes:", "Puntos:"})
        EXPECT_TRUE(etiquetas.contains(texto)) << texto;
    const struct {
        const char* nombre;
        const char* texto;
        bool activo;
    } botones[] = {{"anadirGrupo", "&Añadir", true},
                   {"eliminarGrupo", "&Eliminar", false},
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
    EXPECT_EQ(Columna(imagenes, 0), (QStringList{"Imagen", ""}));
    EXPECT_EQ(imagenes.Texto(0, 1), "En la carpeta...");
    EXPECT_EQ(imagenes.Texto(0, 3), "Longitud");
    EXPECT_EQ(imagenes.Tabla().columnWidth(1), 173);  // 2600 twips
    EXPECT_GE(imagenes.Tabla().columnWidth(3), 47);   // 700 twips, or its header's width
    EXPECT_EQ(Columna(puntos, 3), (QStringList{"Dist. sigte.", ""}));

    EXPECT_TRUE(Panel(*d).SinVista());
    EXPECT_EQ(Panel(*d).mapTo(d.get(), QPoint(0, 0)), QPoint(434, 32));
    EXPECT_EQ(Panel(*d).size(), QSize(200, 152));
    for (const char* nombre : {"barraHorizontal", "barraVertical"}) {
        auto* barra = Hijo<QScrollBar>(*d, nombre);
        EXPECT_EQ(barra->minimum(), 0);
        EXPECT_EQ(barra->maximum(), 20);
        EXPECT_FALSE(barra->isEnabled());  // the placeholder fits the pane
    }
    Pulsar(*d, "ayuda");
    EXPECT_EQ(frente_.temas, QStringList{"modificar_bd.htm"});
}

// Without a connection the browser opens empty, with nothing to act on.
TEST_P(ModificarTest, SinConexionAbreVacio) {
    Grupo("A");
    Bd().Close();
    auto d = Dialogo();
    EXPECT_TRUE(Grupos(*d).isEmpty());
    EXPECT_EQ(Lista(*d, "listaImagenes").Filas(), 2);
    EXPECT_FALSE(Activo(*d, "anadirImagen"));
    EXPECT_TRUE(Panel(*d).SinVista());
}

TEST_P(ModificarTest, GruposAnadidosYEliminadosConConfirmacion) {
    Grupo("A");
    auto d = Dialogo();
    EXPECT_EQ(Grupos(*d), QStringList{"A"});
    EXPECT_EQ(Sigma(*d), "3.00");

    auto* ajustes = Hijo<QLabel>(*d, "ajustesGrupo");
    EXPECT_EQ(ajustes->text(), "Ajustes de la sesión");

    // A group added in the dialog keeps the analysis settings it showed: the
    // configuration's, as the user left them.
    AnadirGrupoConDialogo(*d, "B", "2.456", true);
    EXPECT_EQ(Grupos(*d), (QStringList{"A", "B"}));
    EXPECT_EQ(Hijo<QComboBox>(*d, "grupo")->currentText(), "B");
    EXPECT_EQ(Sigma(*d), "2.46");
    EXPECT_EQ(LeerAjustesGrupo(Bd(), "B")->propios, AjustesDe(opciones_));
    EXPECT_EQ(ajustes->text(), "Umbr. 10/10, 25 ptos");
    EXPECT_NE(ajustes->toolTip().indexOf("margen umbraliz. 5, 2 vecinos"), -1);
    Hijo<QComboBox>(*d, "grupo")->setCurrentIndex(0);
    EXPECT_EQ(Sigma(*d), "3.00");
    EXPECT_EQ(ajustes->text(), "Ajustes de la sesión");
    Hijo<QComboBox>(*d, "grupo")->setCurrentIndex(1);
    AnadirGrupoConDialogo(*d, "A", "5", true);
    EXPECT_EQ(frente_.Textos(), std::vector<std::string>{kMsgGrupoRechazado});
    AnadirGrupoConDialogo(*d, "C", "5", false);
    EXPECT_EQ(Grupos(*d), (QStringList{"A", "B"}));
    EXPECT_EQ(LeerSigma(Bd(), "A"), 3.0);

    frente_.respuesta = RespuestaMensaje::No;
    Pulsar(*d, "eliminarGrupo");
    EXPECT_EQ(Ultimo().texto, kMsgConfirmarEliminarGrupo);
    EXPECT_EQ(Ultimo().icono, IconoMensaje::Informacion);
    EXPECT_EQ(ListarGrupos(Bd())->size(), 2u);

    frente_.respuesta = RespuestaMensaje::Si;
    Pulsar(*d, "eliminarGrupo");  // B, the selected one
    EXPECT_EQ(Grupos(*d), QStringList{"A"});
    EXPECT_EQ(Sigma(*d), "3.00");
    Pulsar(*d, "eliminarGrupo");
    EXPECT_TRUE(Grupos(*d).isEmpty());
    EXPECT_TRUE(ListarGrupos(Bd())->empty());
    EXPECT_EQ(Sigma(*d), "");
    EXPECT_EQ(Lista(*d, "listaImagenes").Filas(), 2);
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
    EXPECT_EQ(Columna(imagenes, 0), (QStringList{"Imagen", "cuadrado.bmp", ""}));
    EXPECT_EQ(imagenes.Texto(1, 1), QString::fromStdString(Carpeta().Ruta().string()));
    const auto puntos = PuntosDeImagen(Bd(), ruta);
    EXPECT_EQ(imagenes.Texto(1, 2), QString::number(puntos.size()));
    auto& lista = Lista(*d, "listaPuntos");
    ASSERT_EQ(lista.Filas(), static_cast<int>(puntos.size()) + 2);
    for (int fila = 1; fila <= static_cast<int>(puntos.size()); ++fila) {
        EXPECT_EQ(lista.Texto(fila, 0), QString::number(fila));
        EXPECT_EQ(lista.Texto(fila, 2), puntos[fila - 1].signo == 0 ? "+" : "-");
    }
    EXPECT_TRUE(Activo(*d, "eliminarImagen"));

    const auto degradado = Carpeta() / "degradado.bmp";
    DibujarDegradado(degradado);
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
        EXPECT_EQ(imagenes.Filas(), 3);
    }

    frente_.respuesta = RespuestaMensaje::No;
    Pulsar(*d, "eliminarImagen");
    EXPECT_EQ(Ultimo().texto, kMsgConfirmarEliminarImagen);
    EXPECT_TRUE(ExisteImagen(Bd(), ruta));
    frente_.respuesta = RespuestaMensaje::Si;
    const auto contorno = Carpeta() / "vistas/cuadradov4.bmp";
    EXPECT_TRUE(fs::exists(contorno));
    Pulsar(*d, "eliminarImagen");
    EXPECT_FALSE(ExisteImagen(Bd(), ruta));
    EXPECT_FALSE(fs::exists(contorno));
    EXPECT_EQ(Columna(imagenes, 0), (QStringList{"Imagen", ""}));
    EXPECT_EQ(lista.Filas(), 2);
    EXPECT_FALSE(Activo(*d, "eliminarImagen"));
    EXPECT_EQ(frente_.mensajes.size(), 6u);  // nothing after the last question
}

TEST_P(ModificarTest, VariosFicherosConProgresoYResumen) {
    Grupo("G");
    auto d = Dialogo();
    const auto degradado = Carpeta() / "degradado.bmp";
    DibujarDegradado(degradado);
    Anadir(*d, {Cuadrado("c1.bmp"), degradado, Cuadrado("c2.bmp"), Cuadrado("c3.bmp", 48)});
    EXPECT_EQ(Ultimo().texto, "Registradas: 3 de 4\nRechazadas: 1\n  " + degradado + ": " +
                                  MensajeAnalisis(kSinFondoHomogeneo));
    EXPECT_EQ(Ultimo().icono, IconoMensaje::Advertencia);
    EXPECT_EQ(Columna(Lista(*d, "listaImagenes"), 0),
              (QStringList{"Imagen", "c1.bmp", "c2.bmp", "c3.bmp", ""}));

    Anadir(*d, {Cuadrado("c4.bmp"), Cuadrado("c5.bmp", 44)});
    EXPECT_EQ(Ultimo().texto, "Registradas: 2 de 2");
    EXPECT_EQ(Ultimo().icono, IconoMensaje::Informacion);
}

// "Cancelar", clicked while the first file is registered, stops the batch
// before the second; what was registered stays and is listed.
TEST_P(ModificarTest, CancelarDetieneElLoteEntreFicheros) {
    Grupo("G");
    auto d = Dialogo();
    QMetaObject::invokeMethod(
        d.get(),
        [&d] {
            if (auto* progreso = d->findChild<QProgressDialog*>("progresoRegistro"))
                progreso->cancel();
        },
        Qt::QueuedConnection);
    Anadir(*d, {Cuadrado("c1.bmp"), Cuadrado("c2.bmp"), Cuadrado("c3.bmp")});
    EXPECT_EQ(Ultimo().texto,
              "Registradas: 1 de 3\nRegistro cancelado: las imágenes registradas se conservan; 2 "
              "sin intentar.");
    EXPECT_EQ(ImagenesDeGrupo(Bd(), "G").size(), 1u);
    EXPECT_EQ(Columna(Lista(*d, "listaImagenes"), 0), (QStringList{"Imagen", "c1.bmp", ""}));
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
        Vista(*d, c.opcion);
        EXPECT_EQ(Panel(*d).SinVista(), c.sinVista) << c.opcion;
    }
}

// A 640 x 480 picture shows its 200 x 152 window; a small one fills the
// pane and turns both bars off.
TEST_P(ModificarTest, LasBarrasEligenLaVentanaDeUnaImagenGrande) {
    Grupo("G");
    const auto ruta = Carpeta() / "grande.bmp";
    std::vector<std::uint8_t> silueta(640 * 480, 200);
    for (int y = 100; y < 300; ++y)
        for (int x = 200; x < 400; ++x) silueta[y * 640 + x] = 40;
    ASSERT_TRUE(EscribirBmpGris(ruta, 640, 480, silueta));
    auto d = Dialogo();
    Anadir(*d, {ruta});
    ASSERT_EQ(Ultimo().texto, kMsgImagenAnadida);
    // "Normal" reads the file at every show: a pattern shows where the window lies.
    std::vector<std::uint8_t> patron(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            patron[y * 640 + x] = static_cast<std::uint8_t>(x * 7 + y * 13);
    ASSERT_TRUE(EscribirBmpGris(ruta, 640, 480, patron));
    const QImage imagen =
        QImage(QString::fromStdString(ruta)).convertToFormat(QImage::Format_RGB32);
    auto* horizontal = Hijo<QScrollBar>(*d, "barraHorizontal");
    auto* vertical = Hijo<QScrollBar>(*d, "barraVertical");
    const auto pulgar = [](QScrollBar* barra, int posicion) {
        barra->setSliderDown(true);
        barra->setSliderPosition(posicion);
        barra->setSliderDown(false);
    };
    const struct {
        std::function<void()> accion;
        QPoint origen;  // top-left pixel shown, in the picture's own rows
    } pasos[] = {
        {[] {}, {0, 0}},
        {[&] { pulgar(horizontal, 10); }, {220, 0}},
        {[&] { horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd); }, {220, 0}},
        {[&] { pulgar(vertical, 20); }, {220, 328}},
        {[&] { vertical->triggerAction(QAbstractSlider::SliderSingleStepSub); }, {220, 312}},
        {[&] { horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, {242, 312}},
    };
    Vista(*d, "vistaNormal");
    for (const auto& paso : pasos) {
        paso.accion();
        EXPECT_TRUE(horizontal->isEnabled() && vertical->isEnabled());
        EXPECT_EQ(Pantalla(*d), imagen.copy(QRect(paso.origen, QSize(200, 152))))
            << paso.origen.x() << "," << paso.origen.y();
    }

    const auto pequena = Carpeta() / "pequena.bmp";
    std::vector<std::uint8_t> esquinas(120 * 90, 200);
    esquinas[0] = 10;
    esquinas[119] = 250;
    ASSERT_TRUE(EscribirBmpGris(pequena, 120, 90, esquinas));
    fs::copy_file(pequena, ruta, fs::copy_options::overwrite_existing);
    Vista(*d, "vistaContraste");
    Vista(*d, "vistaNormal");
    EXPECT_FALSE(horizontal->isEnabled() || vertical->isEnabled());
    const QImage pantalla = Pantalla(*d);
    // Row 0 of the file is the picture's bottom line: stretched to the corners.
    EXPECT_EQ(qGray(pantalla.pixel(0, 151)), 10);
    EXPECT_EQ(qGray(pantalla.pixel(199, 151)), 250);
    EXPECT_EQ(qGray(pantalla.pixel(100, 0)), 200);
}

// The marker pixels of a point in the pane, for a picture of height `alto`
// shown from its top-left corner.
Pixeles Marca(const PuntoGuardado& p, int alto) {
    const int desplazamientos[][2] = {{2, -1},  {2, 0},  {2, 1},  {-2, -1}, {-2, 0}, {-2, 1},
                                      {-1, -2}, {0, -2}, {1, -2}, {-1, 2},  {0, 2},  {1, 2}};
    Pixeles marca;
    for (const auto& d : desplazamientos)
        marca.insert({p.pixelx + d[0], alto - 1 - (p.pixely + d[1])});
    return marca;
}

Pixeles Diferencias(const QImage& a, const QImage& b) {
    Pixeles distintos;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) distintos.insert({x, y});
    return distintos;
}

// A 240 x 160 contour view is shown from its top-left corner: every corner
// of the rectangle, and so every point, lies in the pane.
TEST_P(ModificarTest, LaMarcaSigueAlPuntoSoloEnElContorno) {
    Grupo("G");
    const auto ruta = Carpeta() / "grande.bmp";
    std::vector<std::uint8_t> silueta(240 * 160, 200);
    for (int y = 30; y < 130; ++y)
        for (int x = 40; x < 190; ++x) silueta[y * 240 + x] = 40;
    ASSERT_TRUE(EscribirBmpGris(ruta, 240, 160, silueta));
    auto d = Dialogo();
    Anadir(*d, {ruta});
    const auto puntos = PuntosDeImagen(Bd(), ruta);
    ASSERT_GE(puntos.size(), 2u);
    const QImage contorno = QImage(QString::fromStdString(Carpeta() / "vistas/grandev4.bmp"))
                                .convertToFormat(QImage::Format_RGB32)
                                .copy(0, 0, 200, 152);
    auto& lista = Lista(*d, "listaPuntos");
    Vista(*d, "vistaContorno");
    std::set<Pixeles> marcas;
    for (int fila = 1; fila <= static_cast<int>(puntos.size()); ++fila) {
        Seleccionar(lista, fila);
        const QImage pantalla = Pantalla(*d);
        const Pixeles marca = Marca(puntos[fila - 1], 160);
        for (const auto& pixel : Diferencias(pantalla, contorno))
            EXPECT_TRUE(marca.count(pixel)) << fila << ": " << pixel.first << "," << pixel.second;
        for (const auto& [x, y] : marca) {
            if (x < 200 && y < 152) {
                EXPECT_EQ(pantalla.pixel(x, y), qRgb(255, 255, 255)) << fila;
            }
        }
        marcas.insert(Diferencias(pantalla, contorno));
    }
    EXPECT_EQ(marcas.size(), puntos.size());  // each point its own mark

    Vista(*d, "vistaNormal");
    Seleccionar(lista, 1);
    const QImage antes = Pantalla(*d);
    Seleccionar(lista, 2);
    EXPECT_EQ(Pantalla(*d), antes);
}

TRAZALIA_EN_CADA_BACKEND(ModificarTest);

}  // namespace
