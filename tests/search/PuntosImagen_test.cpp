// The packed copy of each image's points (PuntosImagen) against Punto, its
// source: a snapshot read from the packings must be the one read from the
// rows, whoever wrote them, and any image whose rows changed behind the
// packings' back is read from Punto until they are filled in again.

#include "db/PuntosImagen.h"

#include <gtest/gtest.h>

#include <sstream>

#include "CColeccionPrueba.h"
#include "collection/EscrituraImagen.h"
#include "collection/Imagenes.h"
#include "db/CDialecto.h"
#include "db/COTransaccion.h"
#include "db/PuntosEmpaquetados.h"
#include "search/memoria/CInstantanea.h"

namespace {

// Everything a search reads of the snapshot, image by image.
std::string Describir(const CInstantanea& s) {
    std::ostringstream o;
    const ColumnasPuntos& p = s.Puntos();
    for (const CInstantanea::Imagen& im : s.Imagenes()) {
        o << s.Nombre(im) << " g" << im.grupo << " n" << im.numPuntos << ":";
        for (std::uint64_t j = im.primerPunto; j < im.primerPunto + im.cuantosPuntos; ++j)
            o << " " << p.id[j] << "/" << p.orden[j] << "/" << p.curvatura[j] << "/"
              << p.distancia[j] << "/" << p.distanciaReal[j] << "/" << int{p.signo[j]} << "/"
              << int{p.nulos[j]};
        o << "\n";
    }
    return o.str();
}

DescripcionImagen Descripcion(int semilla, int puntos) {
    DescripcionImagen d;
    d.numPuntos = puntos;
    d.longitud = 100;
    for (int i = 0; i < puntos; ++i) {
        PuntoCaracteristico p;
        p.curvatura = (semilla * 7 + i * 13) % 101;
        p.signo = (semilla + i) % 2;
        p.distancia = (semilla * 3 + i * 11) % 101;
        p.distanciaReal = semilla * 5 + i;
        d.puntos.push_back(p);
    }
    return d;
}

class PuntosImagenTest : public PruebaPorBackend {
protected:
    std::shared_ptr<const CInstantanea> Leer() {
        std::string error;
        auto s = CInstantanea::Leer(base.db, &error);
        EXPECT_TRUE(s) << error;
        return s;
    }

    // The snapshot as a search reads it, checked against Punto's rows;
    // whether it came from the packings.
    bool DeEmpaquetadosYComoPunto() {
        std::string error;
        const auto dePunto = CInstantanea::LeerDePunto(base.db, &error);
        EXPECT_TRUE(dePunto) << error;
        const auto leida = Leer();
        if (!dePunto || !leida) return false;
        EXPECT_EQ(Describir(*leida), Describir(*dePunto));
        return leida->DeEmpaquetados();
    }

    void Registrar(const std::vector<std::pair<std::string, DescripcionImagen>>& imagenes) {
        std::vector<ImagenAnalizada> lote;
        for (const auto& [ruta, d] : imagenes) lote.push_back({ruta, &d});
        const ResultadoEscritura r =
            lote.size() == 1 ? EscribirImagen(base.db, lote[0].ruta, "g", *lote[0].descripcion)
                             : EscribirImagenes(base.db, "g", lote);
        ASSERT_EQ(r.estado, EstadoEscritura::Escrita) << r.error;
    }
};

TEST_P(PuntosImagenTest, ElRegistroEscribeLosPaquetesYBorrarYVolverARegistrarLosMantiene) {
    base.Grupo("g");
    Registrar({{"/a.bmp", Descripcion(1, 8)}});
    Registrar({{"/b.bmp", Descripcion(2, 9)},
               {"/c.bmp", Descripcion(3, 0)},
               {"/d.bmp", Descripcion(4, 12)}});
    EXPECT_TRUE(DeEmpaquetadosYComoPunto());
    ASSERT_FALSE(EliminarImagen(base.db, "", "/b.bmp").has_value());
    EXPECT_TRUE(DeEmpaquetadosYComoPunto());
    Registrar({{"/b.bmp", Descripcion(5, 7)}});
    EXPECT_TRUE(DeEmpaquetadosYComoPunto());
}

// Rows written or changed without their packing (another tool, an earlier
// version): the snapshot reads Punto, and the upkeep at open fills the
// packings in again. A damaged packing is read past the same way, and the
// repair writes it anew.
TEST_P(PuntosImagenTest, LoQueCambiaAEspaldasDeLosPaquetesSeLeeDePuntoHastaRehacerlos) {
    base.Grupo("g");
    Registrar({{"/a.bmp", Descripcion(1, 8)}, {"/b.bmp", Descripcion(2, 5)}});
    const std::vector<std::pair<std::string, bool>> cambios{
        {"INSERT INTO Imagen VALUES ('/sin.bmp', 2, 10, 0, 'g')", false},
        {"UPDATE Punto SET Curvatura = 77 WHERE INombre = '/a.bmp' AND Orden = 3", false},
        {"UPDATE Punto SET Distancia = NULL, Orden = -7 WHERE INombre = '/a.bmp' AND "
         "Orden = 1",
         false},
        {"DELETE FROM Punto WHERE INombre = '/b.bmp' AND Orden = 2", false},
        {"INSERT INTO Punto VALUES (900, 1, 3, 4, 5, 1, 0, 0, '/sin.bmp')", false},
        {"UPDATE PuntosImagen SET Puntos = " + base.db.Dialecto().LiteralBinario("\x01\x02") +
             " WHERE INombre = '/b.bmp'",
         true},
    };
    for (const auto& [cambio, danado] : cambios) {
        ASSERT_EQ(base.db.ExecuteSQL(cambio), 0) << cambio << ": " << base.db.GetErrorText();
        EXPECT_FALSE(DeEmpaquetadosYComoPunto()) << cambio;
        if (danado)
            ASSERT_EQ(RehacerPuntosImagen(base.db), 0) << base.db.GetErrorText();
        else
            AsegurarPuntosImagen(base.db);
        EXPECT_TRUE(DeEmpaquetadosYComoPunto()) << cambio;
    }
}

// The packings are read on a connection of their own beside Imagen's: one
// of a name no image has is left wherever it falls in name order, and what
// an open transaction changed is read on its own connection.
TEST_P(PuntosImagenTest, UnPaqueteSinImagenSeDejaYLoQueCambiaUnaTransaccionAbiertaSeLee) {
    base.Grupo("g");
    Registrar({{"/b.bmp", Descripcion(1, 8)}, {"/d.bmp", Descripcion(2, 5)}});
    std::string paquete = EmpaquetadoVacio();
    Empaquetar({900, 1, 30, 40, 50, 1, 0}, paquete);
    for (const char* huerfana : {"/a.bmp", "/c.bmp", "/e.bmp"}) {
        const std::string sql = std::string("INSERT INTO PuntosImagen VALUES ('") + huerfana +
                                "', " + base.db.Dialecto().LiteralBinario(paquete) + ")";
        ASSERT_EQ(base.db.ExecuteSQL(sql), 0) << base.db.GetErrorText();
    }
    EXPECT_TRUE(DeEmpaquetadosYComoPunto());
    COTransaccion transaccion(base.db);
    ASSERT_TRUE(transaccion.Iniciada());
    ASSERT_EQ(base.db.ExecuteSQL("DELETE FROM PuntosImagen WHERE INombre = '/b.bmp'"), 0)
        << base.db.GetErrorText();
    EXPECT_FALSE(DeEmpaquetadosYComoPunto());
}

TEST_P(PuntosImagenTest, UnaColeccionSinLaTablaLaRecibeLlenaAlAbrirse) {
    base.Grupo("g");
    base.Imagen("/a.bmp", "g", Contorno({10, 20, 30}, {0, 1, 0}, {40, 30, 30}));
    base.Imagen("/b.bmp", "g", Contorno({50, 60}, {1, 1}, {50, 50}));
    for (const char* tabla : {"PuntosImagen", "PuntosImagenRevision"})
        ASSERT_EQ(base.db.ExecuteSQL(std::string("DROP TABLE ") + tabla), 0)
            << base.db.GetErrorText();
    EXPECT_FALSE(HayPuntosImagen(base.db));
    EXPECT_FALSE(DeEmpaquetadosYComoPunto());
    ODatabase otra;
    ASSERT_EQ(base.AbrirOtra(otra), 0) << otra.GetErrorText();
    EXPECT_TRUE(DeEmpaquetadosYComoPunto());
}

TRAZALIA_EN_CADA_BACKEND(PuntosImagenTest);

}  // namespace
