#pragma once
// Counts the writes of one file while it lives, as the system sees them:
// a file renamed onto its name (a save by a temporary) or the file itself
// closed after a write (a save into it). Read from the system's notices on
// the file's folder (inotify), so nothing of the writer is replaced.

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace platform::test {

class FileWritesWatch {
public:
    // The file's folder must be there.
    explicit FileWritesWatch(const std::string& file)
    {
        const size_t slash = file.rfind('/');
        m_name = slash == std::string::npos ? file : file.substr(slash + 1);
        const std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileWritesWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileWritesWatch(const FileWritesWatch&) = delete;
    FileWritesWatch& operator=(const FileWritesWatch&) = delete;

    bool watching() const { return m_fd >= 0; }

    // The writes seen since the watch began.
    int writes()
    {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t got = m_fd < 0 ? -1 : ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                inotify_event event;
                std::memcpy(&event, buffer + at, sizeof event);
                const char* name = buffer + at + sizeof event;
                if (event.len > 0 && m_name == name)
                    ++m_writes;
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
        return m_writes;
    }

private:
    int m_fd = -1;
    std::string m_name;
    int m_writes = 0;
};

} // namespace platform::test
