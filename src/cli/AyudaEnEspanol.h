#pragma once
// trazalia-cli speaks Spanish in its help and in its argument errors: the
// labels, groups and flags CLI11 writes in English get Spanish texts.

#include <CLI/CLI.hpp>

// Spanish labels of the help, the Spanish --help and --version flags (the
// version is the project's) and the Spanish failure message. Call before any
// subcommand or option is registered: subcommands inherit these settings.
void PrepararAyudaEnEspanol(CLI::App& app);

// Puts every subcommand under app, at any depth, in the help's group
// "Órdenes", and every option's type in Spanish. Call once every subcommand
// and option is registered.
void CompletarAyudaEnEspanol(CLI::App& app);
