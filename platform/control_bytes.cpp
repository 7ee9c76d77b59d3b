#include "platform/control_bytes.h"

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SAWRILL_CONTROL_BYTES_AVX2 1
#endif

namespace platform {

namespace {

bool controlByteAt(const unsigned char* p, size_t size, size_t i)
{
    const unsigned char c = p[i];
    if (c < 0x20)
        return c != '\t' && c != '\n' && c != '\r';
    if (c == 0x7F)
        return true;
    return c == 0xC2 && i + 1 < size && p[i + 1] >= 0x80 && p[i + 1] <= 0x9F;
}

bool controlByteIn(const unsigned char* p, size_t size, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (controlByteAt(p, size, i))
            return true;
    return false;
}

#ifdef SAWRILL_CONTROL_BYTES_AVX2

// Each byte classed by its two halves, 32 at a step: a byte is a candidate
// when the class its low half allows meets the class its high half allows.
// The classes: 1, high half 0 and no tab, line feed or carriage return;
// 2, high half 1; 4, DEL; 8, the lead byte C2 of a C1 control, whose
// second byte is then looked at one by one. A step of 128 bytes with no
// candidate, nearly every step of a file, costs a handful of instructions.
__attribute__((target("avx2"))) inline __m256i controlCandidates(const unsigned char* at, __m256i byLow,
                                                                 __m256i byHigh)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i halves = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_shuffle_epi8(byLow, _mm256_and_si256(bytes, halves));
    const __m256i high = _mm256_shuffle_epi8(byHigh, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), halves));
    return _mm256_and_si256(low, high);
}

__attribute__((target("avx2"))) bool holdsControlBytesAvx2(const unsigned char* p, size_t size)
{
    const __m256i byLow = _mm256_setr_epi8(3, 3, 3 | 8, 3, 3, 3, 3, 3, 3, 2, 2, 3, 3, 2, 3, 3 | 4, //
                                           3, 3, 3 | 8, 3, 3, 3, 3, 3, 3, 2, 2, 3, 3, 2, 3, 3 | 4);
    const __m256i byHigh = _mm256_setr_epi8(1, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, //
                                            1, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0);
    size_t i = 0;
    for (; i + 128 <= size; i += 128) {
        const __m256i found = _mm256_or_si256(
            _mm256_or_si256(controlCandidates(p + i, byLow, byHigh), controlCandidates(p + i + 32, byLow, byHigh)),
            _mm256_or_si256(controlCandidates(p + i + 64, byLow, byHigh),
                            controlCandidates(p + i + 96, byLow, byHigh)));
        if (!_mm256_testz_si256(found, found) && controlByteIn(p, size, i, i + 128))
            return true;
    }
    return controlByteIn(p, size, i, size);
}

#endif

} // namespace

bool holdsControlBytes(std::string_view utf8)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
#ifdef SAWRILL_CONTROL_BYTES_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return holdsControlBytesAvx2(p, utf8.size());
#endif
    return controlByteIn(p, utf8.size(), 0, utf8.size());
}

} // namespace platform
