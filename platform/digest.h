#pragma once
// Two digests of a byte string. SHA-256, from OpenSSL's libcrypto (which
// uses the processor's own SHA instructions where it has them), where a
// digest is part of what is kept: a batch journal's checksum, and the
// contents an earlier version's journals record. XXH3-128 (ChangeDigest)
// where it only tells whether some bytes changed: whether a file still
// holds what was read or written, however its times were changed by a copy
// or a restore, the contents today's journals record, and what a run read
// (the data it was given, to tell whether the plans still show them). These
// are hashed on every command, and at many times the speed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// libcrypto's context, named here only so that no caller includes it.
struct evp_md_ctx_st;

namespace platform {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void add(std::string_view bytes);
    // The digest of everything added; the object is spent afterwards.
    std::array<uint8_t, 32> finish();

private:
    evp_md_ctx_st* m_context;
};

// The digest of some bytes, and the same in 64 lower-case hexadecimal
// digits.
std::array<uint8_t, 32> sha256(const void* data, size_t size);
std::string sha256Hex(std::string_view bytes);

// A 128-bit XXH3 digest, for where a digest only has to tell whether some
// bytes changed (what a run read, a file this process read or wrote): at a
// small part of SHA-256's cost, and with no collision that is not made on
// purpose.
class ChangeDigest {
public:
    ChangeDigest();
    ~ChangeDigest();
    ChangeDigest(const ChangeDigest&) = delete;
    ChangeDigest& operator=(const ChangeDigest&) = delete;
    void add(std::string_view bytes);
    std::array<uint8_t, 16> finish() const;

private:
    void* m_state;
};
std::array<uint8_t, 16> changeDigest(const void* data, size_t size);

} // namespace platform
