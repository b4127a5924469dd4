#include "collection/CEscrituraEnLotes.h"

namespace {

bool PorEscribir(const DescripcionImagen& d) { return d.codigo == 0; }

}  // namespace

CEscrituraEnLotes::CEscrituraEnLotes(CRegistro& registro, std::vector<RegistroFichero>& salida,
                                     const ProgresoLote& progreso, std::size_t imagenesPorLote)
    : registro_(registro),
      salida_(salida),
      progreso_(progreso),
      imagenesPorLote_(imagenesPorLote) {}

void CEscrituraEnLotes::Anotar(std::size_t i, ResultadoRegistro resultado) {
    pendientes_.push_back({i, std::move(resultado), {}});
}

void CEscrituraEnLotes::Anotar(std::size_t i, DescripcionImagen d) {
    const bool porEscribir = PorEscribir(d);
    pendientes_.push_back({i, std::nullopt, std::move(d)});
    if (porEscribir && ++imagenes_ == imagenesPorLote_) Terminar();
}

void CEscrituraEnLotes::Terminar() {
    const std::size_t informados = Informar();
    Descartar(informados, pendientes_.size());
    Resolver(informados, EscribirJuntas(informados));
    pendientes_.clear();
    imagenes_ = 0;
}

// Progress for each pending file in turn; a refusal cancels after that file.
std::size_t CEscrituraEnLotes::Informar() {
    std::size_t informados = 0;
    while (sigue_ && informados < pendientes_.size()) {
        ++informados;
        sigue_ = !progreso_ || progreso_(++hechos_, static_cast<int>(salida_.size()));
    }
    return informados;
}

// A single image goes the ordinary way.
bool CEscrituraEnLotes::EscribirJuntas(std::size_t cuantos) {
    std::vector<ImagenAnalizada> lote;
    for (std::size_t k = 0; k < cuantos; ++k) {
        const Pendiente& p = pendientes_[k];
        if (!p.resultado && PorEscribir(p.analisis))
            lote.push_back({salida_[p.indice].ruta, &p.analisis});
    }
    return lote.size() > 1 && registro_.EscribirJuntas(lote);
}

// When the lot was not written together, each image is written by itself: a
// duplicate then shows which file it was, and a failure of the database stops
// the batch at the file it failed on.
void CEscrituraEnLotes::Resolver(std::size_t cuantos, bool escritas) {
    for (std::size_t k = 0; k < cuantos; ++k) {
        Pendiente& p = pendientes_[k];
        ResultadoRegistro& resultado = salida_[p.indice].resultado;
        if (p.resultado)
            resultado = std::move(*p.resultado);
        else if (escritas && PorEscribir(p.analisis))
            resultado = RegistroHecho();
        else
            resultado = registro_.Escribir(salida_[p.indice].ruta, p.analisis);
        if (resultado.estado == EstadoRegistro::FalloEscritura) {
            sigue_ = false;
            Descartar(k + 1, cuantos);
            return;
        }
    }
}

void CEscrituraEnLotes::Descartar(std::size_t desde, std::size_t hasta) {
    for (std::size_t k = desde; k < hasta; ++k) {
        const Pendiente& p = pendientes_[k];
        if (!p.resultado) registro_.Descartar(salida_[p.indice].ruta, p.analisis);
    }
}
