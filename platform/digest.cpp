/*
 * Computes SHA-256 through libcrypto and XXH3-128 through xxHash, each either streamed through an
 * object or in one call. Every setup failure, including a failed one-call SHA-256, is thrown as
 * std::bad_alloc. The libcrypto method is fetched once and shared by every SHA-256 call.
 */
#include "platform/digest.h"

#include <openssl/evp.h>
#include <xxhash.h>

#include <new>

namespace platform {

namespace {

// Looked up in libcrypto's providers once: a lookup per digest costs more
// than hashing a small file.
const EVP_MD* sha256Method()
{
    // A function-local static is set on the first call only. A failed fetch stays null, so every
    // later call throws as well.
    static EVP_MD* const method = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (!method)
        throw std::bad_alloc();
    return method;
}

} // namespace

Sha256::Sha256()
    : m_context(EVP_MD_CTX_new())
{
    // On a failed init, the context made just above is freed before throwing, so nothing leaks.
    if (!m_context || EVP_DigestInit_ex(m_context, sha256Method(), nullptr) != 1) {
        EVP_MD_CTX_free(m_context);
        throw std::bad_alloc();
    }
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_context);
}

void Sha256::add(std::string_view bytes)
{
    // Only a context that was never set up refuses; the constructor made sure of it.
    if (!bytes.empty())
        EVP_DigestUpdate(m_context, bytes.data(), bytes.size());
}

// `length` is not checked; the array is sized for SHA-256's 32 bytes.
std::array<uint8_t, 32> Sha256::finish()
{
    std::array<uint8_t, 32> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context, digest.data(), &length);
    return digest;
}

std::array<uint8_t, 32> sha256(const void* data, size_t size)
{
    std::array<uint8_t, 32> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest.data(), &length, sha256Method(), nullptr) != 1)
        throw std::bad_alloc();
    return digest;
}

// High half first: the byte 0xA5 becomes "a5", and 32 bytes become 64 characters.
std::string sha256Hex(std::string_view bytes)
{
    static const char* const hex = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (const uint8_t b : sha256(bytes.data(), bytes.size())) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

namespace {

// The canonical form is xxHash's fixed big-endian byte order, so the 16 bytes do not depend on the
// machine.
std::array<uint8_t, 16> bytesOf(XXH128_hash_t hash)
{
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    std::array<uint8_t, 16> digest{};
    for (size_t i = 0; i < digest.size(); ++i)
        digest[i] = canonical.digest[i];
    return digest;
}

} // namespace

ChangeDigest::ChangeDigest()
    : m_state(XXH3_createState())
{
    if (!m_state || XXH3_128bits_reset(static_cast<XXH3_state_t*>(m_state)) != XXH_OK) {
        XXH3_freeState(static_cast<XXH3_state_t*>(m_state));
        throw std::bad_alloc();
    }
}

ChangeDigest::~ChangeDigest()
{
    XXH3_freeState(static_cast<XXH3_state_t*>(m_state));
}

void ChangeDigest::add(std::string_view bytes)
{
    if (!bytes.empty())
        XXH3_128bits_update(static_cast<XXH3_state_t*>(m_state), bytes.data(), bytes.size());
}

// The state is only read here, so more bytes may be added after finish(), and a later finish()
// covers them all.
std::array<uint8_t, 16> ChangeDigest::finish() const
{
    return bytesOf(XXH3_128bits_digest(static_cast<const XXH3_state_t*>(m_state)));
}

std::array<uint8_t, 16> changeDigest(const void* data, size_t size)
{
    return bytesOf(XXH3_128bits(data, size));
}

} // namespace platform
