#pragma once
// The argument errors of trazalia-cli in Spanish. CLI11 composes its
// messages in English from a few fixed patterns; each known pattern is
// rewritten, and anything else keeps its text as a detail line under a
// Spanish one.

#include <CLI/CLI.hpp>
#include <string>

// The Spanish text of a parse error raised under app, ending with a hint
// to --help. Suits CLI::App::failure_message.
std::string MensajeErrorArgumentos(const CLI::App* app, const CLI::Error& error);
