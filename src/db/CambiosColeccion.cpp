/*
 * Reads the collection's mark through the bulk row reader, runs the counter's script when no mark
 * can be read, and recognises the schema's own triggers by name.
 */
#include "db/CambiosColeccion.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "db/CDialecto.h"
#include "db/ODatabase.h"

std::optional<MarcaCambios> LeerMarca(ODatabase& db, const std::string& tabla) {
    std::optional<MarcaCambios> marca;
    // A raw row has its text columns first, so the empty text fills that place and {1, 2} means
    // one text and two integers. The first row without a NULL wins.
    const int r = db.LeerFilasCrudas("SELECT '', Coleccion, Contador FROM " + tabla, {1, 2},
                                     [&](const FilaCruda& f) {
                                         if (!marca && !f.enteroNulo[0] && !f.enteroNulo[1])
                                             marca = MarcaCambios{f.enteros[0], f.enteros[1]};
                                     });
    if (r != 0) return std::nullopt;
    return marca;
}

std::optional<MarcaCambios> LeerMarcaCambios(ODatabase& db) {
    return LeerMarca(db, "CambiosColeccion");
}

void AsegurarContadorCambios(ODatabase& db) {
    if (LeerMarcaCambios(db)) return;
    // A failed read also leads here, which the script's being idempotent allows. Its result is not
    // reported.
    db.ExecuteScript(db.Dialecto().GuionCambios());
}

bool EsDisparadorDeCambios(const std::string& nombre) {
    static constexpr std::array<const char*, 10> kPropios{
        "CAMBIOIMAGENALTA",   "CAMBIOIMAGENBAJA",   "CAMBIOIMAGEN",     "CAMBIOGRUPOALTA",
        "CAMBIOGRUPOBAJA",    "CAMBIOGRUPO",        "PUNTOSIMAGENALTA", "PUNTOSIMAGENBAJA",
        "PUNTOSIMAGENCAMBIO", "PUNTOSIMAGENVACIADO"};
    // The list is in capitals, so "CambioGrupo" is compared as "CAMBIOGRUPO".
    std::string mayusculas = nombre;
    std::transform(mayusculas.begin(), mayusculas.end(), mayusculas.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return std::find(kPropios.begin(), kPropios.end(), mayusculas) != kPropios.end();
}
