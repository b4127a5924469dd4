#pragma once
// Why a view could not be written, told by its folder: the analysis code
// alone (kVistaNoEscrita) only points at the settings, where a full disk or a
// missing folder is the real cause.

#include <optional>
#include <string>

// The folder does not exist, is no folder, may not be written, or its disk
// is full (or has no file entry left); nullopt when none of these holds.
std::optional<std::string> MotivoVistas(const std::string& dirVistas);
