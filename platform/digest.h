#pragma once
// SHA-256 of a byte string: tells whether a file still holds what was
// written into it, however its times were changed by a copy or a restore.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Sha256 {
public:
    Sha256();
    void add(std::string_view bytes);
    // The digest of everything added; the object is spent afterwards.
    std::array<uint8_t, 32> finish();

private:
    void block(const uint8_t* p);
    std::array<uint32_t, 8> m_state;
    std::array<uint8_t, 64> m_buffer{};
    size_t m_buffered = 0;
    uint64_t m_length = 0;
};

// The digest of some bytes, and the same in 64 lower-case hexadecimal
// digits.
std::array<uint8_t, 32> sha256(const void* data, size_t size);
std::string sha256Hex(std::string_view bytes);

} // namespace platform
