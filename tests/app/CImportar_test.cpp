// The import dialog on the sample collection, on every backend: the run of
// rows is the selection however it was made (a drag, Shift+click, Shift with
// the arrows), the points go in front of the target's current row, "Importar
// valores reales" chooses the distances and sets "Como patrón", a list
// without points imports nothing, and the dialog opens on the group asked for.

#include "app/search/CImportar.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "app/search/RejillaPuntos.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "tests/app/EntornoBusqueda.h"
#include "tests/support/ValorOperacion.h"

namespace {

class CImportarTest : public BusquedaTest {
protected:
    void SetUp() override {
        BusquedaTest::SetUp();
        if (IsSkipped()) return;
        ReiniciarPuntos(destino_);
        patron_.setChecked(true);
        // The first image in name order, shown when the dialog opens.
        puntos_ = Valor(PuntosDeImagen(Bd(), Ejemplo("cruz_01.bmp")));
        ASSERT_GE(puntos_.size(), 6u);
    }
    std::unique_ptr<CImportar> Dialogo(const std::string& grupo = {}) {
        auto d = std::make_unique<CImportar>(Bd(), opciones_.dirVistas, frente_, destino_, patron_,
                                             nullptr, grupo);
        d->show();
        return d;
    }
    void Arrastrar(const CImportar& d, int desde, int hasta) {
        auto& tabla = Hijo<CRejilla>(d, "listaPuntos")->Tabla();
        const auto centro = [&](int fila) {
            return tabla.visualRect(tabla.model()->index(fila - 1, 0)).center();
        };
        QTest::mousePress(tabla.viewport(), Qt::LeftButton, {}, centro(desde));
        QTest::mouseMove(tabla.viewport(), centro(hasta));
        QTest::mouseRelease(tabla.viewport(), Qt::LeftButton, {}, centro(hasta));
    }
    // "orden curvatura signo distancia" of the target's data rows.
    QStringList Filas() {
        QStringList filas;
        for (int f = 1; f < destino_.Filas(); ++f)
            filas << QStringList{destino_.Texto(f, 0), destino_.Texto(f, 1), destino_.Texto(f, 2),
                                 destino_.Texto(f, 3)}
                         .join(' ');
        return filas;
    }
    QString Fila(int orden, const PuntoGuardado& p, bool reales) {
        return QStringList{QString::number(orden), QString::number(p.curvatura),
                           p.signo == 0 ? "+" : "-",
                           QString::number(reales ? p.distanciaReal : p.distancia)}
            .join(' ');
    }

    CRejilla destino_;
    QCheckBox patron_;
    std::vector<PuntoGuardado> puntos_;
};

TEST_P(CImportarTest, SinTocarLaListaImportaLaFila1DelanteDeLaActual) {
    auto d = Dialogo();
    EXPECT_EQ(d->windowTitle(), "Importar");
    EXPECT_EQ(Hijo<CRejilla>(*d, "listaPuntos")->Filas(), static_cast<int>(puntos_.size()) + 1);
    EXPECT_EQ(Hijo<CRejilla>(*d, "listaPuntos")->Texto(0, 4), "Dist. Real");
    Pulsar(*d, "aceptar");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(Filas(), (QStringList{Fila(1, puntos_[0], false), "2   "}));
    EXPECT_FALSE(patron_.isChecked());
}

// Dragged upwards from row 5 to row 2: rows 2 to 5 in ascending order, in
// front of the target's row 2 of 4, whose rows 2 to 4 move to 6 to 8.
TEST_P(CImportarTest, ElRangoSigueAlRatonYSeInsertaDelanteDeLaFilaActual) {
    GenerarPuntos(destino_, 4);
    for (int f = 1; f <= 4; ++f) destino_.FijarTexto(f, 1, QString::number(f * 10));
    destino_.FijarFila(2);
    auto d = Dialogo();
    Hijo<QCheckBox>(*d, "valoresReales")->setChecked(true);
    Arrastrar(*d, 5, 2);
    Pulsar(*d, "aceptar");
    EXPECT_EQ(Filas(), (QStringList{"1 10  ", Fila(2, puntos_[1], true), Fila(3, puntos_[2], true),
                                    Fila(4, puntos_[3], true), Fila(5, puntos_[4], true), "6 20  ",
                                    "7 30  ", "8 40  "}));
    EXPECT_TRUE(patron_.isChecked());
}

// Click on row 1, Shift+click on row 3: the three rows. Then Shift with the
// arrows: the run follows the keyboard.
TEST_P(CImportarTest, MayusculasConClicOConFlechas) {
    auto d = Dialogo();
    auto& tabla = Hijo<CRejilla>(*d, "listaPuntos")->Tabla();
    const auto centro = [&](int fila) {
        return tabla.visualRect(tabla.model()->index(fila - 1, 0)).center();
    };
    QTest::mouseClick(tabla.viewport(), Qt::LeftButton, {}, centro(1));
    QTest::mouseClick(tabla.viewport(), Qt::LeftButton, Qt::ShiftModifier, centro(3));
    Pulsar(*d, "aceptar");
    EXPECT_EQ(Filas(), (QStringList{Fila(1, puntos_[0], false), Fila(2, puntos_[1], false),
                                    Fila(3, puntos_[2], false), "4   "}));

    ReiniciarPuntos(destino_);
    auto teclado = Dialogo();
    auto& lista = Hijo<CRejilla>(*teclado, "listaPuntos")->Tabla();
    lista.setFocus();
    QTest::keyClick(&lista, Qt::Key_Down);
    QTest::keyClick(&lista, Qt::Key_Down, Qt::ShiftModifier);
    Pulsar(*teclado, "aceptar");
    EXPECT_EQ(Filas(),
              (QStringList{Fila(1, puntos_[1], false), Fila(2, puntos_[2], false), "3   "}));
}

// The dialog opens on the group the search by data searches.
// Grown, both lists and the view pane take the room.
TEST_P(CImportarTest, AlCrecerCrecenLasListasYLaVista) {
    auto d = Dialogo();
    d->resize(900, 580);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    const QSize imagenes = Tamano(*d, "listaImagenes");
    const QSize puntos = Tamano(*d, "listaPuntos");
    const QSize vista = Tamano(*d, "panelVista");
    d->resize(1280, 1000);
    QTRY_VERIFY(Tamano(*d, "listaImagenes").height() > imagenes.height() + 200);
    EXPECT_GT(Tamano(*d, "listaImagenes").width(), imagenes.width());
    EXPECT_GT(Tamano(*d, "listaPuntos").height(), puntos.height());
    EXPECT_GT(Tamano(*d, "panelVista").width(), vista.width() + 100);
    EXPECT_GT(Tamano(*d, "panelVista").height(), vista.height());
}

TEST_P(CImportarTest, AbreEnElGrupoPedido) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "Otro", "2").has_value());
    EXPECT_EQ(Hijo<QComboBox>(*Dialogo(), "grupo")->currentText(), "Ejemplos");
    EXPECT_EQ(Hijo<QComboBox>(*Dialogo("Otro"), "grupo")->currentText(), "Otro");
    EXPECT_EQ(Hijo<CRejilla>(*Dialogo("Otro"), "listaImagenes")->Filas(), 1);
    EXPECT_EQ(Hijo<QComboBox>(*Dialogo("No existe"), "grupo")->currentText(), "Ejemplos");
}

// Another image starts a new selection on its first point; a list without
// points imports nothing and stays open.
TEST_P(CImportarTest, OtraImagenOUnaListaVacia) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "Vacio", "2").has_value());
    auto d = Dialogo();
    Arrastrar(*d, 2, static_cast<int>(puntos_.size()));
    auto& imagenes = Hijo<CRejilla>(*d, "listaImagenes")->Tabla();
    const auto triangulos = Valor(ImagenesDeGrupo(Bd(), "Ejemplos"));
    const int fila = static_cast<int>(
        std::find_if(triangulos.begin(), triangulos.end(),
                     [&](const FilaImagen& i) { return i.nombre == Ejemplo("triangulo_01.bmp"); }) -
        triangulos.begin());
    imagenes.setCurrentCell(fila, 0);
    const auto triangulo = Valor(PuntosDeImagen(Bd(), Ejemplo("triangulo_01.bmp")));
    ASSERT_LT(triangulo.size(), puntos_.size());
    Pulsar(*d, "aceptar");
    EXPECT_EQ(Filas(), (QStringList{Fila(1, triangulo[0], false), "2   "}));

    ReiniciarPuntos(destino_);
    auto vacio = Dialogo();
    Hijo<QComboBox>(*vacio, "grupo")->setCurrentText("Vacio");
    EXPECT_EQ(Hijo<CRejilla>(*vacio, "listaPuntos")->Filas(), 1);
    Pulsar(*vacio, "aceptar");
    EXPECT_TRUE(vacio->isVisible());
    EXPECT_EQ(Filas(), QStringList{"1   "});
    Pulsar(*vacio, "ayuda");
    EXPECT_EQ(frente_.temas, QStringList{"importar.htm"});
    F1YEscape(*vacio);
    EXPECT_EQ(frente_.temas, (QStringList{"importar.htm", "importar.htm"}));
    EXPECT_FALSE(vacio->isVisible());
    EXPECT_EQ(Filas(), QStringList{"1   "});  // Escape imports nothing
}

TRAZALIA_EN_CADA_BACKEND(CImportarTest);

}  // namespace
