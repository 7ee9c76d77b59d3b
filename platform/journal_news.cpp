#include "platform/journal_news.h"

#include "platform/file_guard.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kNewsHead = "sawrill start news 1\n";
// A note is a few paths long; anything far larger is no note of ours.
constexpr int64_t kMaxNewsBytes = 1 << 20;

bool parseNews(const std::string& text, JournalResult& result)
{
    result = JournalResult();
    if (text.compare(0, kNewsHead.size(), kNewsHead) != 0)
        return false;
    std::vector<std::string> fields;
    for (size_t at = kNewsHead.size(); at < text.size();) {
        const size_t end = text.find('\0', at);
        if (end == std::string::npos)
            return false;
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    const auto number = [](const std::string& field, int most) {
        return field.size() == 1 && field[0] >= '0' && field[0] - '0' <= most ? field[0] - '0' : -1;
    };
    if (fields.size() < 6)
        return false;
    const int outcome = number(fields[0], static_cast<int>(JournalOutcome::NoLocks));
    const int problem = number(fields[1], static_cast<int>(JournalProblem::Missing));
    const int progress = number(fields[2], static_cast<int>(JournalProgress::Done));
    if (outcome < 0 || problem < 0 || progress < 0)
        return false;
    result.outcome = static_cast<JournalOutcome>(outcome);
    result.problem = static_cast<JournalProblem>(problem);
    result.progress = static_cast<JournalProgress>(progress);
    result.file = fields[3];
    result.culprit = fields[4];
    result.missing = fields[5];
    result.batchFiles.assign(fields.begin() + 6, fields.end());
    return true;
}

// The note at `path`, taken when no other start holds it: locked first,
// then checked to be still the file of that name (a start that told it
// removes it before it lets go), then read from the locked file.
std::optional<TakenNews> takeNote(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // A living start holds it. Any other failure is a folder that keeps no
    // locks: taken all the same, since a note never told would be lost.
    if (lockFile(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return std::nullopt;
    }
    struct stat opened;
    struct stat named;
    std::string text;
    int64_t size = 0;
    const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink > 0 &&
                      ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
                      named.st_ino == opened.st_ino;
    if (!same) {
        ::close(fd);
        return std::nullopt;
    }
    JournalResult result;
    const bool reads = opened.st_size <= kMaxNewsBytes &&
                       readBlocks(fd, [&text](std::string_view block) { text.append(block); }, size) &&
                       parseNews(text, result);
    if (!reads) {
        ::unlink(path.c_str());
        ::close(fd);
        return std::nullopt;
    }
    return TakenNews(path, fd, std::move(result));
}

} // namespace

// The outcome, the problem and the progress as digits, then the files,
// each ended by a NUL.
std::string journalNewsText(const JournalResult& result)
{
    std::string text(kNewsHead);
    for (const int n : {static_cast<int>(result.outcome), static_cast<int>(result.problem),
                        static_cast<int>(result.progress)}) {
        text += static_cast<char>('0' + n);
        text += '\0';
    }
    for (const std::string* field : {&result.file, &result.culprit, &result.missing}) {
        text += *field;
        text += '\0';
    }
    for (const std::string& file : result.batchFiles) {
        text += file;
        text += '\0';
    }
    return text;
}

std::string journalNewsName(const std::string& news, const std::string& batchId)
{
    // Only an id of this program's form becomes part of a name: a forged
    // journal's could lead out of the folder.
    const bool plain = !batchId.empty() && batchId.size() <= 64 &&
                       batchId.find_first_not_of("0123456789abcdef-") == std::string::npos;
    if (plain)
        return news + "." + batchId;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, ".%lld%09ld-%ld", static_cast<long long>(now.tv_sec), now.tv_nsec,
                  static_cast<long>(::getpid()));
    return news + stamp;
}

TakenNews::TakenNews(std::string path, int fd, JournalResult result)
    : m_path(std::move(path)), m_fd(fd), m_result(std::move(result))
{
}

TakenNews::TakenNews(TakenNews&& other) noexcept
    : m_path(std::move(other.m_path)), m_fd(other.m_fd), m_result(std::move(other.m_result))
{
    other.m_fd = -1;
    other.m_path.clear();
}

TakenNews& TakenNews::operator=(TakenNews&& other) noexcept
{
    if (this != &other) {
        letGo();
        m_path = std::move(other.m_path);
        m_fd = other.m_fd;
        m_result = std::move(other.m_result);
        other.m_fd = -1;
        other.m_path.clear();
    }
    return *this;
}

TakenNews::~TakenNews()
{
    letGo();
}

void TakenNews::letGo()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void TakenNews::told()
{
    // Removed while still locked: a start waiting for the lock then finds
    // the note gone, never told, instead of telling it again.
    if (m_fd >= 0)
        ::unlink(m_path.c_str());
    letGo();
}

std::vector<TakenNews> takeJournalNews(const std::string& news)
{
    std::vector<TakenNews> taken;
    if (news.empty())
        return taken;
    const std::string folder = extractFilePath(news);
    const std::string base = extractFileName(news);
    for (const std::string& name : listFiles(folder)) {
        if (name != base && (name.compare(0, base.size() + 1, base + ".") != 0 || isWriteLeftoverName(name)))
            continue;
        if (std::optional<TakenNews> note = takeNote(folder + name))
            taken.push_back(std::move(*note));
    }
    return taken;
}

} // namespace platform
