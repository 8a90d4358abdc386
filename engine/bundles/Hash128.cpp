/*
 * Computes 128-bit FNV-1a on two 64-bit halves and converts the result to and from hexadecimal
 * text. Start supplies the initial state and Append folds in one byte after another, so hashing a
 * text in pieces gives the same value as hashing it whole.
 */
#include "engine/bundles/Hash128.h"

namespace Engine {

namespace {

// a * b mod 2^128 for the low 64-bit halves, with the carry into the high half.
void MultiplyLow(uint64_t a, uint64_t b, uint64_t& high, uint64_t& low) {
    const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Each of the three terms is below 2^32, so the sum cannot overflow; what exceeds 32 bits is
    // the carry that goes into `high`.
    const uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    low = (middle << 32) | (p00 & 0xFFFFFFFFu);
    high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

Hash128 Hash128::Start() {
    return Hash128(0x6c62272e07bb0142ull, 0x62b821756295c58dull); // the FNV-128 offset basis
}

Hash128& Hash128::Append(std::string_view bytes) {
    // The FNV-128 prime is 2^88 + 0x13B.
    for (unsigned char byte : bytes) {
        m_Low ^= byte;
        uint64_t high = 0, low = 0;
        MultiplyLow(m_Low, 0x13B, high, low);
        // The high half times 2^88 would land wholly above bit 127 and drops out, so it needs only
        // the small part of the prime.
        high += m_High * 0x13B;
        high += m_Low << 24; // m_Low * 2^88 lands in the high half, shifted by 88 - 64
        m_High = high;
        m_Low = low;
    }
    return *this;
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.empty()) return Hash128();
    if (text.size() != 32) return std::nullopt;
    uint64_t parts[2] = {0, 0};
    for (size_t i = 0; i < 32; ++i) {
        const int value = HexValue(text[i]);
        if (value < 0) return std::nullopt;
        // Digits 0 to 15 fill the high half and 16 to 31 the low one, each shifting the earlier
        // digits up by four bits.
        parts[i / 16] = (parts[i / 16] << 4) | static_cast<uint64_t>(value);
    }
    return Hash128(parts[0], parts[1]);
}

std::string Hash128::ToString() const {
    static const char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i) {
        // Both halves are filled from their right ends: i = 0 writes the lowest digits, at
        // positions 15 and 31.
        text[15 - i] = digits[(m_High >> (4 * i)) & 0xF];
        text[31 - i] = digits[(m_Low >> (4 * i)) & 0xF];
    }
    return text;
}

} // namespace Engine
