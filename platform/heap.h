#pragma once
// How the process's heap hands memory back to the system.

namespace platform {

// Called once at the start of the program. By default the C library gives
// freed memory at the top of the heap back to the system at once, and every
// block above a small size is mapped afresh: a large results file read
// twice, or a demand of thousands of rows built after a run, then pays for
// every page a second time, and on a virtual machine a fresh page costs
// more than filling it. Freed memory up to a few hundred megabytes stays
// with the process for its next job instead; blocks beyond 32 MiB are still
// mapped and returned whole. Nothing happens where the library offers no
// such setting.
void keepFreedMemoryForReuse();

} // namespace platform
