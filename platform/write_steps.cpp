/*
 * Counts each step of a multi-step write; once the countdown armed by either setter reaches zero,
 * the process either ends with the exit code or runs the stored callback once and goes on.
 */
#include "platform/write_steps.h"

#include <algorithm>
#include <unistd.h>

namespace platform {

namespace batch {

namespace {

int g_exitAfter = 0;
std::function<void()> g_atStep;

} // namespace

void stepDone()
{
    if (g_exitAfter > 0 && --g_exitAfter == 0) {
        if (!g_atStep)
            ::_exit(kFileBatchExitCode);
        // Taken out and cleared before it runs, so a callback that arms the seam again keeps its
        // new one.
        const std::function<void()> what = std::move(g_atStep);
        g_atStep = nullptr;
        what();
    }
}

} // namespace batch

void exitAfterFileBatchSteps(int n)
{
    // A negative count switches the seam off, as 0 does.
    batch::g_exitAfter = std::max(n, 0);
    batch::g_atStep = nullptr;
}

void runAfterFileBatchSteps(int n, std::function<void()> what)
{
    batch::g_exitAfter = std::max(n, 0);
    batch::g_atStep = std::move(what);
}

} // namespace platform
