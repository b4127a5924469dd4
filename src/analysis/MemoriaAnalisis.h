#pragma once
// The memory one analysis of a BMP file may take, told from the file's header before
// anything is decoded, so that a caller can refuse or postpone a picture that would
// not fit (a few bytes of RLE data can declare 20000 x 20000 pixels).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Bytes held at once by Cargar and Analizar: the file read whole, the block it becomes
// (rows expanded, full palette), and for an 8-bit picture, the only depth the pipeline
// goes past its grey test with, the black-and-white buffer and the tracer's marks of
// one byte per pixel each. `cabecera` is the start of the file (54 bytes suffice).
// nullopt when the bytes are no BMP header of a positive size: loading the file then
// says what is wrong with it.
std::optional<std::int64_t> MemoriaAnalisis(std::span<const std::uint8_t> cabecera,
                                            std::int64_t longitudFichero);

// The same for the file at `ruta`; nullopt also when it cannot be opened or is no
// regular file.
std::optional<std::int64_t> MemoriaAnalisis(const std::string& ruta);
