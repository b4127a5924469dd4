#pragma once
// A scratch SQLite collection for an evaluation, in a folder of its own: the
// images are registered into one file, which is then copied once per lane of
// queries. The working tables of a search are shared by every connection to
// a database, whose reservation refuses a second search while one runs; on
// their own copies the lanes search at once.

#include <filesystem>
#include <memory>
#include <vector>

#include "evaluation/CDestinoEvaluacion.h"
#include "session/CSesion.h"

class CColeccionTemporal : public CDestinoEvaluacion {
public:
    // The files go into `carpeta`, created by Preparar and removed by Recoger.
    explicit CColeccionTemporal(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {}
    ~CColeccionTemporal() override { Recoger(); }

    std::optional<FalloOperacion> Preparar(double sigma) override;
    ODatabase& Registro() override { return registro_.Bd(); }
    std::variant<std::vector<ODatabase*>, FalloOperacion> Consultas(int maximo) override;
    std::optional<FalloOperacion> Recoger() override;

private:
    std::optional<FalloOperacion> AbrirCopia(int i);
    std::filesystem::path Fichero(const std::string& nombre) const { return carpeta_ / nombre; }

    std::filesystem::path carpeta_;
    CSesion registro_;
    std::vector<std::unique_ptr<CSesion>> consultas_;
};
