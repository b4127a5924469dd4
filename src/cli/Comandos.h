#pragma once
// Each subcommand of trazalia-cli lives in its own file and registers itself
// on the application here. A command's callback stores its exit status in
// `estado`.

#include <CLI/CLI.hpp>

void RegistrarBd(CLI::App& app, int& estado);
void RegistrarFsql(CLI::App& app, int& estado);
void RegistrarAnalizar(CLI::App& app, int& estado);
void RegistrarBuscar(CLI::App& app, int& estado);
void RegistrarComandoGrupo(CLI::App& app, int& estado);
void RegistrarComandoImagen(CLI::App& app, int& estado);
void RegistrarComandoDemo(CLI::App& app, int& estado);
void RegistrarComandoEvaluar(CLI::App& app, int& estado);
