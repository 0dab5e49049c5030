// The restore data's cipher: DES with an expansion table modified by the key and three
// passes per 8-byte block. SetCipherKey and Cipher share one process-wide key schedule
// (one load at a time); work off that thread builds a CipherSchedule of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace korimo {

enum class CipherDirection { Encipher, Decipher };

// The fixed key that enciphers a key stored in the file.
extern const char *const KeyWrapKey;

// A key schedule owned by its user.
class CipherSchedule
{
public:
    // From a key text (bytes up to the first zero count).
    CipherSchedule(CipherDirection direction, const char *key);
    ~CipherSchedule();
    CipherSchedule(CipherSchedule &&) noexcept;
    CipherSchedule &operator=(CipherSchedule &&) noexcept;

    // Transforms whole 8-byte blocks in place; returns the length rounded down to 8. A
    // trailing partial block is left as it is.
    size_t apply(uint8_t *buffer, size_t length) const;
    // One plain DES pass.
    uint64_t desBlock(uint64_t block) const;

private:
    struct Tables;
    std::unique_ptr<Tables> m_tables;
};

// Builds the process-wide schedule from a key text (bytes up to the first zero count).
void SetCipherKey(CipherDirection direction, const char *key);
inline void SetCipherKey(CipherDirection direction, const std::string &key)
{
    SetCipherKey(direction, key.c_str());
}

// Transforms whole 8-byte blocks in place; returns the length rounded down to 8. A
// trailing partial block is left as it is.
size_t Cipher(uint8_t *buffer, size_t length);

// The 8 DES key bytes a key text gives: from its fourth character when it is longer than
// 8, else from its first; up to 8 characters, zero-padded.
std::array<uint8_t, 8> DesKeyBytes(const char *key);

// One plain DES pass with the process-wide schedule (tests pin the standard vectors with it).
uint64_t desBlock(uint64_t block);

} // namespace korimo
