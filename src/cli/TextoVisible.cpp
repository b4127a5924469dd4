/*
 * Copies a name byte by byte, replacing control bytes and backslashes with visible escapes.
 */
#include "cli/TextoVisible.h"

#include <fmt/core.h>

namespace {

std::string Escape(unsigned char c) {
    switch (c) {
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case 0x1B:
            return "\\e";
        case '\\':
            return "\\\\";
    }
    // Two hexadecimal digits, zero-padded: byte 0x07 becomes \x07.
    return fmt::format("\\x{:02X}", c);
}

bool EsControl(unsigned char c) { return c < 0x20 || c == 0x7F || c == '\\'; }

}  // namespace

std::string TextoVisible(const std::string& texto) {
    std::string visible;
    // A minimum only: an escape takes two or four characters for one byte, so the string may still
    // grow.
    visible.reserve(texto.size());
    for (char c : texto) {
        const auto byte = static_cast<unsigned char>(c);
        visible += EsControl(byte) ? Escape(byte) : std::string(1, c);
    }
    return visible;
}
