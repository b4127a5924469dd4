#pragma once
// What the client knows of the images whose points are in PuntoCons: each
// one's NumPuntos and the penalty the search has charged it since the last
// reset. Every statement that copies candidates, charges or resets them tells
// this account too, so a query's rows are scored without reading Imagen back
// before every query, and a reset knows which sizes it has to rewrite.
// REQUIRES: the candidates' penalties were reset before they were copied, and
// the images copied whole (all those of one size) are of one size at a time,
// as the phased search does.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// What a query row's image contributes to its slot.
struct DatosImagen {
    int numPuntos = 0;
    int penalizacion = 0;
};

class CCuentaCandidatos {
public:
    // Every image of numPuntos points (there are `cuantas`), copied whole and
    // not yet charged.
    void AnotarIguales(int numPuntos, std::size_t cuantas);
    // One image of numPuntos points copied after removals that cost it cargo.
    void AnotarCopiado(const std::string& nombre, int numPuntos, long long cargo);
    // One candidate already in PuntoCons pays cargo.
    void Cobrar(const std::string& nombre, long long cargo);
    // Every candidate of numPuntos points pays cargo.
    void CobrarTamano(int numPuntos, int cargo);
    // Penalizacion = 0 for the candidates of lo to hi points.
    void Reiniciar(int lo, int hi);
    // PuntoCons is empty. What was charged stays charged.
    void Vaciar();
    // The sizes from lo to hi whose images were charged since their last
    // reset, in increasing order; nullopt when a charge went to an image of
    // unknown size.
    std::optional<std::vector<int>> CobradosEntre(int lo, int hi) const;

    // The candidate's data; zeros for an image the account does not hold.
    DatosImagen Datos(const std::string& nombre) const;
    // How many images have points in PuntoCons.
    std::size_t Cuantas() const { return copiados_.size() + cuantasIguales_; }

private:
    void AnotarCobro(int numPuntos, long long cargo);

    std::unordered_map<std::string, DatosImagen> copiados_;
    std::optional<DatosImagen> iguales_;
    std::size_t cuantasIguales_ = 0;
    std::set<int> cobrados_;
    bool cobradoSinTamano_ = false;
};
