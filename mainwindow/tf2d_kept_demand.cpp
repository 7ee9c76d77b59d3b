// A changed demand when the program is ended from outside: the desktop
// session ends (SIGTERM) or the terminal it runs in goes (SIGHUP). Nobody is
// there to answer whether it should be saved, so it is neither written over
// its own file nor dropped: it is written to a file of its own in the
// working folder, "demand kept at <date time>.xml", and recorded in the
// settings with what the window knew of the demand's file. The next start
// on that working folder offers it: Yes puts it back in the window as the
// changed demand it was, of the same file, whose Save then refuses to
// write over a file someone changed since, as it would have refused then;
// No leaves the file where it is and says where. Once answered, it is not
// offered again.

#include "languages/own_text_kept_demand.h"
#include "languages/slot_qstring.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "model/project_settings.h"
#include "output/exchange_files.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/localtime.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

// Below the window's key, one key for each kept demand, named by its file.
constexpr const char* kKeptDemandsKey = "KeptDemands";

struct KeptDemand {
    std::string name;  // the key's
    std::string file;  // the kept file
    std::string of;    // the demand's own file; empty for a demand never saved
    bool mapped = false;
    std::string stamp; // the demand's file as the window read or wrote it
    std::string end;   // the file its name led to then, when a link
};

std::string keptDemandsKey()
{
    return std::string(registryKey()) + '\\' + kKeptDemandsKey;
}

// "1 <size> <digest>" for a file that was there, "0" for one that was not,
// empty for no stamp: what the demand's Save compares (sameContent).
std::string stampText(const platform::FileStamp& stamp)
{
    if (!stamp.exists)
        return "0";
    std::string digest;
    for (const uint8_t byte : stamp.digest) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        digest += hex;
    }
    return "1 " + std::to_string(stamp.size) + ' ' + digest;
}

// A stamp that does not read (a settings file edited by hand) is a file
// that was not there: a Save over one that is there now is refused.
platform::FileStamp stampOf(const std::string& text)
{
    platform::FileStamp stamp;
    unsigned long long size = 0;
    char digest[33] = {};
    if (std::sscanf(text.c_str(), "1 %llu %32[0-9a-f]", &size, digest) != 2 || std::strlen(digest) != 32)
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<int64_t>(size);
    const auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (std::size_t i = 0; i < stamp.digest.size(); ++i)
        stamp.digest[i] = static_cast<uint8_t>(nibble(digest[2 * i]) * 16 + nibble(digest[2 * i + 1]));
    return stamp;
}

void recordKeptDemand(const KeptDemand& kept)
{
    try {
        platform::Registry registry;
        if (!registry.openKey(keptDemandsKey() + '\\' + kept.name, true))
            return;
        registry.writeString("File", kept.file);
        registry.writeString("Of", kept.of);
        registry.writeBool("Mapped", kept.mapped);
        registry.writeString("Stamp", kept.stamp);
        registry.writeString("LinkEnd", kept.end);
        registry.closeKey();
        // Now: a kill may follow the session's end within seconds.
        platform::Registry::flush();
    } catch (const std::exception&) {
    }
}

std::vector<KeptDemand> recordedKeptDemands()
{
    std::vector<KeptDemand> found;
    try {
        platform::Registry list;
        if (!list.keyExists(keptDemandsKey()) || !list.openKey(keptDemandsKey(), false))
            return found;
        for (const std::string& name : list.keyNames()) {
            platform::Registry registry;
            if (!registry.openKey(keptDemandsKey() + '\\' + name, false))
                continue;
            KeptDemand kept;
            kept.name = name;
            kept.file = registry.readString("File");
            kept.of = registry.readString("Of");
            kept.mapped = registry.valueExists("Mapped") && registry.readBool("Mapped");
            kept.stamp = registry.readString("Stamp");
            kept.end = registry.readString("LinkEnd");
            found.push_back(kept);
        }
    } catch (const std::exception&) {
    }
    return found;
}

void forgetKeptDemand(const KeptDemand& kept)
{
    try {
        platform::Registry registry;
        registry.deleteKey(keptDemandsKey() + '\\' + kept.name);
    } catch (const std::exception&) {
    }
}

// A name in the working folder that no file holds yet, with the time of the
// session's end.
std::u16string freeKeptDemandPath(const std::u16string& folder)
{
    const platform::LocalDateTime now = platform::localNow();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "demand kept at %04d-%02d-%02d %02d.%02d.%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    const std::string base = platform::joinPath(platform::utf16ToUtf8(folder), stamp);
    std::string path = base + ".xml";
    for (int n = 2; platform::fileExists(path) || platform::folderExists(path); ++n)
        path = base + " (" + std::to_string(n) + ").xml";
    return platform::utf8ToUtf16(path);
}

bool inFolder(const std::string& file, const std::u16string& folder)
{
    return !folder.empty() && platform::withTrailingSeparator(platform::extractFilePath(file)) ==
                                  platform::withTrailingSeparator(platform::utf16ToUtf8(folder));
}

} // namespace

void Tf2D::sessionEnding()
{
    ++m_sessionEnds;
    m_nobodyToAsk = true;
    // At once, before anything else of the close: a box up now is taken
    // away, and the desktop's kill follows within seconds.
    keepDemandAside();
}

void Tf2D::sessionEndGivenUp()
{
    if (m_sessionEnds > 0)
        --m_sessionEnds;
    m_nobodyToAsk = m_sessionEnds > 0;
}

bool Tf2D::keepDemandAside()
{
    if (!DemandChanged || IsDemandGridEmpty(*sgParts, project))
        return true;
    if (project.WorkingDir.empty())
        return false;
    parts_array_2d parts;
    try {
        // Tidied as a Save tidies it; a run owns the grids until it ends,
        // so then they are read as they stand.
        if (!RunInProgress)
            NormalizeDemandGrid(*sgParts, project);
        PartsFromMainDemandGrid(parts);
    } catch (const std::exception&) {
        return false;
    }
    // One file for the session: kept again, the demand replaces what it
    // kept before.
    if (m_demandKeptAt.empty())
        m_demandKeptAt = freeKeptDemandPath(project.WorkingDir);
    std::u16string path = m_demandKeptAt;
    ExchangeReport report;
    if (!SaveDemandFile(path, parts, m_demandExtraComponents.get(), cbDemandGrainDirection->isChecked(), &report)) {
        std::fprintf(stderr, "sawrill: the changed demand could not be kept in %s\n",
                     platform::utf16ToUtf8(path).c_str());
        return false;
    }
    KeptDemand kept;
    kept.file = platform::utf16ToUtf8(path);
    kept.name = platform::extractFileName(kept.file);
    kept.of = platform::utf16ToUtf8(project.DemandPathAndFileName);
    kept.mapped = m_demandFileMapped;
    if (!kept.of.empty() && m_demandStamped == kept.of) {
        kept.stamp = stampText(m_demandStamp);
        kept.end = m_demandEnd;
    }
    recordKeptDemand(kept);
    return true;
}

void Tf2D::offerKeptDemand()
{
    for (const KeptDemand& kept : recordedKeptDemands()) {
        // Offered by a window on the folder it was kept in.
        if (!inFolder(kept.file, project.WorkingDir))
            continue;
        if (kept.file.empty() || !platform::fileExists(kept.file)) {
            forgetKeptDemand(kept);
            continue;
        }
        const QString file = QString::fromStdString(kept.file);
        const QString question = kept.of.empty()
                                     ? lt(ownTxtKeptDemandOfferNew).arg(file)
                                     : lt(ownTxtKeptDemandOffer).arg(file, QString::fromStdString(kept.of));
        const gui::Answer answer = gui::Interaction::askOrGoBack(question, gui::MessageButtons::YesNo);
        // Left without an answer: offered again at the next start.
        if (answer == gui::Answer::Cancel)
            return;
        forgetKeptDemand(kept);
        if (answer != gui::Answer::Yes) {
            gui::Interaction::information(lt(ownTxtKeptDemandLeft).arg(file));
            continue;
        }
        LoadingDemand = true;
        const bool read = LoadDemandFileIntoGrid(*this, file);
        LoadingDemand = false;
        // The reader has said why (the file stays where it is).
        if (!read)
            continue;
        // The demand as the window had it when the program ended: of its own
        // file, as that file was then, changed and not saved.
        project.DemandPathAndFileName = platform::utf8ToUtf16(kept.of);
        m_demandFileMapped = kept.mapped;
        m_demandStamped = kept.stamp.empty() ? std::string() : kept.of;
        m_demandStamp = stampOf(kept.stamp);
        m_demandEnd = kept.end;
        const QFileInfo own(QString::fromStdString(kept.of));
        lFileName->setText(kept.of.empty() ? QString() : own.fileName());
        lFileName->setToolTip(kept.of.empty() ? QString() : own.absoluteFilePath());
        if (!kept.of.empty()) {
            sdComanda.folder = own.absolutePath();
            sdComanda.fileName = own.fileName();
        }
        RenumberGridRows(*sgParts, sgParts->firstDataRow());
        DemandChanged = true;
        UpdateDemandButtons();
        m_keptDemandShown = platform::utf8ToUtf16(kept.file);
        // One demand fits the window: any other kept one waits for a later
        // start.
        return;
    }
}

void Tf2D::dropKeptDemandShown()
{
    if (m_keptDemandShown.empty() || m_keptDemandShown == m_demandKeptAt)
        return;
    platform::deleteFile(platform::utf16ToUtf8(m_keptDemandShown));
    m_keptDemandShown.clear();
}
