// The grid wrapper: row 0 is the header and data rows are 1 .. n, widths in
// twips, the current row through resizes and clears, only the user's moves
// and edits reported, the selected run however it was made, and cells
// edited in place only in the columns allowed.

#include "app/common/CRejilla.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

// Three data rows after the header, two columns.
void Llenar(CRejilla& rejilla) {
    // The 4 counts the header, so three data rows remain, and the loop fills them from img1 with
    // 10 to img3 with 30.
    rejilla.FijarColumnas(2);
    rejilla.FijarFilas(4);
    rejilla.FijarTexto(0, 0, "Nombre");
    rejilla.FijarTexto(0, 1, "Puntos");
    for (int fila = 1; fila <= 3; ++fila) {
        rejilla.FijarTexto(fila, 0, QString("img%1").arg(fila));
        rejilla.FijarTexto(fila, 1, QString::number(fila * 10));
    }
}

// The table keeps its header apart from its rows, so grid row 2 is model row 1. The point is in
// viewport coordinates, which is why the clicks go to viewport() and not to the table itself.
QPoint Centro(CRejilla& rejilla, int fila) {
    return rejilla.Tabla().visualRect(rejilla.Tabla().model()->index(fila - 1, 0)).center();
}

TEST(CRejilla, FilaCeroEsLaCabecera) {
    CRejilla rejilla;
    // An empty grid still counts its header, and a current row of 0 means that no data row is
    // current.
    EXPECT_EQ(rejilla.Filas(), 1);
    EXPECT_EQ(rejilla.Fila(), 0);
    Llenar(rejilla);
    EXPECT_EQ(rejilla.Filas(), 4);
    EXPECT_EQ(rejilla.Tabla().rowCount(), 3);
    EXPECT_EQ(rejilla.Texto(0, 1), "Puntos");
    EXPECT_EQ(rejilla.Tabla().horizontalHeaderItem(1)->text(), "Puntos");
    EXPECT_EQ(rejilla.Texto(3, 0), "img3");
    EXPECT_EQ(rejilla.Tabla().item(2, 0)->text(), "img3");
    // Column 5 does not exist: reading past the edge gives an empty text.
    EXPECT_EQ(rejilla.Texto(3, 5), "");
    EXPECT_EQ(rejilla.Fila(), 1);  // a grid with rows has a current one

    // Clearing empties the texts, the header's included, but keeps the size.
    rejilla.Limpiar();
    EXPECT_EQ(rejilla.Filas(), 4);
    EXPECT_EQ(rejilla.Texto(0, 1), "");
    EXPECT_EQ(rejilla.Texto(2, 0), "");
}

TEST(CRejilla, LaFilaActualSobreviveASuRecorte) {
    CRejilla rejilla;
    Llenar(rejilla);
    // The cases share one grid, so each starts from the size the last one left. Growing to 6 keeps
    // row 3; cutting to 3 leaves data rows 1 and 2, so row 3 falls back to 2; with the header
    // alone the current row is 0, and once rows return it is 1.
    const struct {
        int filas;
        int actualAntes;
        int actualDespues;
    } casos[] = {{6, 3, 3}, {3, 3, 2}, {2, 2, 1}, {1, 1, 0}, {5, 0, 1}};
    for (const auto& c : casos) {
        // The row is set before the resize, while it still exists; afterwards the cut would have
        // nothing to move.
        rejilla.FijarFila(c.actualAntes);
        rejilla.FijarFilas(c.filas);
        EXPECT_EQ(rejilla.Filas(), c.filas);
        EXPECT_EQ(rejilla.Fila(), c.actualDespues) << c.filas;
    }
}

TEST(CRejilla, AnchosEnTwipsYAlineacionGeneral) {
    CRejilla rejilla;
    Llenar(rejilla);
    // A pixel is 15 twips here: 1500 gives 100, and 850 gives 56.67, rounded to 57.
    rejilla.FijarAnchoColumna(0, 1500);
    rejilla.FijarAnchoColumna(1, 850);
    EXPECT_EQ(rejilla.Tabla().columnWidth(0), 100);
    EXPECT_EQ(rejilla.Tabla().columnWidth(1), 57);
    // Never narrower than the header's text.
    const QString larga = "Una cabecera bastante larga";
    // Writing the header is enough to widen the column; no width is set again after it.
    rejilla.FijarTexto(0, 1, larga);
    EXPECT_GT(rejilla.Tabla().columnWidth(1),
              rejilla.Tabla().horizontalHeader()->fontMetrics().horizontalAdvance(larga));
    rejilla.FijarAnchoColumna(0, 3000);
    EXPECT_EQ(rejilla.Tabla().columnWidth(0), 200);
    // The mask drops the vertical flags, so that only left or right is compared.
    const auto alineacion = [&](int fila, int columna) {
        return rejilla.Tabla().item(fila - 1, columna)->textAlignment() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alineacion(1, 0), Qt::AlignLeft);
    EXPECT_EQ(alineacion(1, 1), Qt::AlignRight);  // a number
    // Without a fixed alignment each cell follows its own text: "10" goes right and "-" goes left
    // in the same column.
    rejilla.FijarTexto(2, 1, "-");
    EXPECT_EQ(alineacion(2, 1), Qt::AlignLeft);
    // An alignment set for the column wins over the text and reaches cells already written: "10"
    // moves left, and below "img3" moves right.
    rejilla.FijarAlineacion(1, CRejilla::Alineacion::Izquierda);
    EXPECT_EQ(alineacion(1, 1), Qt::AlignLeft);
    rejilla.FijarAlineacion(0, CRejilla::Alineacion::Derecha);
    EXPECT_EQ(alineacion(3, 0), Qt::AlignRight);
}

TEST(CRejilla, SoloElUsuarioCambiaLaSeleccion) {
    CRejilla rejilla;
    rejilla.resize(300, 200);
    rejilla.show();
    Llenar(rejilla);
    // The spies are attached after the filling, so a row becoming current while the grid fills is
    // not counted.
    QSignalSpy cambios(&rejilla, &CRejilla::SeleccionCambiada);
    QSignalSpy pulsado(&rejilla, &CRejilla::BotonPulsado);
    QSignalSpy soltado(&rejilla, &CRejilla::BotonSoltado);
    rejilla.FijarFila(3);
    rejilla.FijarFilas(6);
    rejilla.FijarTexto(2, 0, "otra");
    rejilla.Limpiar();
    EXPECT_EQ(cambios.count(), 0);

    // The real click goes through the same path as a user's, so it must give one selection change,
    // one press and one release.
    QTest::mouseClick(rejilla.Tabla().viewport(), Qt::LeftButton, {}, Centro(rejilla, 2));
    EXPECT_EQ(cambios.count(), 1);
    EXPECT_EQ(rejilla.Fila(), 2);
    EXPECT_EQ(pulsado.count(), 1);
    EXPECT_EQ(soltado.count(), 1);
    QTest::keyClick(&rejilla.Tabla(), Qt::Key_Down);
    EXPECT_EQ(cambios.count(), 2);
    EXPECT_EQ(rejilla.Fila(), 3);
}

TEST(CRejilla, LaFilaActualSigueAlFinalDeLaSeleccion) {
    CRejilla rejilla;
    rejilla.resize(300, 200);
    rejilla.show();
    Llenar(rejilla);
    // The mode is set on the inner table, so this checks the current row without PermitirRango.
    rejilla.Tabla().setSelectionMode(QAbstractItemView::ContiguousSelection);
    QSignalSpy soltado(&rejilla, &CRejilla::BotonSoltado);
    QTest::mouseClick(rejilla.Tabla().viewport(), Qt::LeftButton, {}, Centro(rejilla, 1));
    QTest::mouseClick(rejilla.Tabla().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      Centro(rejilla, 3));
    EXPECT_EQ(soltado.count(), 2);
    EXPECT_EQ(rejilla.Fila(), 3);
    // selectedRows() lists a row only when all its columns are selected, so 3 also shows that a
    // click takes whole rows.
    EXPECT_EQ(rejilla.Tabla().selectionModel()->selectedRows().size(), 3);
}

// The run follows the keyboard as well as the mouse.
TEST(CRejilla, ElRangoSeleccionadoConElTeclado) {
    CRejilla rejilla;
    rejilla.resize(300, 200);
    rejilla.show();
    Llenar(rejilla);
    // The pair is the first and last grid row; a single current row is a run of one.
    EXPECT_EQ(rejilla.Rango(), (std::pair{1, 1}));
    rejilla.PermitirRango(true);
    QTest::keyClick(&rejilla.Tabla(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&rejilla.Tabla(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(rejilla.Rango(), (std::pair{1, 3}));
    // With nothing selected the run is 0 to 0, which can't be mistaken for data because row 0 is
    // the header.
    rejilla.Tabla().clearSelection();
    EXPECT_EQ(rejilla.Rango(), (std::pair{0, 0}));
}

// Only the allowed columns edit in place; a user's edit is reported, the
// program's writes are not; editing can be turned off and on.
TEST(CRejilla, EdicionEnSuSitioSoloEnLasColumnasPermitidas) {
    CRejilla rejilla;
    rejilla.resize(300, 200);
    rejilla.show();
    Llenar(rejilla);
    EXPECT_EQ(rejilla.Tabla().editTriggers(), QAbstractItemView::NoEditTriggers);
    rejilla.PermitirEdicion({1});
    // Both cells are rewritten after the permission, to show that a program's write leaves the
    // editable flags right.
    rejilla.FijarTexto(2, 0, "img2");
    rejilla.FijarTexto(2, 1, "20");
    EXPECT_FALSE(rejilla.Tabla().item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(rejilla.Tabla().item(1, 1)->flags() & Qt::ItemIsEditable);
    QSignalSpy editado(&rejilla, &CRejilla::TextoEditado);
    // Writing to the item bypasses FijarTexto, so it counts as an edit. The signal carries grid
    // numbers: table row 1 is reported as row 2, with column 1.
    rejilla.Tabla().item(1, 1)->setText("25");  // as an editor commits
    ASSERT_EQ(editado.count(), 1);
    EXPECT_EQ(editado[0][0].toInt(), 2);
    EXPECT_EQ(editado[0][1].toInt(), 1);
    rejilla.HabilitarEdicion(false);
    EXPECT_EQ(rejilla.Tabla().editTriggers(), QAbstractItemView::NoEditTriggers);
    rejilla.HabilitarEdicion(true);
    EXPECT_NE(rejilla.Tabla().editTriggers(), QAbstractItemView::NoEditTriggers);
}

// A name column fits its widest text; the stretched one takes the rest; a
// row's tool tip holds its full text.
TEST(CRejilla, NombresEnterosYLaCarpetaConElResto) {
    CRejilla rejilla;
    rejilla.resize(500, 200);
    // Both sizing modes are chosen before the grid has these columns, so they must still hold once
    // Llenar creates them.
    rejilla.AjustarAlContenido(0);
    rejilla.EstirarColumna(1);
    rejilla.show();
    Llenar(rejilla);
    const QString largo = "un_nombre_de_imagen_bastante_largo.bmp";
    rejilla.FijarTexto(1, 0, largo);
    rejilla.FijarConsejo(1, "/carpeta/" + largo);
    // The check is retried while events run, since the width may settle only after the layout
    // does.
    QTRY_VERIFY(rejilla.Tabla().columnWidth(0) >
                rejilla.Tabla().fontMetrics().horizontalAdvance(largo));
    EXPECT_EQ(rejilla.Tabla().horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    // The tip was given for the row, so it also shows on column 1, not just on the long name.
    EXPECT_EQ(rejilla.Tabla().item(0, 1)->toolTip(), "/carpeta/" + largo);
    EXPECT_FALSE(rejilla.Tabla().tabKeyNavigation());
}

}  // namespace
