// The leak check at exit must survive every place the heap may give a
// run-time loaded library's thread-local block (see sanitizer_defaults.cpp).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Blocks of the thread-local block's size class, kept reachable so the leak
// check has nothing to report.
void* g_steering[1024];

[[noreturn]] void placeTheBlockAtAPageStartAndCheckForLeaks()
{
    void* module = ::dlopen(SAWRILL_TLS_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        std::_Exit(3);
    auto touch = reinterpret_cast<std::uintptr_t (*)()>(::dlsym(module, "sawrillTouchThreadLocal"));
    if (!touch)
        std::_Exit(3);
    // Small blocks come out of the allocator one after another; stop right
    // before the one that starts 16 bytes into a page, so the loader's
    // allocation of the thread-local block takes it.
    for (void*& block : g_steering) {
        block = std::malloc(4);
        if (reinterpret_cast<std::uintptr_t>(block) % 4096 == 4096 - 16)
            break;
    }
    if (touch() % 4096 != 16)
        std::_Exit(4); // the heap did not play along: no proof either way
    __lsan_do_recoverable_leak_check();
    std::_Exit(0);
}

void* volatile g_dropped = nullptr;

// Leaks one block, from fontconfig or from us, and exits with what the leak
// check found: 0 for nothing. The block is made and dropped on a thread that
// is gone by the check, so no stale copy of its address on this thread's
// stack or in its registers can make it look reachable.
[[noreturn]] void leakAndCheck(bool insideFontconfig)
{
    void* (*create)() = nullptr;
    if (insideFontconfig) {
        void* library = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        create = library ? reinterpret_cast<void* (*)()>(::dlsym(library, "FcPatternCreate")) : nullptr;
        if (!create)
            std::_Exit(3);
    }
    std::thread([create] {
        g_dropped = create ? create() : std::malloc(192);
        g_dropped = nullptr;
    }).join();
    std::_Exit(__lsan_do_recoverable_leak_check() ? 1 : 0);
}
#endif

TEST(SanitizerAtExit, LeakCheckSurvivesALoadedLibrarysThreadLocalBlockAtAPageStart)
{
#if defined(__SANITIZE_ADDRESS__)
    // In a child: without the setting the tracer dies and takes the process.
    EXPECT_EXIT(placeTheBlockAtAPageStartAndCheckForLeaks(), ::testing::ExitedWithCode(0), "");
#else
    GTEST_SKIP() << "only a sanitizer build runs the leak check";
#endif
}

TEST(SanitizerAtExit, LeakCheckPassesOverFontconfigsOwnBlocksButNotOurs)
{
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EXIT(leakAndCheck(true), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(leakAndCheck(false), ::testing::ExitedWithCode(1), "");
#else
    GTEST_SKIP() << "only a sanitizer build runs the leak check";
#endif
}

} // namespace
