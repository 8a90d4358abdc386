/*
 * Fills 16-byte identifiers with random bits and converts them to and from hexadecimal text.
 * Writing and reading both walk the bytes in stored order and share one rule for where hyphens
 * fall, so text written in any of the accepted formats parses back to the same bytes. A bad format
 * throws, while bad text only gives nullopt.
 */
#include "engine/text/Guid.h"

#include "engine/core/Exceptions.h"

#include <random>

namespace Engine {

namespace {

constexpr char Hex[] = "0123456789abcdef";

// Returns -1 for a character that is no hexadecimal digit, which Parse tests for as a negative
// value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The hyphens of the "D" form come after these bytes.
bool HyphenAfter(size_t byte) {
    return byte == 3 || byte == 5 || byte == 7 || byte == 9;
}

} // namespace

Guid Guid::NewGuid() {
    std::random_device device;
    Bytes bytes;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t value = device();
        for (size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<uint8_t>(value >> (8 * k));
    }
    // Six bits are fixed in this byte and byte 8, leaving 122 random ones. Here 0xAB becomes 0x4B,
    // and below 0xFF becomes 0xBF.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Guid(bytes);
}

std::string Guid::ToString(std::string_view format) const {
    // Clearing bit 0x20 folds an ASCII letter to upper case: 'd' (0x64) becomes 'D' (0x44). A
    // longer format maps to '?', which the check below rejects.
    const char kind = format.empty() ? 'D' : format.size() == 1 ? static_cast<char>(format[0] & ~0x20) : '?';
    if (kind != 'N' && kind != 'D' && kind != 'B' && kind != 'P')
        throw FormatException("Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
    std::string text;
    if (kind == 'B') text += '{';
    if (kind == 'P') text += '(';
    for (size_t i = 0; i < m_Bytes.size(); ++i) {
        text += Hex[m_Bytes[i] >> 4];
        text += Hex[m_Bytes[i] & 15];
        if (kind != 'N' && HyphenAfter(i)) text += '-';
    }
    if (kind == 'B') text += '}';
    if (kind == 'P') text += ')';
    return text;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    bool hyphens = true;
    // The length alone picks the form, so past this chain the text holds exactly 32 or 36
    // characters. That keeps the unchecked reads in the loop inside the text: 32 digits, plus 4
    // hyphens when they are expected.
    if (text.size() == 32) {
        hyphens = false;
    } else if (text.size() == 38 &&
               ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
        text = text.substr(1, 36);
    } else if (text.size() != 36) {
        return std::nullopt;
    }
    Bytes bytes;
    size_t at = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexValue(text[at]);
        const int low = HexValue(text[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
        at += 2;
        if (hyphens && HyphenAfter(i)) {
            if (text[at] != '-') return std::nullopt;
            ++at;
        }
    }
    return Guid(bytes);
}

} // namespace Engine
