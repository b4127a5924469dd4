#pragma once
// The writing half of a batch registration. The files' outcomes arrive in the
// order given; the analysed images are written a lot at a time, each lot in
// one transaction, since a transaction per image costs a round of statements
// and a commit each. Progress is reported file by file as a lot is about to be
// written, so that a cancellation falls between two files: the files before
// it are written, the ones after it are not.

#include <cstddef>
#include <optional>
#include <vector>

#include "collection/RegistroLote.h"

class CEscrituraEnLotes {
public:
    // Outcomes go into `salida`.
    CEscrituraEnLotes(CRegistro& registro, std::vector<RegistroFichero>& salida,
                      const ProgresoLote& progreso, std::size_t imagenesPorLote);

    // salida[i] is known without writing (a duplicate).
    void Anotar(std::size_t i, ResultadoRegistro resultado);
    // salida[i] was analysed; it is written with its lot.
    void Anotar(std::size_t i, DescripcionImagen d);
    // Writes what is still pending.
    void Terminar();
    // False once the batch was cancelled or the database failed: later files
    // are left NoIntentada.
    bool Sigue() const { return sigue_; }

private:
    struct Pendiente {
        std::size_t indice;
        std::optional<ResultadoRegistro> resultado;
        DescripcionImagen analisis;
    };

    std::size_t Informar();
    bool EscribirJuntas(std::size_t cuantos);
    void Resolver(std::size_t cuantos, bool escritas);
    void Descartar(std::size_t desde, std::size_t hasta);

    CRegistro& registro_;
    std::vector<RegistroFichero>& salida_;
    const ProgresoLote& progreso_;
    std::size_t imagenesPorLote_;
    int hechos_ = 0;
    bool sigue_ = true;
    std::size_t imagenes_ = 0;  // pending images to write
    std::vector<Pendiente> pendientes_;
};
