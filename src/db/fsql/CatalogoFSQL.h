#pragma once
// What the translator needs to know about the database: which tables exist,
// their columns, and the margin (Margen in FAM) of each fuzzy attribute.

#include <map>
#include <optional>
#include <string>
#include <vector>

struct ColumnaCatalogo {
    std::string nombre;            // as the database has it
    std::optional<double> margen;  // set only for fuzzy attributes
    std::string tipo = {};         // declared type in upper case; empty when unknown
};

struct TablaCatalogo {
    std::string nombre;
    std::vector<ColumnaCatalogo> columnas;

    // Matched regardless of letter case; null when absent.
    const ColumnaCatalogo* Buscar(const std::string& columna) const;
};

// Upper case of ASCII letters; the names the catalog compares.
std::string NombreCanonico(const std::string& nombre);

class CCatalogoFSQL {
public:
    enum class Busqueda { kEncontrada, kNoExiste, kFallo };

    virtual ~CCatalogoFSQL() = default;
    // Looks a table up regardless of letter case. kFallo when the database
    // could not be asked; TextoFallo() then says why.
    virtual Busqueda BuscarTabla(const std::string& nombre, TablaCatalogo* tabla) = 0;
    virtual std::string TextoFallo() const { return {}; }
};

// A catalog held in memory, for tests and for the fuzzing target.
class CCatalogoMemoria : public CCatalogoFSQL {
public:
    void Anadir(TablaCatalogo tabla);
    Busqueda BuscarTabla(const std::string& nombre, TablaCatalogo* tabla) override;

private:
    std::map<std::string, TablaCatalogo> tablas_;
};

// Imagen, Punto and PuntoCons with their installed margins (70 for
// Curvatura and Distancia, 1 for Signo, 50 for Distancia_real).
CCatalogoMemoria CatalogoTrazalia();
