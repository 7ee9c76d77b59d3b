#include "platform/random.h"

namespace platform {

namespace {
uint32_t g_state = 1; // the run-time library's state before any srand
}

void engineSrand(uint32_t seed)
{
    g_state = seed;
}

int engineRand()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

} // namespace platform
