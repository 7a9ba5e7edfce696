#pragma once

#include <cstddef>
#include <cstdint>

// Every MacJapanese code with its text, generated into MacJapaneseTable.cpp by
// tools/gen-macjapanese-table.pl. Read only by the codec, which builds its lookups
// from it once.
namespace MacJapanese::Table {

// One code: a single byte (0x00-0xFF) or a double byte (lead << 8 | trail). Its text
// is pool[offset, offset + length), UTF-16 code units, one or more code points.
struct Entry {
    std::uint16_t code;
    std::uint16_t offset;
    std::uint8_t length;
};

// Sorted by code; no code and no text appears twice.
extern const Entry entries[];
extern const std::size_t entryCount;

extern const char16_t pool[];
extern const std::size_t poolSize;

} // namespace MacJapanese::Table
