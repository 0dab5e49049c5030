/*
 * Recovers up to three letter texts from a 48-byte trailer by XORing each byte with a repeating
 * 12-byte key; each text takes its own 16-byte slot and stops at the first byte whose high bit is
 * clear or whose low seven bits are not an ASCII letter.
 */
#include "jpegio/code_texts.h"

namespace korimo {

const uint8_t CodeTextKey[12] = { 0xA7, 0xD2, 0x8E, 0xF1, 0xB4, 0x9C,
                                  0xE6, 0x83, 0xD9, 0xAA, 0xF0, 0x95 };

std::array<std::string, 3> CodeTextsFromTrailer(uint8_t length, const uint8_t bytes[48])
{
    std::array<std::string, 3> texts;
    if (length != 48)
        return texts;
    for (int t = 0; t < 3; ++t) {
        for (int i = 0; i < 16; ++i) {
            const int k = t * 16 + i;
            const uint8_t v = bytes[k] ^ CodeTextKey[k % 12];
            const char c = char(v & 0x7F);
            const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            if (!(v & 0x80) || !letter)
                break; // the text ends at its first zero
            texts[size_t(t)] += c;
        }
    }
    return texts;
}

} // namespace korimo
