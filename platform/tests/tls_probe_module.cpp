// A library with one thread-local value, loaded at run time by the sanitizer
// test: like the libraries behind Qt's plugins, its thread-local block is
// allocated on first use, from the ordinary heap.

#include <cstdint>

namespace {
thread_local int t_probe = 0;
}

extern "C" __attribute__((visibility("default"))) std::uintptr_t sawrillTouchThreadLocal()
{
    ++t_probe;
    return reinterpret_cast<std::uintptr_t>(&t_probe);
}
