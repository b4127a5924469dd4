// The binary copy's reader on streams built here byte by byte: every value
// it must tell apart (NULL, empty, bytes that the text format would escape,
// each integer width and sign), cut into pieces at every place, and the
// streams it must refuse.

#include "db/postgresql/CopiaBinaria.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/Soci.h"
#include "tests/db/support/FilaLeida.h"

namespace {

// Builds a binary copy stream field by field. The methods return the object so that calls can be
// chained, and nothing checks that the fields added match the number given to Tupla, which lets a
// test build a wrong stream on purpose.
class Flujo {
public:
    Flujo() {
        // The length is given because the signature ends in a zero byte, which a plain string
        // literal argument would drop.
        datos_.append("PGCOPY\n\377\r\n\0", 11);
        Entero(0, 4);  // flags
        // The 3 is the length of the extension and must match the "xyz" added next.
        Entero(3, 4);  // a header extension, to be skipped
        datos_.append("xyz");
    }
    Flujo& Tupla(int campos) {
        Entero(static_cast<std::uint64_t>(campos), 2);
        return *this;
    }
    Flujo& Nulo() {
        // As a signed 32-bit length this is -1, which marks NULL and has no bytes after it. An
        // empty value has length 0 instead.
        Entero(0xffffffff, 4);
        return *this;
    }
    Flujo& Bytes(const std::string& b) {
        Entero(b.size(), 4);
        datos_ += b;
        return *this;
    }
    Flujo& EnteroDe(long long v, int bytes) {
        Entero(static_cast<std::uint64_t>(bytes), 4);
        Entero(static_cast<std::uint64_t>(v), bytes);
        return *this;
    }
    Flujo& Fin() {
        // In the place of a field count, 0xffff is -1 and ends the stream.
        Entero(0xffff, 2);
        return *this;
    }
    // The reference points into this object, so text taken from a temporary Flujo must be copied
    // or used within the same statement.
    const std::string& Datos() const { return datos_; }

private:
    void Entero(std::uint64_t v, int bytes) {
        // Highest byte first, as the format requires. Negative values arrive in two's complement,
        // so -2 in 2 bytes is written as ff fe.
        for (int i = bytes - 1; i >= 0; --i)
            datos_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    std::string datos_;
};

// Reads the stream cut at the given places, one piece a Leer.
std::vector<FilaLeida> Leer(const std::string& datos, FormaFilas forma,
                            const std::vector<std::size_t>& cortes) {
    std::vector<FilaLeida> filas;
    const AlLeerFila alLeer = [&](const FilaCruda& f) { filas.push_back(FilaLeida::De(f, forma)); };
    CCopiaBinaria copia(forma, alLeer);
    std::size_t desde = 0;
    // The cuts must be in ascending order, since each piece runs from the previous cut to this
    // one.
    for (std::size_t corte : cortes) {
        copia.Leer(std::string_view(datos).substr(desde, corte - desde));
        desde = corte;
    }
    copia.Leer(std::string_view(datos).substr(desde));
    // A stream cut short looks valid until its end is announced, so this call is needed after the
    // last piece.
    copia.Terminar();
    return filas;
}

// The explicit length of 10 keeps the zero byte and what follows it.
const std::string kEscapable("a\tb\nc\\d\0e\xff", 10);

// Integers in the same column change width between rows, 2 bytes in the first and 4 in the third,
// so the reader must take the width from each field's length.
Flujo FlujoDeMuestra() {
    Flujo f;
    f.Tupla(5)
        .Bytes("nombre")
        .Bytes(kEscapable)
        .EnteroDe(-2, 2)
        .EnteroDe(-70000, 4)
        .EnteroDe(-5000000000LL, 8);
    f.Tupla(5).Nulo().Bytes("").Nulo().EnteroDe(32767, 2).EnteroDe(9000000000000000000LL, 8);
    f.Tupla(5).Bytes("").Nulo().EnteroDe(0, 4).Nulo().EnteroDe(2147483647, 4);
    return f.Fin();
}

const std::vector<FilaLeida> kFilasDeMuestra = {
    {{"nombre", kEscapable}, {-2, -70000, -5000000000LL}},
    {{std::nullopt, ""}, {std::nullopt, 32767, 9000000000000000000LL}},
    {{"", std::nullopt}, {0, std::nullopt, 2147483647}},
};

TEST(CopiaBinaria, LeeNulosVaciosBytesYCadaAnchoDeEnteroEnterosOCortadosPorCualquierSitio) {
    const std::string datos = FlujoDeMuestra().Datos();
    const FormaFilas forma{2, 3};
    EXPECT_EQ(Leer(datos, forma, {}), kFilasDeMuestra);
    // Both ends are included, so an empty first piece and an empty last piece are tried too.
    for (std::size_t corte = 0; corte <= datos.size(); ++corte)
        EXPECT_EQ(Leer(datos, forma, {corte}), kFilasDeMuestra) << "cortado en " << corte;
    std::vector<std::size_t> byteAByte;
    for (std::size_t i = 1; i < datos.size(); ++i) byteAByte.push_back(i);
    EXPECT_EQ(Leer(datos, forma, byteAByte), kFilasDeMuestra);
}

TEST(CopiaBinaria, SinFilasSoloCabeceraYFin) {
    EXPECT_TRUE(Leer(Flujo().Fin().Datos(), {1, 0}, {}).empty());
}

TEST(CopiaBinaria, RechazaLoQueNoEsUnaCopiaDeFilasDeEsaForma) {
    const std::string buena = Flujo().Tupla(1).EnteroDe(7, 4).Fin().Datos();
    std::string sinFirma = buena;
    sinFirma[1] = 'X';
    std::string conOids = buena;
    // The signature takes bytes 0 to 10 and the flags bytes 11 to 14, so byte 12 holds bits 16 to
    // 23.
    conOids[12] = 1;  // bit 16 of the flags, in network order
    // The two bytes removed are the end marker; the row itself is whole.
    const std::string truncada = buena.substr(0, buena.size() - 2);
    const std::string anchoRaro = Flujo().Tupla(1).Bytes("abc").Fin().Datos();
    const std::string otrosCampos = Flujo().Tupla(2).EnteroDe(7, 4).EnteroDe(8, 4).Fin().Datos();
    const std::string trasElFin = buena + "x";
    const std::pair<const char*, std::string> casos[] = {
        {"sin firma", sinFirma},
        {"con identificadores", conOids},
        {"truncada", truncada},
        {"entero de 3 bytes", anchoRaro},
        {"otro número de campos", otrosCampos},
        {"datos tras el fin", trasElFin},
    };
    for (const auto& [caso, datos] : casos)
        EXPECT_THROW(Leer(datos, {0, 1}, {}), soci::soci_error) << caso;
    // The unaltered stream is accepted, so each refusal above comes from its one change.
    EXPECT_EQ(Leer(buena, {0, 1}, {}), (std::vector<FilaLeida>{{{}, {7}}}));
}

}  // namespace
