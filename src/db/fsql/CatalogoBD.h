#pragma once
// The catalog of the connected database: tables and columns from the views
// user_objects and user_tab_columns, margins from FAM. One instance serves one
// translation and remembers what it read only for that translation, so a
// margin changed by the configuration dialog takes effect on the next query.

#include <map>
#include <string>

#include "db/fsql/CatalogoFSQL.h"

class ODatabase;

class CCatalogoBD : public CCatalogoFSQL {
public:
    explicit CCatalogoBD(ODatabase& db) : db_(db) {}
    Busqueda BuscarTabla(const std::string& nombre, TablaCatalogo* tabla) override;
    std::string TextoFallo() const override { return fallo_; }

private:
    Busqueda Leer(const std::string& canonico, TablaCatalogo* tabla);

    ODatabase& db_;
    std::map<std::string, TablaCatalogo> leidas_;
    std::string fallo_;
};
