/*
 * Generates reproducible families of similar contours and writes them as SQL rows, and builds a
 * query related to one of them. GenerarColeccion derives a base shape per family, varies it for
 * each image through Miembro and passes the result to CEscritor, which batches the inserts inside
 * one transaction. ModeloTipico rebuilds a family's base from the same seed instead of reading the
 * database. Both rely on BaseDeFamilia giving the same shape for the same seed and family number,
 * so changing the order of its random draws changes collection and query alike.
 */
#include "ColeccionSintetica.h"

#include <fmt/core.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "db/COTransaccion.h"
#include "db/ODatabase.h"

namespace {

constexpr int kFilasPorSentencia = 250;
constexpr std::size_t kPuntosModelo = 12;

// A signo of 1 is written as "-" in a query and 0 as "+". The weights are relative: only their
// ratio to the sum over the shape matters, and Distancias does that conversion.
struct Punto {
    int curvatura;
    int signo;
    int peso;  // share of the contour up to the next point
};
using Forma = std::vector<Punto>;

// Point counts of analysed silhouettes cluster around a dozen.
int NumeroPuntos(std::mt19937& azar) {
    std::normal_distribution<double> normal(12.0, 4.0);
    return std::clamp(static_cast<int>(std::lround(normal(azar))), 3, 25);
}

Forma FormaBase(std::mt19937& azar, int n) {
    std::uniform_int_distribution<int> curvatura(3, 90), peso(20, 200), concavo(0, 9);
    Forma forma;
    // Braced initialisers are evaluated left to right, so the draws come in a fixed order:
    // curvature, sign, weight. Values 0, 1 and 2 out of 0 to 9 give sign 1, about three points in
    // ten.
    for (int i = 0; i < n; ++i) forma.push_back({curvatura(azar), concavo(azar) < 3, peso(azar)});
    return forma;
}

// Drops the point of least curvature and gives its stretch to the one before, so the contour's
// total weight is unchanged: weights 50, 30, 70 with the middle point weakest become 80, 70. The
// contour is closed, so the point before the first is the last. The weight moves before erase,
// which invalidates the iterators.
void QuitarPuntoDebil(Forma& forma) {
    const auto debil = std::min_element(forma.begin(), forma.end(),
                                        [](auto& a, auto& b) { return a.curvatura < b.curvatura; });
    const auto anterior = debil == forma.begin() ? forma.end() - 1 : debil - 1;
    anterior->peso += debil->peso;
    forma.erase(debil);
}

// Splits one point's stretch in two and puts a gently curved point with sign 0 in between. A
// weight of 51 leaves 26 with the old point and gives 25 to the new one, keeping the total.
void PartirTramo(std::mt19937& azar, Forma& forma) {
    std::uniform_int_distribution<std::size_t> donde(0, forma.size() - 1);
    const auto i = donde(azar);
    const int mitad = forma[i].peso / 2;
    forma[i].peso -= mitad;
    forma.insert(forma.begin() + i + 1,
                 Punto{std::uniform_int_distribution<int>(3, 20)(azar), 0, std::max(1, mitad)});
}

// A relative: values moved a little, sometimes a point more or less, and the
// contour traced from another start.
Forma Miembro(std::mt19937& azar, const Forma& base) {
    Forma forma = base;
    std::uniform_int_distribution<int> ruidoCurvatura(-8, 8), ruidoPeso(-15, 15), cambio(0, 9);
    for (auto& p : forma) {
        p.curvatura = std::clamp(p.curvatura + ruidoCurvatura(azar), 0, 100);
        p.peso = std::max(5, p.peso + ruidoPeso(azar));
    }
    // One draw decides both changes, so they never occur together: 0 and 1 remove a point, 8 and 9
    // add one, and 2 to 7 leave the count alone. The size checks keep shapes within the 3 to 25
    // points of NumeroPuntos.
    const int c = cambio(azar);
    if (c < 2 && forma.size() > 3) QuitarPuntoDebil(forma);
    if (c >= 8 && forma.size() < 25) PartirTramo(azar, forma);
    std::uniform_int_distribution<std::size_t> inicio(0, forma.size() - 1);
    std::rotate(forma.begin(), forma.begin() + inicio(azar), forma.end());
    return forma;
}

// Distances in percent of the contour and in samples, as the analysis stores them.
std::vector<std::pair<int, int>> Distancias(const Forma& forma, int longitud) {
    const int total = std::accumulate(forma.begin(), forma.end(), 0,
                                      [](int s, const Punto& p) { return s + p.peso; });
    std::vector<std::pair<int, int>> distancias;
    for (const auto& p : forma) {
        // Weights 50, 50, 100 over 1,000 samples give 25, 25, 50 percent and 250, 250, 500
        // samples. Each value is rounded by itself, so the percentages need not add up to 100:
        // three equal weights give 33 each.
        distancias.emplace_back(static_cast<int>(std::lround(100.0 * p.peso / total)),
                                static_cast<int>(std::lround(1.0 * longitud * p.peso / total)));
    }
    return distancias;
}

// Collects rows per table and sends them as multi-row inserts. Terminar must be called at the end,
// or the last incomplete batches are never written and errors go unreported.
class CEscritor {
public:
    explicit CEscritor(ODatabase& db) : db_(db) {}

    void Imagen(const std::string& nombre, const std::string& grupo, const Forma& forma,
                int longitud) {
        Anadir(imagenes_, fmt::format("('{}',{},{},0,'{}')", nombre, forma.size(), longitud, grupo),
               "Imagen");
        const auto distancias = Distancias(forma, longitud);
        for (std::size_t i = 0; i < forma.size(); ++i) {
            // Point numbers run on across images from 1, which is why the collection must start
            // empty. Points fill their batch sooner than images do, so a point statement can go
            // out before the row of the image it names.
            Anadir(puntos_,
                   fmt::format("({},{},{},{},{},{},0,0,'{}')", ++idPunto_, forma[i].signo,
                               distancias[i].second, distancias[i].first, forma[i].curvatura, i + 1,
                               nombre),
                   "Punto");
        }
    }
    int Terminar() {
        Volcar(imagenes_, "Imagen");
        Volcar(puntos_, "Punto");
        return error_;
    }

private:
    void Anadir(std::vector<std::string>& filas, std::string fila, const char* tabla) {
        filas.push_back(std::move(fila));
        if (filas.size() == kFilasPorSentencia) Volcar(filas, tabla);
    }
    void Volcar(std::vector<std::string>& filas, const char* tabla) {
        if (filas.empty()) return;
        std::string sql = fmt::format("INSERT INTO {} VALUES ", tabla);
        for (std::size_t i = 0; i < filas.size(); ++i) sql += (i ? "," : "") + filas[i];
        // The first error is kept for Terminar; later batches are still sent but cannot overwrite
        // it.
        if (const int e = db_.ExecuteSQL(sql); e != 0 && error_ == 0) error_ = e;
        filas.clear();
    }

    ODatabase& db_;
    std::vector<std::string> imagenes_;
    std::vector<std::string> puntos_;
    long idPunto_ = 0;
    int error_ = 0;
};

std::string NombreGrupo(int g) { return fmt::format("Grupo{:02}", g); }

// Each family and each image draws from its own generator, so that the query
// can be made a relative of a family without replaying the whole collection.
Forma BaseDeFamilia(const ParametrosColeccion& p, int familia) {
    // Unsigned arithmetic wraps on overflow, so large seeds stay well defined.
    std::mt19937 azar(p.semilla * 7919u + static_cast<unsigned>(familia));
    return FormaBase(azar, NumeroPuntos(azar));
}

std::mt19937 AzarDeImagen(const ParametrosColeccion& p, int i) {
    return std::mt19937(p.semilla * 104729u + static_cast<unsigned>(i) + 1u);
}

}  // namespace

int GenerarColeccion(ODatabase& db, const ParametrosColeccion& p) {
    COTransaccion transaccion(db);
    for (int g = 0; g < p.grupos; ++g) {
        db.ExecuteSQL(fmt::format("INSERT INTO Grupo VALUES ('{}', 3)", NombreGrupo(g)));
    }
    CEscritor escritor(db);
    Forma base;
    for (int i = 0; i < p.imagenes; ++i) {
        // With 20 members and 10 groups, image 45 is member 5 of family 2, in Grupo05. Its base
        // was drawn at image 40 and is reused until image 59. A family is spread over all ten
        // groups, two members in each.
        const int familia = i / p.miembrosPorFamilia;
        if (i % p.miembrosPorFamilia == 0) base = BaseDeFamilia(p, familia);
        auto azar = AzarDeImagen(p, i);
        const int longitud = std::uniform_int_distribution<int>(400, 1600)(azar);
        const auto grupo = NombreGrupo(i % p.grupos);
        escritor.Imagen(fmt::format("/banco/{}/familia{:04}_{:02}.bmp", grupo, familia,
                                    i % p.miembrosPorFamilia),
                        grupo, Miembro(azar, base), longitud);
    }
    if (const int e = escritor.Terminar(); e != 0) return e;
    return transaccion.Commit();
}

std::vector<FilaPunto> ModeloTipico(const ParametrosColeccion& p, bool distanciaReal) {
    // The choice depends on the seed and not on the number of images, so collections of different
    // sizes get the same query.
    int familia = 0;
    while (BaseDeFamilia(p, familia).size() != kPuntosModelo) ++familia;
    std::mt19937 azar(p.semilla + 1);
    Forma forma = BaseDeFamilia(p, familia);
    std::uniform_int_distribution<int> ruido(-5, 5);
    // Only curvatures are disturbed; point count, signs, weights and starting point stay those of
    // the family's base.
    for (auto& punto : forma) punto.curvatura = std::clamp(punto.curvatura + ruido(azar), 0, 100);
    std::vector<FilaPunto> filas;
    // A nominal contour of 1,000 samples, inside the generated range of 400 to 1,600; one percent
    // of it is 10 samples.
    const auto distancias = Distancias(forma, 1000);
    for (std::size_t i = 0; i < forma.size(); ++i) {
        const int distancia = distanciaReal ? distancias[i].second : distancias[i].first;
        filas.push_back({std::to_string(i + 1), std::to_string(forma[i].curvatura),
                         forma[i].signo ? "-" : "+", std::to_string(distancia)});
    }
    return filas;
}
