#pragma once
// A disk with no room left, for this process: every write of a byte fails
// at the system (the file size limit at 0) until it goes, though every file
// was found writable before. With `room`, a file takes that many bytes and
// then no more, as a drive that fills up while the file is being written.
// The limit's signal is left as the program set it: a program that did not
// ignore it would end here, as it would for a person under `ulimit -f`.

#include <sys/resource.h>

namespace mwtest {

class FullDisk {
public:
    explicit FullDisk(rlim_t room = 0)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit full = m_limit;
        full.rlim_cur = room;
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &m_limit); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_limit{};
};

} // namespace mwtest
