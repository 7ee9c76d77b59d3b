// A changed demand when the program is ended from outside: the desktop
// session ends (SIGTERM) or the terminal it runs in goes (SIGHUP). Nobody is
// there to answer whether it should be saved, so it is neither written over
// its own file nor dropped: it is written to a file of its own in the
// working folder, "demand kept at <date time>.xml", or where that folder
// takes no new file, in the person's own private folder of such files
// ($XDG_STATE_HOME/sawrill/demands). The file holds, beside the demand,
// what the window knew of the demand's own file and any value typed in a
// cell that could not be taken, and no more rights than the demand's own
// file has. The next start on that working folder finds it there by its
// name, or in the private folder, whether or not the settings could record
// it, and offers it: Yes puts it back in the window as the changed demand
// it was, of the same file, whose Save then refuses to write over a file
// someone changed since, as it would have refused then; No leaves the file
// where it is and says where. Once answered, it is not offered again.
//
// Stock typed since its last save that the session's end may not write into
// its file is kept the same way, in a file of its own in the private
// folder ("stock kept at <date time>.xml"), and named at the next start with
// why it was not saved and how to take it back, whether or not a demand was
// kept beside it.

#include "dialogs/catalog_saves.h"
#include "languages/language_text.h"
#include "languages/own_text_kept_demand.h"
#include "languages/own_text_kept_stock.h"
#include "languages/own_text_kept_others.h"
#include "languages/slot_qstring.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "model/demand_files.h"
#include "model/project_settings.h"
#include "model/stock_history_files.h"
#include "model/xml_document.h"
#include "output/exchange_files.h"
#include "output/write_failure_reason.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"
#include "platform/own_folders.h"
#include "platform/localtime.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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
    // What was typed in a cell and could not be taken: "row, column: text".
    std::vector<std::string> notTaken;
    // The demand had changes of its own; else only what is in `notTaken`
    // (a text a cell refused, a catalog editor's entry) made it kept.
    bool changed = true;
    bool marked = false; // the file says all of this itself
    bool ownOpen = false; // left alone: the person's own, but others may write it
};

// The element of the kept file that says what the record says, and that
// the file still waits for an answer.
constexpr const char* kKeptMark = "kept_demand";
constexpr const char* kKeptPrefix = "demand kept at ";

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

// Each record below `list` (the kept demands' or stocks'), its key's name
// and the key opened for reading; settings that do not read give what was
// read up to them.
void readRecords(const std::string& list, const std::function<void(const std::string&, platform::Registry&)>& read)
{
    try {
        platform::Registry keys;
        if (!keys.keyExists(list) || !keys.openKey(list, false))
            return;
        for (const std::string& name : keys.keyNames()) {
            platform::Registry registry;
            if (registry.openKey(list + '\\' + name, false))
                read(name, registry);
        }
    } catch (const std::exception&) {
    }
}

void forgetRecord(const std::string& list, const std::string& name)
{
    try {
        platform::Registry registry;
        registry.deleteKey(list + '\\' + name);
    } catch (const std::exception&) {
    }
}

std::vector<KeptDemand> recordedKeptDemands()
{
    std::vector<KeptDemand> found;
    readRecords(keptDemandsKey(), [&](const std::string& name, platform::Registry& registry) {
        KeptDemand kept;
        kept.name = name;
        kept.file = registry.readString("File");
        kept.of = registry.readString("Of");
        kept.mapped = registry.valueExists("Mapped") && registry.readBool("Mapped");
        kept.stamp = registry.readString("Stamp");
        kept.end = registry.readString("LinkEnd");
        found.push_back(kept);
    });
    return found;
}

void forgetKeptDemand(const KeptDemand& kept)
{
    forgetRecord(keptDemandsKey(), kept.name);
}

// "<prefix><date time>" of the session's end, a kept file's name without
// its extension.
std::string keptStem(const char* prefix)
{
    const platform::LocalDateTime now = platform::localNow();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%s%04d-%02d-%02d %02d.%02d.%02d", prefix, now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    return stamp;
}

// A name in `folder` that no file holds yet, with the time of the
// session's end.
std::string freeKeptDemandPath(const std::string& folder)
{
    const std::string base = platform::joinPath(folder, keptStem(kKeptPrefix));
    // Anything under the name takes it, a link too: the demand is written
    // at its own name, never where someone else's link would lead it.
    const auto taken = [](const std::string& name) {
        struct stat st;
        return ::lstat(name.c_str(), &st) == 0;
    };
    std::string path = base + ".xml";
    for (int n = 2; taken(path); ++n)
        path = base + " (" + std::to_string(n) + ").xml";
    return path;
}

bool inFolder(const std::string& file, const std::string& folder)
{
    return !folder.empty() &&
           platform::withTrailingSeparator(platform::extractFilePath(file)) == platform::withTrailingSeparator(folder);
}

// The person's own place for kept demands the working folder could not
// take: $XDG_STATE_HOME/sawrill/demands. Used only while it is a folder of
// the running person's that nobody else may write (made so when it is not
// there); empty otherwise.
// `refused`: why it is not (the system's errno), for whoever reads the log.
std::string privateKeptDemandsFolder(bool make, int* refused = nullptr)
{
    const std::string folder = platform::ownStateFolder("demands");
    const int why = platform::makeOwnPrivateFolder(folder, make);
    if (refused)
        *refused = why;
    if (why != 0)
        return std::string();
    return platform::withTrailingSeparator(folder);
}

std::string keptDemandText(const parts_array_2d& parts, const TSimpleExtraComponentsList* components,
                           const KeptDemand& kept)
{
    return DemandXmlText(parts, components, [&kept](pugi::xml_node data) {
        pugi::xml_node mark = data.append_child(kKeptMark);
        mark.append_attribute("of") = kept.of.c_str();
        mark.append_attribute("mapped") = kept.mapped ? 1 : 0;
        mark.append_attribute("stamp") = kept.stamp.c_str();
        mark.append_attribute("link_end") = kept.end.c_str();
        mark.append_attribute("demand_changed") = kept.changed ? 1 : 0;
        for (const std::string& cell : kept.notTaken)
            mark.append_child("not_taken").append_attribute("cell") = cell.c_str();
    });
}

// Said once however often the session's end comes.
void noteNotTaken(std::vector<std::string>& notTaken, const QString& said)
{
    const std::string line = said.toStdString();
    if (std::find(notTaken.begin(), notTaken.end(), line) == notTaken.end())
        notTaken.push_back(line);
}

// What a kept file says of itself; false for a file that waits for no
// answer (answered, or of no kept demand).
bool readKeptMark(KeptDemand& kept)
{
    pugi::xml_document doc;
    if (!xmldocument::loadForReading(doc, platform::utf8ToUtf16(kept.file)))
        return false;
    const pugi::xml_node mark = doc.child(xmldocument::kRoot).child(kKeptMark);
    if (!mark)
        return false;
    kept.of = mark.attribute("of").as_string();
    kept.mapped = mark.attribute("mapped").as_int() != 0;
    kept.stamp = mark.attribute("stamp").as_string();
    kept.end = mark.attribute("link_end").as_string();
    // Kept by an earlier version, which kept only changed demands.
    kept.changed = mark.attribute("demand_changed").as_int(1) != 0;
    kept.notTaken.clear();
    for (pugi::xml_node cell = mark.child("not_taken"); cell; cell = cell.next_sibling("not_taken"))
        kept.notTaken.push_back(cell.attribute("cell").as_string());
    kept.marked = true;
    return true;
}

// A kept file this start may offer, take or change: the running person's
// own, and nobody else may write it, as the file itself says once opened
// (a link at its name is no such file). Where two homes share a working
// folder, a colleague's kept demand lies there too: it is theirs to
// answer, and Yes here would put their rows in this window and remove
// their file at its close, No would rewrite it without its mark. One that
// others may write could say anything, the demand file its Save writes
// over included.
bool ownKeptFile(const std::string& path, struct stat* seen = nullptr);

// A kept demand takes its demand file's rights, less any write right of
// others: a group's demand file (0664) would otherwise give a kept file
// that its own owner's next start may not trust, and the demand would
// wait for nobody.
void keptWritableByNoOneElse(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && !platform::ownAndPrivate(st))
        ::fchmod(fd, st.st_mode & 07755);
    ::close(fd);
}

bool ownKeptFile(const std::string& path, struct stat* seen)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    const bool read = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (read && seen)
        *seen = st;
    return read && S_ISREG(st.st_mode) && platform::ownAndPrivate(st);
}

// Answered: the file is a demand file like any other from now on, with
// the rights it had.
void unmarkKeptDemand(const KeptDemand& kept)
{
    if (!kept.marked || !ownKeptFile(kept.file))
        return;
    pugi::xml_document doc;
    if (!xmldocument::loadForReading(doc, platform::utf8ToUtf16(kept.file)))
        return;
    doc.child(xmldocument::kRoot).remove_child(kKeptMark);
    // Through the plan, as every save: the file keeps its own rights.
    platform::writeFileAtomic(kept.file, xmldocument::toText(doc));
}

// A kept file as it was when said: its device, inode and modification
// time, then its path.
std::string keptFileSeen(const std::string& path, const struct stat& st)
{
    return std::to_string(st.st_dev) + ' ' + std::to_string(st.st_ino) + ' ' + std::to_string(st.st_mtim.tv_sec) +
           ' ' + std::to_string(st.st_mtim.tv_nsec) + ' ' + path;
}

// Every kept demand waiting for this start: those the settings record in
// this working folder or the private one, and those found there by name.
// Another person's, or one others may write, go to `others` (each with
// keptFileSeen in `name`), never read but for their mark.
std::vector<KeptDemand> keptDemandsWaiting(const std::string& workingFolder, std::vector<KeptDemand>& others)
{
    const std::string own = privateKeptDemandsFolder(false);
    std::vector<KeptDemand> found;
    const auto known = [&found](const std::string& file) {
        for (const KeptDemand& kept : found)
            if (kept.file == file)
                return true;
        return false;
    };
    for (KeptDemand& kept : recordedKeptDemands()) {
        if (!inFolder(kept.file, workingFolder) && !inFolder(kept.file, own))
            continue;
        if (kept.file.empty() || !platform::fileExists(kept.file)) {
            forgetKeptDemand(kept);
            continue;
        }
        // The name now leads to a file that is not the one kept: the record
        // is done with, and the file is looked at as any other found there.
        if (!ownKeptFile(kept.file)) {
            forgetKeptDemand(kept);
            continue;
        }
        readKeptMark(kept);
        found.push_back(kept);
    }
    const auto look = [&](const std::string& folder, bool byName) {
        if (folder.empty())
            return;
        for (const std::string& name : platform::listFiles(folder)) {
            if (platform::extractFileExt(name) != ".xml" || (byName && name.rfind(kKeptPrefix, 0) != 0))
                continue;
            KeptDemand kept;
            kept.file = platform::joinPath(folder, name);
            kept.name = name;
            struct stat st;
            if (known(kept.file) || ::lstat(kept.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            const bool own = ownKeptFile(kept.file, &st);
            if (!readKeptMark(kept))
                continue;
            if (own) {
                found.push_back(kept);
            } else {
                kept.name = keptFileSeen(kept.file, st);
                kept.ownOpen = st.st_uid == ::geteuid();
                others.push_back(kept);
            }
        }
    };
    look(workingFolder, true);
    look(own, false);
    return found;
}

// The kept files of others said so far (keptFileSeen, one a line), so that
// each is said once, not at every start; a file no longer there as it was
// is forgotten.
constexpr const char* kOthersSaid = "OthersSaid";

void sayOthersKeptDemands(const std::vector<KeptDemand>& others)
{
    QStringList said;
    try {
        platform::Registry registry;
        if (registry.keyExists(keptDemandsKey()) && registry.openKey(keptDemandsKey(), false) &&
            registry.valueExists(kOthersSaid))
            said = QString::fromStdString(registry.readString(kOthersSaid)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    } catch (const std::exception&) {
    }
    QStringList still;
    for (const QString& line : said) {
        const std::string seen = line.toStdString();
        std::size_t at = 0;
        for (int field = 0; field < 4 && at != std::string::npos; ++field)
            at = seen.find(' ', field == 0 ? 0 : at + 1);
        struct stat st;
        if (at != std::string::npos && ::lstat(seen.c_str() + at + 1, &st) == 0 &&
            keptFileSeen(seen.substr(at + 1), st) == seen)
            still << line;
    }
    // Another person's is theirs to answer. The person's own that others
    // may write could say anything by now: it is offered once no one else
    // may write it, and the words say how.
    QStringList told, toldOwnOpen;
    for (const KeptDemand& other : others) {
        const QString seen = QString::fromStdString(other.name);
        if (still.contains(seen))
            continue;
        still << seen;
        (other.ownOpen ? toldOwnOpen : told) << QString::fromStdString(other.file);
    }
    if (still != said) {
        try {
            platform::Registry registry;
            if (registry.openKey(keptDemandsKey(), true)) {
                if (still.isEmpty())
                    registry.deleteValue(kOthersSaid);
                else
                    registry.writeString(kOthersSaid, still.join(QLatin1Char('\n')).toStdString());
                registry.closeKey();
            }
        } catch (const std::exception&) {
        }
    }
    QStringList text;
    if (!told.isEmpty())
        text << lt(ownTxtKeptDemandOthers).arg(told.join(QLatin1Char('\n')));
    if (!toldOwnOpen.isEmpty())
        text << lt(ownTxtKeptDemandOwnOpen).arg(toldOwnOpen.join(QLatin1Char('\n')));
    if (!text.isEmpty())
        gui::Interaction::information(text.join(QStringLiteral("\n\n")));
}

// Below the window's key, one key for each kept stock not named yet,
// named by its file.
constexpr const char* kKeptStocksKey = "KeptStocks";
constexpr const char* kKeptStockPrefix = "stock kept at ";

struct KeptStock {
    std::string name; // the key's: the kept file's name
    std::string file; // the kept file
    std::string of;   // the stock file it was not saved into
    std::string why;  // why not, as the session's end said it
};

std::string keptStocksKey()
{
    return std::string(registryKey()) + '\\' + kKeptStocksKey;
}

bool recordKeptStock(const KeptStock& kept)
{
    try {
        platform::Registry registry;
        if (!registry.openKey(keptStocksKey() + '\\' + kept.name, true))
            return false;
        registry.writeString("File", kept.file);
        registry.writeString("Of", kept.of);
        registry.writeString("Why", kept.why);
        registry.closeKey();
        // Now: a kill may follow the session's end within seconds.
        return platform::Registry::flush();
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<KeptStock> recordedKeptStocks()
{
    std::vector<KeptStock> found;
    readRecords(keptStocksKey(), [&](const std::string& name, platform::Registry& registry) {
        found.push_back({name, registry.readString("File"), registry.readString("Of"), registry.readString("Why")});
    });
    return found;
}

void forgetKeptStock(const KeptStock& kept)
{
    forgetRecord(keptStocksKey(), kept.name);
}

// Why a kept file could not be written, for the log: the words a failed
// save gives, else what refused it; never a bare "refused".
std::string keptWriteFailure(const platform::WriteResult& written)
{
    std::string why = platform::utf16ToUtf8(writeFailureReason(written));
    std::replace(why.begin(), why.end(), '\n', ' ');
    if (!why.empty())
        return why;
    switch (written.refusal) {
    case platform::WriteRefusal::Changed:
        return "another file took its name meanwhile";
    case platform::WriteRefusal::Held:
        return "a kept journal holds it";
    case platform::WriteRefusal::Busy:
        return "another window kept the folder's write lock";
    case platform::WriteRefusal::NoLock:
        return "its folder keeps no locks";
    case platform::WriteRefusal::BadLink:
        return "a link at its name leads nowhere";
    case platform::WriteRefusal::NotWritable:
        return std::strerror(EACCES);
    case platform::WriteRefusal::None:
        break;
    }
    return written.error != 0 ? std::strerror(written.error) : "not written";
}

// A menu's or item's title as the person reads it, without its accelerator.
QString shownTitle(QString title)
{
    return title.remove(QLatin1Char('&'));
}

// Why the close could not save the stock, in the person's words: the
// file changed since (or another window saving it: refused before any
// write, with no reason of the file's own), held by a journal, or the
// reason its write gave.
QString keptStockWhy(const platform::WriteResult& refused, const QString& failed)
{
    if (refused.refusal == platform::WriteRefusal::Held)
        return lt(ownTxtKeptStockWhyHeld).arg(shownTitle(lt(txtAccept)));
    if (!failed.isEmpty())
        return lt(ownTxtKeptStockWhyNotWritten).arg(failed);
    const QString reason = refused.wasRefused() && refused.refusal != platform::WriteRefusal::Changed &&
                                   refused.refusal != platform::WriteRefusal::Busy
                               ? QString::fromStdU16String(writeFailureReason(refused))
                               : QString();
    return reason.isEmpty() ? lt(ownTxtKeptStockWhyChanged) : lt(ownTxtKeptStockWhyNotWritten).arg(reason);
}

// Each stock kept at an earlier session's end, named once: what the file
// holds, why it was not saved, and how to take it back. The file stays
// where it is; it is the person's to load or remove.
// `load`: the menu path of the command that loads it, as the menus show it.
void nameKeptStocks(const QString& load)
{
    for (const KeptStock& kept : recordedKeptStocks()) {
        forgetKeptStock(kept);
        if (kept.file.empty() || !ownKeptFile(kept.file))
            continue;
        gui::Interaction::information(lt(ownTxtKeptStockNamed)
                                          .arg(QString::fromStdString(kept.file), QString::fromStdString(kept.of),
                                               QString::fromStdString(kept.why), load));
    }
}

} // namespace

void Tf2D::sessionEnding()
{
    // A session's end after one given up is a new one: its log is said anew.
    if (m_sessionEnds == 0) {
        m_sessionEndLog.clear();
        m_keptDemandNewNames.clear();
    }
    ++m_sessionEnds;
    m_nobodyToAsk = true;
    // At once, before anything else of the close: a box up now is taken
    // away, and the desktop's kill follows within seconds.
    takeOpenCellsAtSessionEnd();
    takeCatalogEditorAtSessionEnd();
    keepDemandAside();
}

void Tf2D::sessionEndGivenUp()
{
    // The window stays after all: from now on every question is asked.
    m_sessionEnds = 0;
    m_nobodyToAsk = false;
}

void Tf2D::logAtSessionEnd(const std::string& line)
{
    if (std::find(m_sessionEndLog.begin(), m_sessionEndLog.end(), line) != m_sessionEndLog.end())
        return;
    m_sessionEndLog.push_back(line);
    std::fprintf(stderr, "sawrill: %s\n", line.c_str());
}

std::string Tf2D::keptDemandNewName(const std::string& folder, bool again)
{
    std::string& name = m_keptDemandNewNames[platform::withTrailingSeparator(folder)];
    struct stat st;
    if (again || name.empty() || ::lstat(name.c_str(), &st) == 0)
        name = freeKeptDemandPath(folder);
    return name;
}

void Tf2D::takeOpenCellsAtSessionEnd()
{
    // What is typed in an open cell is taken as Return takes it, where its
    // check takes it and nothing needs asking; otherwise it is dropped from
    // the cell (and said with the kept demand at the next start), never
    // waited on. A box of the cell's own that is up (its refusal) finds its
    // editor gone once it is taken away.
    for (gui::DataGrid* grid : {sgParts, sgStock}) {
        if (!grid || !grid->isEditing())
            continue;
        const gui::GridCoord cell = grid->editCell();
        const QString typed = grid->editorText();
        QString checked = typed;
        const QString refusal =
            grid == sgParts ? demandCellRefusal(cell.col, checked) : stockCellRefusal(cell.col, checked);
        if (refusal.isEmpty() && !hasHandEdits() && grid->commitEdit() && !grid->isEditing())
            continue;
        QString column;
        for (int row = grid->firstDataRow() - 1; row >= 0 && column.isEmpty(); --row)
            column = grid->cellText(cell.col, row).trimmed();
        const QString said = QStringLiteral("%1, %2: %3")
                                 .arg(QString::number(cell.row - grid->firstDataRow() + 1), column, typed);
        grid->cancelEdit();
        // A stock cell's is said with the kept demand too, named as the
        // stock's: the close saves the stock without it.
        noteNotTaken(m_cellsNotTaken, grid == sgParts ? said : lt(txtSTOCK) + QLatin1Char(' ') + said);
    }
}

bool Tf2D::keepStockAsideAtSessionEnd(const platform::WriteResult& refused, const QString& failed)
{
    if (!stockTypedUnsaved())
        return true;
    stock_array_2d stock;
    try {
        StockFromMainStockGrid(stock);
    } catch (const std::exception& e) {
        logAtSessionEnd(std::string("the stock typed since its last save could not be read from its grid (") +
                        e.what() + ")");
        return false;
    }
    // A grid without a row of stock (a stock file behind a link that leads
    // nowhere, nothing typed into it) loses nothing: a file named as kept
    // stock would hold none.
    if (stock.count == 0)
        return true;
    // A file made new for it, never one another window's session's end
    // made in the same second.
    int error = 0;
    const std::string folder = privateKeptDemandsFolder(true, &error);
    const std::string path =
        folder.empty() ? std::string() : platform::writeNewOwnFile(folder, keptStem(kKeptStockPrefix), StockXmlText(stock), error);
    if (path.empty()) {
        logAtSessionEnd("the stock typed since its last save may not be written into its file, nor be kept in " +
                        platform::ownStateFolder("demands") + " (" + std::strerror(error) + ")");
        return false;
    }
    logAtSessionEnd("the stock typed since its last save may not be written into its file; kept in " + path);
    KeptStock kept;
    kept.name = platform::extractFileName(path);
    kept.file = path;
    kept.of = platform::utf16ToUtf8(stockFiles().front());
    kept.why = keptStockWhy(refused, failed).toStdString();
    if (!recordKeptStock(kept))
        logAtSessionEnd("the settings could not record the kept stock: the next start cannot name it");
    return true;
}

bool Tf2D::takeCatalogEditorAtSessionEnd()
{
    QString notTaken;
    QStringList said;
    const CatalogEditorAtEnd done = TakeShowingCatalogEditor(notTaken, said);
    // For whoever reads the log: the boxes nobody saw.
    for (const QString& text : said)
        std::fprintf(stderr, "sawrill: a catalog editor's OK at the session's end said: %s\n",
                     text.simplified().toUtf8().constData());
    if (done == CatalogEditorAtEnd::NotTaken) {
        noteNotTaken(m_cellsNotTaken, notTaken);
        // Kept (again) with what it held: the editor goes as any box does.
        keepDemandAside();
    }
    return done != CatalogEditorAtEnd::NoneUp;
}

bool Tf2D::keepDemandAside()
{
    // What was typed and could not be taken is kept with the demand even
    // where the demand itself is unchanged or empty: the kept file is what
    // the next start says it with.
    if (m_cellsNotTaken.empty() && (!DemandChanged || IsDemandGridEmpty(*sgParts, project)))
        return true;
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
    KeptDemand kept;
    kept.of = platform::utf16ToUtf8(project.DemandPathAndFileName);
    kept.mapped = m_demandFileMapped;
    if (!kept.of.empty() && m_demandStamped == kept.of) {
        kept.stamp = stampText(m_demandStamp);
        kept.end = m_demandEnd;
    }
    kept.notTaken = m_cellsNotTaken;
    kept.changed = DemandChanged && !IsDemandGridEmpty(*sgParts, project);
    const std::string text = keptDemandText(parts, m_demandExtraComponents.get(), kept);
    // One file for the session: kept again, the demand replaces what it
    // kept before. Where that place takes it no more, or there is none yet,
    // a new file in the working folder, else in the person's own place.
    // Each place that could not take it is said in the log with why: no
    // box is shown now.
    const auto notKept = [this](const std::string& place, const std::string& why, bool last) {
        logAtSessionEnd("the changed demand could not be kept in " + place + " (" + why + ")" +
                        (last ? ", nor anywhere else" : "; trying the next place"));
    };
    const std::string before = platform::utf16ToUtf8(m_demandKeptAt);
    std::vector<std::string> places;
    if (!before.empty())
        places.push_back(before);
    if (!project.WorkingDir.empty())
        places.push_back(keptDemandNewName(platform::utf16ToUtf8(project.WorkingDir)));
    int ownRefused = 0;
    const std::string own = privateKeptDemandsFolder(true, &ownRefused);
    if (!own.empty())
        places.push_back(keptDemandNewName(own));
    for (std::string path : places) {
        // Through the plan, as every file of the program: private while it
        // is written, then no more open than the demand's own file (a new
        // file's rights where that is none), and only then in place, under
        // the folder's write lock. Guarded from its first write: a file
        // someone else put under its name meanwhile, or changed since this
        // session kept it, is not written over.
        const bool last = !own.empty() && path == places.back();
        platform::WriteResult written;
        // A new name another window's session's end took in the same
        // second: the next free one in the same folder.
        for (int attempt = 0; attempt < 3; ++attempt) {
            platform::guardFileOnce(path);
            const platform::CopyTakesRightsOf rights(path, kept.of);
            written = platform::writeFileAtomic(path, text);
            if (written || written.refusal != platform::WriteRefusal::Changed || path == before)
                break;
            path = keptDemandNewName(platform::extractFilePath(path), true);
        }
        if (!written) {
            notKept(path, keptWriteFailure(written), last);
            continue;
        }
        keptWritableByNoOneElse(path);
        // The demand lies in one place: an earlier keep elsewhere goes.
        if (!before.empty() && path != before)
            platform::deleteFile(before);
        m_demandKeptAt = platform::utf8ToUtf16(path);
        kept.file = path;
        kept.name = platform::extractFileName(path);
        recordKeptDemand(kept);
        return true;
    }
    if (own.empty())
        notKept(platform::ownStateFolder("demands"), std::strerror(ownRefused), true);
    return false;
}

void Tf2D::offerKeptDemand()
{
    std::vector<KeptDemand> others;
    const std::vector<KeptDemand> waiting = keptDemandsWaiting(platform::utf16ToUtf8(project.WorkingDir), others);
    sayOthersKeptDemands(others);
    // Stock kept at a session's end is named whether or not a demand was
    // kept beside it.
    const QString arrow = QStringLiteral(" \u25B8 ");
    nameKeptStocks(shownTitle(miFisier->title()) + arrow + shownTitle(miInventory->title()) + arrow +
                   shownTitle(miLoadRepository->text()));
    for (const KeptDemand& kept : waiting) {
        const QString file = QString::fromStdString(kept.file);
        // Kept only for a text a cell refused or a catalog editor's entry:
        // the demand itself had no changes to speak of.
        QString question = !kept.changed     ? lt(ownTxtKeptDemandOfferTyped).arg(file)
                           : kept.of.empty() ? lt(ownTxtKeptDemandOfferNew).arg(file)
                                             : lt(ownTxtKeptDemandOffer).arg(file, QString::fromStdString(kept.of));
        if (!kept.notTaken.empty()) {
            QStringList cells;
            for (const std::string& cell : kept.notTaken)
                cells << QString::fromStdString(cell);
            question += QStringLiteral("\n\n") + lt(ownTxtKeptDemandNotTaken).arg(cells.join(QLatin1Char('\n')));
        }
        const gui::Answer answer = gui::Interaction::askOrGoBack(question, gui::MessageButtons::YesNo);
        // Left without an answer: offered again at the next start.
        if (answer == gui::Answer::Cancel)
            return;
        // Given away or opened to others while the question was up: taken
        // no more, and left as it is.
        if (!ownKeptFile(kept.file))
            continue;
        forgetKeptDemand(kept);
        unmarkKeptDemand(kept);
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
    // Only the person's own file goes: one that took its name meanwhile is
    // somebody else's to remove.
    if (ownKeptFile(platform::utf16ToUtf8(m_keptDemandShown)))
        platform::deleteFile(platform::utf16ToUtf8(m_keptDemandShown));
    m_keptDemandShown.clear();
}
