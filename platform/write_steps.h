#pragma once
// The steps of the file layer's writes of many steps (a batch's commit, a
// write in place), counted for the test seams that end the process, or run
// what another process does, right after one of them. Below both writers,
// which count their steps here.

#include <functional>

namespace platform {

// A seam for tests of a process killed halfway: the process ends with
// _exit(kFileBatchExitCode) right after the n-th step of batch work from
// now on (a temporary written, the journal written, one rename, the journal
// turned backward, one file put back, the journal removed), or of a write
// in place, in a batch or not (the old content kept, its record written,
// half of the new bytes written, all of them, the copy removed). 0
// switches it off.
constexpr int kFileBatchExitCode = 86;
void exitAfterFileBatchSteps(int n);
// The same seam for what another process does meanwhile: `what` runs right
// after the n-th step from now on, and the batch goes on.
void runAfterFileBatchSteps(int n, std::function<void()> what);

namespace batch {

// One step of batch work done: the test seam may end the process here.
void stepDone();

} // namespace batch

} // namespace platform
