#pragma once
// The benchmarks' own random numbers (splitmix64): small, fast and the same
// on every platform, and apart from the engines' generator, so that the
// engines' random sequence never shapes the problems they are measured on.

#include <cstdint>

class BenchRandom {
public:
    explicit BenchRandom(uint64_t seed) : m_state(seed) {}

    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // lo..hi inclusive.
    int32_t between(int32_t lo, int32_t hi)
    {
        const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
        return lo + static_cast<int32_t>(next() % span);
    }

private:
    uint64_t m_state;
};
