#include "output/printed_file.h"

#include "output/report_files.h"
#include "output/write_failure_reason.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/in_place_write.h"
#include "platform/kept_names.h"

#include <QPrinter>

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace output {

namespace {

// The byte the temporary holds until a job opens it (and empties it): a
// temporary that still holds only this saw no job, so nothing was printed
// (a page range with no sheet in it), which is no failure.
constexpr char kNoJobYet = '\n';

std::string readAt(int fd, off_t offset, size_t count)
{
    std::string bytes(count, '\0');
    const ssize_t got = ::pread(fd, bytes.data(), count, offset);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
}

// The size of the file open as `fd`; -1 when the system cannot say.
off_t sizeOf(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

} // namespace

bool isWholePdfFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool whole = false;
    const off_t size = sizeOf(fd);
    // The trailer's end: "startxref", the cross reference's offset, "%%EOF".
    constexpr off_t kTail = 1024;
    if (size > 0) {
        const off_t from = size > kTail ? size - kTail : 0;
        std::string tail = readAt(fd, from, static_cast<size_t>(size - from));
        while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
            tail.pop_back();
        const size_t start = tail.rfind("startxref");
        if (tail.ends_with("%%EOF") && start != std::string::npos) {
            size_t at = start + 9;
            while (at < tail.size() && (tail[at] == '\n' || tail[at] == '\r' || tail[at] == ' '))
                ++at;
            long long offset = -1;
            const auto [end, ec] = std::from_chars(tail.data() + at, tail.data() + tail.size(), offset);
            if (ec == std::errc() && end != tail.data() + at && offset >= 0 && offset < size)
                whole = readAt(fd, static_cast<off_t>(offset), 4) == "xref";
        }
    }
    ::close(fd);
    return whole;
}

PrintedFile::PrintedFile(QPrinter& printer) : m_printer(printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    m_target = printer.outputFileName();
    const std::string target = m_target.toStdString();
    m_plan = platform::planWrite(target);
    if (m_plan.refused()) {
        m_mayPrint = false;
        reportFailed(m_plan.refusal);
        return;
    }
    m_temporary = platform::temporaryNameFor(target, m_plan);
    if (m_temporary.empty() || !platform::createFileExclusive(m_temporary)) {
        const int error = m_temporary.empty() ? 0 : errno;
        m_temporary.clear();
        m_mayPrint = false;
        platform::WriteResult failed;
        failed.path = target;
        failed.error = error;
        reportFailed(failed);
        return;
    }
    // A drive that takes not one byte is said now, before the job is made.
    const int fd = ::open(m_temporary.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::write(fd, &kNoJobYet, 1) != 1) {
        const platform::WriteResult failed = failedHere();
        if (fd >= 0)
            ::close(fd);
        m_mayPrint = false;
        dropTemporary();
        reportFailed(failed);
        return;
    }
    ::close(fd);
    m_printer.setOutputFileName(QString::fromStdString(m_temporary));
}

PrintedFile::~PrintedFile()
{
    if (!m_target.isEmpty())
        m_printer.setOutputFileName(m_target);
    dropTemporary();
}

bool PrintedFile::finish(bool printed, const QString& notPrinted)
{
    if (m_target.isEmpty()) {
        if (!printed && notPrinted.isEmpty())
            ReportPrintFailed(m_printer);
        else if (!printed)
            gui::Interaction::error(notPrinted);
        return printed;
    }
    m_printer.setOutputFileName(m_target);
    if (!m_mayPrint)
        return false;
    struct stat st;
    const bool noJob = ::stat(m_temporary.c_str(), &st) == 0 && st.st_size == 1;
    if (noJob && printed) {
        // The job printed no page, so nothing is written or replaced.
        dropTemporary();
        return true;
    }
    if (!printed || !isWholePdfFile(m_temporary)) {
        const platform::WriteResult failed = failedHere();
        dropTemporary();
        reportFailed(failed);
        return false;
    }
    // placeFile takes the temporary away, placed or not.
    const platform::WriteResult placed = platform::placeFile(m_temporary, m_target.toStdString(), m_plan);
    m_temporary.clear();
    if (!placed) {
        reportFailed(placed);
        return false;
    }
    return true;
}

platform::WriteResult PrintedFile::failedHere() const
{
    platform::WriteResult failed;
    failed.path = m_target.toStdString();
    if (m_plan.target != failed.path)
        failed.linkEnd = m_plan.target;
    if (platform::isKeptFile(m_temporary))
        failed.keptFolder = platform::keptCopiesFolder();
    // The job's writes stopped where its temporary ends: the system is
    // asked for room there again, and its answer is the reason. Room found
    // now (another program freed some since) leaves the reason unknown.
    const int fd = ::open(m_temporary.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        failed.error = errno;
        return failed;
    }
    off_t at = sizeOf(fd);
    const std::vector<char> room(1 << 20, '\0');
    for (size_t left = room.size(); at >= 0 && left > 0;) {
        const ssize_t wrote = ::pwrite(fd, room.data(), left, at);
        if (wrote <= 0) {
            failed.error = wrote < 0 ? errno : 0;
            break;
        }
        at += wrote;
        left -= static_cast<size_t>(wrote);
    }
    ::close(fd);
    return failed;
}

void PrintedFile::reportFailed(const platform::WriteResult& failed) const
{
    ReportCannotSave(m_target, QString::fromStdU16String(writeFailureReason(failed)));
}

void PrintedFile::dropTemporary()
{
    if (m_temporary.empty())
        return;
    platform::dropTemporary(m_temporary);
    m_temporary.clear();
}

} // namespace output
