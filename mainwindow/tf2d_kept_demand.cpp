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

#include "languages/own_text_kept_demand.h"
#include "languages/slot_qstring.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "model/demand_files.h"
#include "model/project_settings.h"
#include "model/xml_document.h"
#include "output/exchange_files.h"
#include "platform/files.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"
#include "platform/own_folders.h"
#include "platform/localtime.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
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
    bool marked = false; // the file says all of this itself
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

// A name in `folder` that no file holds yet, with the time of the
// session's end.
std::string freeKeptDemandPath(const std::string& folder)
{
    const platform::LocalDateTime now = platform::localNow();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%s%04d-%02d-%02d %02d.%02d.%02d", kKeptPrefix, now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    const std::string base = platform::joinPath(folder, stamp);
    std::string path = base + ".xml";
    for (int n = 2; platform::fileExists(path) || platform::folderExists(path); ++n)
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
std::string privateKeptDemandsFolder(bool make)
{
    const std::string folder = platform::ownStateFolder("demands");
    if (platform::makeOwnPrivateFolder(folder, make) != 0)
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
        for (const std::string& cell : kept.notTaken)
            mark.append_child("not_taken").append_attribute("cell") = cell.c_str();
    });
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
    kept.notTaken.clear();
    for (pugi::xml_node cell = mark.child("not_taken"); cell; cell = cell.next_sibling("not_taken"))
        kept.notTaken.push_back(cell.attribute("cell").as_string());
    kept.marked = true;
    return true;
}

// Answered: the file is a demand file like any other from now on, with
// the rights it had.
void unmarkKeptDemand(const KeptDemand& kept)
{
    if (!kept.marked)
        return;
    pugi::xml_document doc;
    if (!xmldocument::loadForReading(doc, platform::utf8ToUtf16(kept.file)))
        return;
    doc.child(xmldocument::kRoot).remove_child(kKeptMark);
    platform::writeNoWiderThan(kept.file, xmldocument::toText(doc), kept.file);
}

// Every kept demand waiting for this start: those the settings record in
// this working folder or the private one, and those found there by name.
std::vector<KeptDemand> keptDemandsWaiting(const std::string& workingFolder)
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
            if (readKeptMark(kept))
                found.push_back(kept);
        }
    };
    look(workingFolder, true);
    look(own, false);
    return found;
}

} // namespace

void Tf2D::sessionEnding()
{
    ++m_sessionEnds;
    m_nobodyToAsk = true;
    // At once, before anything else of the close: a box up now is taken
    // away, and the desktop's kill follows within seconds.
    takeOpenCellsAtSessionEnd();
    keepDemandAside();
}

void Tf2D::sessionEndGivenUp()
{
    // The window stays after all: from now on every question is asked.
    m_sessionEnds = 0;
    m_nobodyToAsk = false;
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
        if (grid == sgParts)
            m_cellsNotTaken.push_back(said.toStdString());
        else
            std::fprintf(stderr, "sawrill: a stock cell's text could not be taken at the session's end: %s\n",
                         said.toUtf8().constData());
    }
}

bool Tf2D::keepDemandAside()
{
    if (!DemandChanged || IsDemandGridEmpty(*sgParts, project))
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
    const std::string text = keptDemandText(parts, m_demandExtraComponents.get(), kept);
    // One file for the session: kept again, the demand replaces what it
    // kept before. Where that place takes it no more, or there is none yet,
    // a new file in the working folder, else in the person's own place.
    const std::string before = platform::utf16ToUtf8(m_demandKeptAt);
    std::vector<std::string> places;
    if (!before.empty())
        places.push_back(before);
    if (!project.WorkingDir.empty())
        places.push_back(freeKeptDemandPath(platform::utf16ToUtf8(project.WorkingDir)));
    if (const std::string own = privateKeptDemandsFolder(true); !own.empty())
        places.push_back(freeKeptDemandPath(own));
    for (const std::string& path : places) {
        std::string why;
        if (!platform::writeNoWiderThan(path, text, kept.of, &why)) {
            // Only a line for whoever reads the log: the next place is tried.
            const bool last = &path == &places.back();
            std::fprintf(stderr, "sawrill: the changed demand could not be kept in %s (%s)%s\n", path.c_str(),
                         why.c_str(), last ? ", nor anywhere else" : "; trying the next place");
            continue;
        }
        // The demand lies in one place: an earlier keep elsewhere goes.
        if (!before.empty() && path != before)
            platform::deleteFile(before);
        m_demandKeptAt = platform::utf8ToUtf16(path);
        kept.file = path;
        kept.name = platform::extractFileName(path);
        recordKeptDemand(kept);
        return true;
    }
    return false;
}

void Tf2D::offerKeptDemand()
{
    for (const KeptDemand& kept : keptDemandsWaiting(platform::utf16ToUtf8(project.WorkingDir))) {
        const QString file = QString::fromStdString(kept.file);
        QString question = kept.of.empty() ? lt(ownTxtKeptDemandOfferNew).arg(file)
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
    platform::deleteFile(platform::utf16ToUtf8(m_keptDemandShown));
    m_keptDemandShown.clear();
}
