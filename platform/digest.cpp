#include "platform/digest.h"

#include <openssl/evp.h>

#include <new>

namespace platform {

namespace {

// Looked up in libcrypto's providers once: a lookup per digest costs more
// than hashing a small file.
const EVP_MD* sha256Method()
{
    static EVP_MD* const method = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (!method)
        throw std::bad_alloc();
    return method;
}

} // namespace

Sha256::Sha256()
    : m_context(EVP_MD_CTX_new())
{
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

} // namespace platform
