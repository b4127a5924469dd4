#pragma once
// A PNG file checked before libpng reads it. Qt 6.4 gives libpng no error
// function of its own, so every failure of libpng prints its English
// "libpng error: ..." line on stderr, before our own message and past any Qt
// logging rule. A damaged file is therefore told here, in Spanish, and never
// reaches libpng. These checks follow libpng's own refusals: chunks that run
// past the file, a critical chunk whose CRC does not match, a missing or
// invalid IHDR, a palette picture without PLTE, no IDAT, no IEND, and pixel
// data that does not inflate into the rows the header declares.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Why libpng would refuse the file's chunks or its header; nullopt when they
// are sound or the file is no PNG. Cheap: reads no pixel data.
std::optional<std::string> DefectoEstructuraPng(std::span<const std::uint8_t> fichero);

// Why libpng would refuse the file's pixel data: the IDAT stream inflates
// into fewer bytes than the rows declare, is not a zlib stream, or a row has
// an unknown filter. Inflates the whole stream, a byte at a time kept.
// REQUIRES: DefectoEstructuraPng(fichero) is nullopt.
std::optional<std::string> DefectoDatosPng(std::span<const std::uint8_t> fichero);
