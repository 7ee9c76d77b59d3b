#pragma once
// A disk with no room left, for this process: every write of a byte fails
// at the system (the file size limit at 0, its signal ignored) until it
// goes, though every file was found writable before. With `room`, a file
// takes that many bytes and then no more, as a drive that fills up while
// the file is being written.

#include <csignal>
#include <sys/resource.h>

namespace mwtest {

class FullDisk {
public:
    explicit FullDisk(rlim_t room = 0)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_limit);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = m_limit;
        full.rlim_cur = room;
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
};

} // namespace mwtest
