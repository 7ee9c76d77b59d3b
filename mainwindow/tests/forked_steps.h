#pragma once
// A child process that makes its costly preparation once (the program
// started, a job typed and run, files saved) and then serves each step a
// test asks of it from that same point: its home put back as it was when
// prepared, and the step made in a fork of the prepared process, which
// ends as the step ends (killed by a seam, or _exit after its report).
// The test sends one line per step on the child's standard input and waits
// for the line that gives the fork's exit code; the child's own output
// comes on the same channel, and a child that ends without answering
// fails the step with everything it wrote.
//
//   child:  const mwtest::FolderSnapshot snapshot(home);
//           mwtest::serveSteps(home, snapshot, [&](const std::string& request) { ...; ::_exit(0); });
//   test:   mwtest::StepServer server;  server.start(environment, kChildVariable, "MyCaseChild");
//           const int code = server.ask("3", output);

#include "child_process.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThreadPool>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace mwtest {

// The line that ends each step's answer, followed by the exit code.
inline constexpr const char* kStepAnswer = "@@ step ended with";

// Everything under a folder as it is now: folders, files with their bytes,
// links as links, each with its mode and times. What is put back has the
// same bytes, names and links and the same modification times; only the
// inodes and change times are new, as a restore from a backup makes them.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const std::string& folder)
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            Entry entry;
            // Named as listed: relative() would follow the links.
            entry.path = it->path().lexically_relative(folder).string();
            if (!take(it->path().string(), entry))
                m_problem += "cannot keep " + it->path().string() + "\n";
            m_entries.push_back(std::move(entry));
        }
        if (ec)
            m_problem += "cannot list " + folder + ": " + ec.message() + "\n";
        if (!take(folder, m_folder))
            m_problem += "cannot keep " + folder + "\n";
    }

    // What could not be kept; empty when all was.
    const std::string& problem() const { return m_problem; }

    // Everything under `folder` taken away and the snapshot put there; what
    // failed, or empty.
    std::string putBack(const std::string& folder) const
    {
        namespace fs = std::filesystem;
        std::string failed;
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
            std::error_code removed;
            fs::remove_all(e.path(), removed);
            if (removed)
                failed += "cannot remove " + e.path().string() + ": " + removed.message() + "\n";
        }
        for (const Entry& entry : m_entries) {
            const std::string path = folder + "/" + entry.path;
            bool made = false;
            if (S_ISDIR(entry.mode)) {
                made = ::mkdir(path.c_str(), 0700) == 0;
            } else if (S_ISLNK(entry.mode)) {
                made = ::symlink(entry.bytes.c_str(), path.c_str()) == 0;
            } else {
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                made = fd >= 0 && ::write(fd, entry.bytes.data(), entry.bytes.size()) ==
                                      static_cast<ssize_t>(entry.bytes.size());
                if (fd >= 0)
                    ::close(fd);
            }
            if (!made)
                failed += "cannot put back " + path + ": " + std::strerror(errno) + "\n";
        }
        // The modes and times last, the deepest first: filling a folder
        // changes its times, and a folder without write rights takes no
        // more.
        for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
            const std::string path = folder + "/" + entry->path;
            if (!S_ISLNK(entry->mode) && ::chmod(path.c_str(), entry->mode & 07777) != 0)
                failed += "cannot set the mode of " + path + "\n";
            if (::utimensat(AT_FDCWD, path.c_str(), entry->times, AT_SYMLINK_NOFOLLOW) != 0)
                failed += "cannot set the times of " + path + "\n";
        }
        if (::utimensat(AT_FDCWD, folder.c_str(), m_folder.times, 0) != 0)
            failed += "cannot set the times of " + folder + "\n";
        return failed;
    }

private:
    struct Entry {
        std::string path; // below the folder
        mode_t mode = 0;
        struct timespec times[2] = {}; // access, modification
        std::string bytes; // a file's, or where a link leads
    };

    static bool take(const std::string& path, Entry& entry)
    {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0)
            return false;
        entry.mode = st.st_mode;
        entry.times[0] = st.st_atim;
        entry.times[1] = st.st_mtim;
        if (S_ISDIR(st.st_mode))
            return true;
        if (S_ISLNK(st.st_mode)) {
            std::error_code ec;
            entry.bytes = std::filesystem::read_symlink(path, ec).string();
            return !ec;
        }
        if (!S_ISREG(st.st_mode))
            return false;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        char block[65536];
        ssize_t n = 0;
        while ((n = ::read(fd, block, sizeof block)) > 0)
            entry.bytes.append(block, static_cast<size_t>(n));
        ::close(fd);
        return n == 0;
    }

    Entry m_folder; // the folder itself
    std::vector<Entry> m_entries;
    std::string m_problem;
};

// The threads of this process, by name, one a line.
inline std::string threadsOfThisProcess(int& count)
{
    std::string names;
    count = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::FILE* comm = std::fopen((task.path() / "comm").c_str(), "r");
        char name[64] = "?";
        if (comm) {
            if (!std::fgets(name, sizeof name, comm))
                name[0] = '\0';
            std::fclose(comm);
        }
        names += name;
        ++count;
    }
    return names;
}

// A fork copies the calling thread alone: a lock another thread held then
// (the allocator's, a mutex of Qt's) would stay locked in the fork for
// ever. Qt's pooled threads, idle after drawing, are ended; any other
// thread still there is a fault of the test, said and not forked over.
inline bool aloneForAFork(std::string& why)
{
    QThreadPool::globalInstance()->waitForDone();
    // A thread that has returned from its work still has its end to run.
    // The wait is bounded only so that a thread that never ends fails the
    // step instead of holding the test.
    int count = 0;
    std::string names;
    for (int tries = 0; tries < 60000; ++tries) {
        names = threadsOfThisProcess(count);
        if (count == 1)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    why = "threads still running:\n" + names;
    return false;
}

// The child's part: for each line read, the folder put back as the
// snapshot holds it, then `step(line)` in a fork, which ends the fork; the
// answer is the fork's exit code (128 and the signal, for a signal). Ends
// the child when the test closes its side.
[[noreturn]] inline void serveSteps(const std::string& folder, const FolderSnapshot& snapshot,
                                    const std::function<void(const std::string&)>& step)
{
    std::string request;
    while (std::getline(std::cin, request)) {
        std::string failed = snapshot.putBack(folder);
        if (failed.empty())
            aloneForAFork(failed);
        int code = -1;
        if (failed.empty()) {
            std::fflush(nullptr);
            const pid_t fork = ::fork();
            if (fork == 0) {
                step(request);
                ::_exit(0);
            }
            int status = 0;
            if (fork < 0 || ::waitpid(fork, &status, 0) != fork)
                failed = "the step could not be forked or waited for\n";
            else
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::fprintf(stdout, "%s\n%s %d\n", failed.c_str(), kStepAnswer, code);
        std::fflush(stdout);
    }
    std::fflush(nullptr);
    ::_exit(0);
}

// The test's side: the child started, each step asked and its answer
// waited for. The child is ended with this object, inside the case, so
// its processor time (its forks' too) is the case's.
class StepServer {
public:
    StepServer() = default;
    StepServer(const StepServer&) = delete;
    StepServer& operator=(const StepServer&) = delete;
    ~StepServer()
    {
        m_child.closeWriteChannel();
        m_child.waitForFinished(-1);
    }

    void start(const QProcessEnvironment& environment, const char* variable, const char* suite)
    {
        startChild(m_child, environment, variable, suite);
    }

    // The fork's exit code, with what the child wrote since the last answer
    // in `output`; -1 when the child ended without answering (what it wrote
    // then in `output`, with how it ended).
    int ask(const std::string& request, QString& output)
    {
        m_child.write((request + "\n").c_str());
        m_child.waitForBytesWritten(-1);
        const QByteArray answer = QByteArray("\n") + kStepAnswer + ' ';
        for (;;) {
            m_read += m_child.readAll();
            const qsizetype at = m_read.indexOf(answer);
            const qsizetype end = at < 0 ? -1 : m_read.indexOf('\n', at + answer.size());
            if (end >= 0) {
                output = QString::fromLocal8Bit(m_read.left(at));
                const int code = m_read.mid(at + answer.size(), end - at - answer.size()).trimmed().toInt();
                m_read.remove(0, end + 1);
                return code;
            }
            if (!m_child.waitForReadyRead(-1) && m_child.bytesAvailable() == 0) {
                m_read += m_child.readAll();
                output = QString::fromLocal8Bit(m_read) +
                         QStringLiteral("\n(the child ended without answering: exit %1, %2)")
                             .arg(m_child.exitCode())
                             .arg(m_child.exitStatus() == QProcess::NormalExit ? QStringLiteral("normal")
                                                                               : QStringLiteral("crashed"));
                m_read.clear();
                return -1;
            }
        }
    }

private:
    QProcess m_child;
    QByteArray m_read;
};

} // namespace mwtest
