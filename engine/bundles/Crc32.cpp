/*
 * Computes a CRC-32 one byte at a time through a 256-entry table, for bytes in memory or a file
 * read in 64 KiB blocks.
 */
#include "engine/bundles/Crc32.h"

#include <array>
#include <fstream>

namespace Engine {

namespace {

std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

} // namespace

uint32_t Crc32::Update(uint32_t crc, std::string_view bytes) {
    // Built on the first call; the language makes this initialisation thread-safe, which matters
    // because downloads call in from the transfer thread.
    static const std::array<uint32_t, 256> table = MakeTable();
    // Undoes the inversion that ended the previous piece, so that pieces chain; a crc of 0 starts
    // from all ones.
    uint32_t c = ~crc;
    for (unsigned char byte : bytes)
        c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return ~c;
}

bool Crc32::OfFile(const std::string& path, uint32_t& crc) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    crc = 0;
    char buffer[64 * 1024];
    while (file) {
        file.read(buffer, sizeof(buffer));
        // The last block is usually short, so gcount and not the buffer size says how much of it
        // is new.
        crc = Update(crc, std::string_view(buffer, static_cast<size_t>(file.gcount())));
    }
    return file.eof();
}

} // namespace Engine
