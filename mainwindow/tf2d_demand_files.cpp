// The demand's file commands: Save, Save as, Open, Open and Append and New,
// with the questions about unsaved changes, the current demand file and its
// label, and what the window resets once another demand is in the grid.
// Reading and writing each kind of file is the exchange files' work.

#include "dialogs/wait_cursor.h"
#include "control/cutting_software_2d.h"
#include "dialogs/setari_interfata.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/exchange_texts.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/plan_editing.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_file_commands.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/window_texts.h"
#include "languages/own_text_cell_files.h"
#include "languages/own_text_links.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_not_writable.h"
#include "languages/own_text_save_offers.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "output/backup_copies.h"
#include "output/exchange_files.h"
#include "output/report_files.h"
#include "output/write_failure_reason.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/interaction.h"
#include "platform/layer_texts.h"
#include "platform/text.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

namespace filecmd {

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

QString startFolder(const Tf2D::FileDialogPlace& place)
{
    return place.folder.isEmpty() ? QString::fromStdU16String(project.WorkingDir) : place.folder;
}

void applySpreadsheetExtensionRule(std::u16string& path)
{
    const QString text = QString::fromStdU16String(path);
    const QString ext = QFileInfo(text).suffix().toLower();
    if (ext != QLatin1String("xls") && ext != QLatin1String("xlsx"))
        return;
    int version = 0;
    if (!ProbeExcelVersion(version))
        return; // no spreadsheet application: the name stays as typed
    const QString base = text.left(text.size() - ext.size() - 1);
    path = (base + (version < 12 ? QStringLiteral(".xls") : QStringLiteral(".xlsx"))).toStdU16String();
}

std::optional<QString> renamedOnSave(const QString& path, std::u16string (*target)(const std::u16string&))
{
    std::u16string written = path.toStdU16String();
    applySpreadsheetExtensionRule(written);
    written = target(written);
    if (written == path.toStdU16String())
        return std::nullopt;
    return QString::fromStdU16String(written);
}

void resetStatusBar(Tf2D& w)
{
    planedit::showBareStatus(w);
    w.ProgressCount = -1;
    w.StatusBar1->repaint();
}

void showSaveFailure(const ExchangeReport& report, const std::u16string& path)
{
    if (!report.error.empty())
        gui::Interaction::error(QString::fromStdU16String(report.error));
    else
        gui::Interaction::error(lt(txtCannotSaveTheFile) + QLatin1Char(' ') + QString::fromStdU16String(path));
}

void showNotice(const ExchangeReport& report)
{
    if (!report.notice.empty())
        gui::Interaction::warning(QString::fromStdU16String(report.notice));
}

namespace {

// A left-out row as the file numbers it, then its values in the file's order
// with the empty texts passed over.
template <typename Record>
QString leftOutRow(const Record& r, const std::vector<const my_w_string*>& texts)
{
    QStringList values{QString::fromStdU16String(FormatFraction(r.length)),
                       QString::fromStdU16String(FormatFraction(r.width)), QString::number(r.quantity)};
    for (const my_w_string* text : texts)
        if (!text->text.empty())
            values << gui::showControlCharacters(QString::fromStdU16String(text->text));
    return QString::number(r.source_row) + QStringLiteral(": ") + values.join(QStringLiteral(" | "));
}

void tellLeftOut(const std::u16string& path, const QStringList& rows)
{
    if (rows.isEmpty())
        return;
    gui::Interaction::warning(lt(ownTxtFileRowsLeftOut).arg(QString::fromStdU16String(path)) + QLatin1Char('\n') +
                              rows.join(QLatin1Char('\n')));
}

} // namespace

QString leadsElsewhereLine(const std::string& path)
{
    std::string was;
    std::string now;
    if (!platform::leadsElsewhere(path, &was, &now))
        return QString();
    return QLatin1Char('\n') +
           lt(ownTxtNameLeadsElsewhere)
               .arg(QString::fromStdString(path), QString::fromStdString(was), QString::fromStdString(now));
}

void numberFileRows(parts_array_2d& records)
{
    for (int i = 0; i < records.count; ++i)
        if (records.items[i].source_row < 0)
            records.items[i].source_row = i + 1;
}

void numberFileRows(stock_array_2d& records)
{
    for (int i = 0; i < records.count; ++i)
        if (records.items[i].source_row < 0)
            records.items[i].source_row = i + 1;
}

void tellRowsLeftOut(const std::u16string& path, const parts_array_2d& records, const std::vector<int>& leftOut)
{
    QStringList rows;
    for (const int place : leftOut)
        if (place >= 0 && place < records.count && records.items[place].source_row > 0) {
            const part_as_number_2d& p = records.items[place];
            rows << leftOutRow(p, {&p.material, &p.label, &p.customer});
        }
    tellLeftOut(path, rows);
}

void tellRowsLeftOut(const std::u16string& path, const stock_array_2d& records, const std::vector<int>& leftOut)
{
    QStringList rows;
    for (const int place : leftOut)
        if (place >= 0 && place < records.count && records.items[place].source_row > 0) {
            const stock_as_number_2d& s = records.items[place];
            rows << leftOutRow(s, {&s.material, &s.label});
        }
    tellLeftOut(path, rows);
}

void moveComponents(TSimpleExtraComponentsList& from, TSimpleExtraComponentsList& to)
{
    // The components change owner: nodes are unlinked, the items kept.
    while (from.count > 0) {
        auto* component = static_cast<simple_extra_component*>(from.head->data);
        from.RemoveFirst();
        to.Append(component);
    }
}

} // namespace filecmd

namespace {

using namespace filecmd;

bool groupPartsAfterLoading()
{
    return fSetariInterfata && fSetariInterfata->cbGroupPartsAfterLoadingFromFile->isChecked();
}

// The filters' names in the current language; the patterns after them.
QString demandSaveFilter()
{
    return QStringLiteral("XML (*.xml)|*.xml|Excel (*.xlsx)|*.xlsx|") + lt(ownTxtFilterCommaSeparated) +
           QStringLiteral(" (*.csv)|*.csv");
}
QString demandOpenFilter()
{
    return QStringLiteral("XML (*.xml)|*.xml|Sawrill 4 (*.tvr)|*.tvr|Excel (*.xls, *.xlsx)|*.xls;*.xlsx|") +
           lt(ownTxtFilterCommaSeparated) + QStringLiteral(" (*.csv)|*.csv");
}

} // namespace

int filecmd::demandOpenFilterCount()
{
    return static_cast<int>(gui::filterFromPipes(demandOpenFilter()).split(QLatin1String(";;")).size());
}

namespace {

std::optional<QString> runDemandSaveDialog(Tf2D& w, const QString& title = QString())
{
    gui::FileDialogOptions options;
    options.title = title;
    options.filter = gui::filterFromPipes(demandSaveFilter());
    // The type of the name proposed is shown first.
    const QString ext = QFileInfo(w.sdComanda.fileName).suffix().toLower();
    if (ext == QLatin1String("xlsx") || ext == QLatin1String("xls"))
        options.filterIndex = 2;
    else if (ext == QLatin1String("csv"))
        options.filterIndex = 3;
    options.folder = startFolder(w.sdComanda);
    options.fileName = w.sdComanda.fileName;
    options.defaultSuffix = QStringLiteral("xml");
    options.overwritePrompt = true;
    // The dialog settles the name written, so its question is about that file.
    options.writtenName = [](const QString& path) { return renamedOnSave(path, DemandSaveTarget); };
    const auto choice = gui::Interaction::saveFile(options);
    if (!choice || choice->path.isEmpty())
        return std::nullopt;
    w.sdComanda.folder = folderOf(choice->path);
    w.sdComanda.fileName = QFileInfo(choice->path).fileName();
    return choice->path;
}

std::optional<QString> runDemandOpenDialog(Tf2D& w)
{
    gui::FileDialogOptions options;
    options.filter = gui::filterFromPipes(demandOpenFilter());
    options.filterIndex = w.odComanda.filterIndex;
    options.folder = startFolder(w.odComanda);
    options.fileName = w.odComanda.fileName;
    options.defaultSuffix = QStringLiteral("xml");
    options.overwritePrompt = false;
    const auto choice = gui::Interaction::openFile(options);
    if (!choice || choice->path.isEmpty())
        return std::nullopt;
    // The dialog comes back with the file type the person opened last.
    if (choice->filterIndex >= 1 && choice->filterIndex <= filecmd::demandOpenFilterCount())
        w.odComanda.filterIndex = choice->filterIndex;
    return choice->path;
}

void showDemandFileLabel(Tf2D& w, const std::u16string& path)
{
    const QString full = QString::fromStdU16String(path);
    w.lFileName->setText(QFileInfo(full).fileName());
    w.lFileName->setToolTip(full);
}

enum class SaveOutcome { Saved, Cancelled, Failed };

// The demand file as the window has it now (read, or just written).
void stampDemandFile(Tf2D& w, const std::u16string& path)
{
    w.m_demandStamped = path.empty() ? std::string() : platform::utf16ToUtf8(path);
    w.m_demandStamp = platform::stampFile(w.m_demandStamped);
    const platform::LinkedFile end = platform::linkedFile(w.m_demandStamped);
    w.m_demandEnd = end.linked ? end.path : std::string();
}

// Whether a Save over the demand file would throw away what someone else
// wrote there since this window read or wrote it, or land on another file
// than that one (its name, a link, pointed elsewhere meanwhile): the
// refusal that says which, empty when the save may go on. A file gone
// loses nothing by the save.
QString demandChangedElsewhere(const Tf2D& w, const std::string& target)
{
    if (w.m_demandStamped.empty() || target != w.m_demandStamped)
        return {};
    // A link pointed at another file is no change of the file: said as
    // what it is, with both ends, as the stock's guard says it.
    const std::string end = platform::linkedFile(target).path;
    if (!w.m_demandEnd.empty() && end != w.m_demandEnd)
        return lt(ownTxtDemandLinkLeadsElsewhere)
            .arg(lt(ownTxtNameLeadsElsewhere)
                     .arg(QString::fromStdString(target), QString::fromStdString(w.m_demandEnd),
                          QString::fromStdString(end)));
    const platform::FileStamp now = platform::stampFile(target);
    if (!now.exists || now.sameContent(w.m_demandStamp))
        return {};
    return lt(ownTxtDemandChangedElsewhere).arg(QString::fromStdString(target), QString());
}

// A table keeps one of a piece's two flags, the one the Grain box shows.
// Where the other differs from what the table would give back for some
// rows, the person chooses: the XML beside the table, which keeps both
// (the path becomes its), the table all the same, or nothing saved.
SaveOutcome keepFlagsOrNot(Tf2D& w, std::u16string& path, const parts_array_2d& parts)
{
    const DemandFlagsLeftOut left = DemandFlagsLeftOutOf(path, parts, w.cbDemandGrainDirection->isChecked());
    if (left.rows == 0)
        return SaveOutcome::Saved;
    const QFileInfo table(QString::fromStdU16String(DemandSaveTarget(path)));
    const QString xml = table.dir().filePath(table.completeBaseName() + QStringLiteral(".xml"));
    const QString question = lt(left.grain ? ownTxtDemandGrainLeftOut : ownTxtDemandRotationLeftOut)
                                 .arg(table.fileName(), lt(txtGrain), QString::number(left.rows), QFileInfo(xml).fileName());
    // The XML is a file of its own, which a data file's name refuses (a
    // table saved as stock2d.csv in the working folder): then it is not
    // offered at all, and the question keeps what it says of the rows.
    if (!gui::Interaction::refusedSave(xml).isEmpty()) {
        const QString rows = question.section(QLatin1Char('\n'), 0, 0);
        const QString noXml =
            rows + QLatin1Char('\n') + lt(ownTxtDemandFlagsNoXml).arg(QFileInfo(xml).fileName(), table.fileName());
        return gui::Interaction::ask(noXml, gui::MessageButtons::YesNo, gui::Answer::No, gui::MessageIcon::Warning) ==
                       gui::Answer::Yes
                   ? SaveOutcome::Saved
                   : SaveOutcome::Cancelled;
    }
    const gui::Answer answer = gui::Interaction::ask(question, gui::MessageButtons::YesNoCancel, gui::MessageIcon::Warning);
    if (answer == gui::Answer::No)
        return SaveOutcome::Saved;
    if (answer != gui::Answer::Yes)
        return SaveOutcome::Cancelled;
    // One already there is asked about before it is replaced.
    const QFileInfo there(xml);
    if (there.exists() && !there.isDir() &&
        gui::Interaction::ask(QString::fromStdString(platform::layerText(platform::LayerText::ReplaceExisting,
                                                                         {there.fileName().toStdString()})),
                              gui::MessageButtons::YesNo, gui::Answer::No, gui::MessageIcon::Warning) !=
            gui::Answer::Yes)
        return SaveOutcome::Cancelled;
    path = xml.toStdU16String();
    return SaveOutcome::Saved;
}

SaveOutcome writeDemand(Tf2D& w, std::u16string path, bool labelAlways, bool overCurrent = false);

// A Save over the demand file refused: written by someone else since, or
// its name pointed elsewhere. Nothing is written and the grid keeps what
// was typed; Yes saves it under another name.
SaveOutcome refuseDemandSave(Tf2D& w, const QString& refusal)
{
    if (gui::Interaction::ask(refusal, gui::MessageButtons::YesNo, gui::MessageIcon::Warning) != gui::Answer::Yes)
        return SaveOutcome::Failed;
    const auto chosen = runDemandSaveDialog(w);
    return chosen ? writeDemand(w, chosen->toStdU16String(), true) : SaveOutcome::Cancelled;
}

// A Save (or Save as) that wrote nothing: `said` names the file and why.
// The grid keeps what was typed; Yes saves it under another name.
SaveOutcome offerDemandSaveAs(Tf2D& w, const QString& said)
{
    if (gui::Interaction::ask(lt(ownTxtDemandNotWritable).arg(said), gui::MessageButtons::YesNo,
                              gui::MessageIcon::Warning) != gui::Answer::Yes)
        return SaveOutcome::Failed;
    const auto chosen = runDemandSaveDialog(w);
    return chosen ? writeDemand(w, chosen->toStdU16String(), true) : SaveOutcome::Cancelled;
}

// Over a file this person may not write: read-only, another user's, on a
// read-only drive, append-only or immutable.
SaveOutcome refuseDemandNotWritable(Tf2D& w, const platform::WriteResult& refused)
{
    const std::u16string file = platform::utf8ToUtf16(refused.path);
    return offerDemandSaveAs(w, QString::fromStdU16String(cannotSaveText(file, writeFailureReason(refused))));
}

// Tidies the grid, reads it and writes it to the path. Only a file really
// written becomes the current demand file and clears the changed flag; a
// failure names the file and leaves the old one, the flag and the label.
// `overCurrent`: a Save over the current demand file, which another's
// change since the window read or wrote it refuses. A name chosen in the
// dialog is the person's to replace, asked there.
SaveOutcome writeDemand(Tf2D& w, std::u16string path, bool labelAlways, bool overCurrent)
{
    parts_array_2d parts;
    try {
        NormalizeDemandGrid(*w.sgParts, project);
        w.PartsFromMainDemandGrid(parts);
    } catch (const std::exception& e) {
        gui::Interaction::error(lt(txtCannotSaveTheFile) + QLatin1Char(' ') + QString::fromStdU16String(path) +
                                QLatin1Char('\n') + QString::fromUtf8(e.what()));
        return SaveOutcome::Failed;
    }
    // The name written may differ from the one given (an older demand is
    // saved as XML, a workbook in the current format): a file already there
    // under that name is someone's, and is replaced only when the person
    // says so. No writes nothing.
    const std::u16string given = path;
    applySpreadsheetExtensionRule(path);
    // A demand read from one of the working folder's data files (a backup
    // copy, say) is not saved back over it: Save as names another file.
    const QString refused = gui::Interaction::refusedSave(QString::fromStdU16String(DemandSaveTarget(path)));
    if (!refused.isEmpty()) {
        gui::Interaction::error(refused);
        return SaveOutcome::Failed;
    }
    // The XML instead of the table has been asked about already.
    const std::u16string table = path;
    if (const SaveOutcome kept = keepFlagsOrNot(w, path, parts); kept != SaveOutcome::Saved)
        return kept;
    if (path == table && !output::mayReplaceUnderChangedName(QString::fromStdU16String(given),
                                                             QString::fromStdU16String(DemandSaveTarget(path))))
        return SaveOutcome::Cancelled;
    const std::string target = platform::utf16ToUtf8(DemandSaveTarget(path));
    if (overCurrent) {
        if (const QString refusal = demandChangedElsewhere(w, target); !refusal.isEmpty())
            return refuseDemandSave(w, refusal);
    }
    if (const platform::NotWritableBecause why = platform::whyNotWritable(target);
        why != platform::NotWritableBecause::None)
        return refuseDemandNotWritable(w, platform::notWritableRefusal(target, why));
    ExchangeReport report;
    if (!SaveDemandFile(path, parts, w.m_demandExtraComponents.get(), w.cbDemandGrainDirection->isChecked(),
                        &report)) {
        // A write that failed after the file was found writable (a full
        // drive, a folder changed meanwhile) has the same way on as a
        // refusal: another name.
        return offerDemandSaveAs(w, report.error.empty() ? lt(txtCannotSaveTheFile) + QLatin1Char(' ') +
                                                               QString::fromStdU16String(path)
                                                         : QString::fromStdU16String(report.error));
    }
    showNotice(report);
    output::TellAclsNotKept();
    // The writer may have named the file anew (an older format saved as XML).
    const bool renamed = path != project.DemandPathAndFileName;
    project.DemandPathAndFileName = path;
    w.m_demandFileMapped = false; // the file now has this program's layout
    w.DemandChanged = false;
    stampDemandFile(w, path);
    if (labelAlways || renamed)
        showDemandFileLabel(w, path);
    return SaveOutcome::Saved;
}

SaveOutcome saveDemand(Tf2D& w)
{
    SaveOutcome outcome = SaveOutcome::Cancelled;
    // A spreadsheet or text file read through the column mapping is not
    // written over in this program's layout without a word: Save asks where
    // to write, proposing that file, and the dialog asks before replacing it.
    if (project.DemandPathAndFileName.empty() || w.m_demandFileMapped) {
        QString title;
        if (!project.DemandPathAndFileName.empty()) {
            const QString current = QString::fromStdU16String(project.DemandPathAndFileName);
            w.sdComanda.folder = folderOf(current);
            w.sdComanda.fileName = QFileInfo(current).fileName();
            title = exchangetext::saveMappedDemandTitle();
        }
        if (const auto chosen = runDemandSaveDialog(w, title))
            outcome = writeDemand(w, chosen->toStdU16String(), true);
    } else {
        outcome = writeDemand(w, project.DemandPathAndFileName, false, true);
    }
    w.UpdateDemandButtons();
    UpdateResultsToolbar(w);
    return outcome;
}

// Yes saves and goes on, No goes on, Cancel stops. A save that was asked
// for and did not happen (it failed, or its dialog or a replacement was
// declined) stops too: going on would drop the edits the person wanted kept.
bool offerToSaveDemand(Tf2D& w, const QString& question)
{
    const gui::Answer answer = gui::Interaction::ask(question, gui::MessageButtons::YesNoCancel);
    if (answer == gui::Answer::Cancel || answer == gui::Answer::None)
        return false;
    if (answer == gui::Answer::Yes)
        return saveDemand(w) == SaveOutcome::Saved;
    return true;
}

using dialogs::WaitCursor;

} // namespace

void Tf2D::btnSalveazaComandaClick()
{
    if (RunInProgress)
        return;
    saveDemand(*this);
}

void Tf2D::miSaveDemandClick()
{
    btnSalveazaComandaClick();
}

void Tf2D::miSaveAsDemandToFileClick()
{
    if (RunInProgress)
        return;
    const auto chosen = runDemandSaveDialog(*this);
    if (!chosen)
        return;
    writeDemand(*this, chosen->toStdU16String(), true);
    UpdateDemandButtons();
}

void Tf2D::miSaveAsDemandClick()
{
    miSaveAsDemandToFileClick();
}

void Tf2D::btnIncarcaComandaClick()
{
    if (RunInProgress)
        return;
    if (DemandChanged && !IsDemandGridEmpty(*sgParts, project) &&
        !offerToSaveDemand(*this, lt(txtThePartsHaveBeenChangedYou)))
        return;

    LoadingDemand = true;
    if (const auto chosen = runDemandOpenDialog(*this)) {
        const std::u16string path = chosen->toStdU16String();
        parts_array_2d parts;
        auto read = std::make_unique<TSimpleExtraComponentsList>();
        TSimpleExtraComponentsList* readList = read.get();
        ExchangeReport report;
        if (LoadDemandFile(parts, readList, path, cbDemandGrainDirection->isChecked(), &report)) {
            if (readList != read.get())
                read.reset(readList);
            numberFileRows(parts);
            if (groupPartsAfterLoading())
                parts.merge_identical();
            PartsToMainDemandGrid(&parts);
            project.DemandPathAndFileName = path;
            m_demandFileMapped = report.mapped;
            stampDemandFile(*this, path);
            showDemandFileLabel(*this, path);
            resetStatusBar(*this);
            // The plans stay on screen, but they are no longer this demand's:
            // neither they nor an accept that stands can be taken now.
            withLeaveKeepingPlans(
                [this](PlansMayGo&& go) { InvalidateResults(std::move(go), DataGridKind::Demand, ivAll, true); });
            // The demand's components are exactly the file's now.
            if (m_demandExtraComponents) {
                ClearExtraComponentsList(m_demandExtraComponents.get());
                moveComponents(*read, *m_demandExtraComponents);
            }
            std::vector<int> leftOut;
            NormalizeDemandGrid(*sgParts, project, {}, &leftOut);
            tellRowsLeftOut(path, parts, leftOut);
            const int firstCol = sgParts->firstVisibleDataCol();
            if (firstCol >= 0 && sgParts->dataRowCount() > 0) {
                sgParts->setFocusCell(firstCol, sgParts->firstDataRow());
                sgParts->scrollToCell(firstCol, sgParts->firstDataRow());
            }
        }
        odComanda.folder = folderOf(*chosen);
    }
    UpdateDemandButtons();
    LoadingDemand = false;
    UpdateResultsToolbar(*this);
}

void Tf2D::miLoadDemandClick()
{
    btnIncarcaComandaClick();
}

void Tf2D::miLoadAndAppendDemandFromFileClick()
{
    if (RunInProgress)
        return;
    LoadingDemand = true;
    // The appended file never becomes the current demand file: the label,
    // DemandPathAndFileName and the dialog's folder stay, so a later Save
    // writes the combined demand where the demand came from (or asks).
    // The question over hand edits comes once the file is chosen and read,
    // and only when it adds something: a file given up on in the dialog,
    // or one that holds nothing, changes nothing.
    if (const auto chosen = runDemandOpenDialog(*this)) {
        WaitCursor cursor;
        parts_array_2d combined;
        bool gridRead = true;
        try {
            PartsFromMainDemandGrid(combined);
        } catch (const std::exception& e) {
            cursor.restore();
            gui::Interaction::error(QString::fromUtf8(e.what()));
            gridRead = false;
        }
        parts_array_2d appended;
        auto read = std::make_unique<TSimpleExtraComponentsList>();
        TSimpleExtraComponentsList* readList = read.get();
        if (gridRead &&
            LoadDemandFile(appended, readList, chosen->toStdU16String(), cbDemandGrainDirection->isChecked())) {
            if (readList != read.get())
                read.reset(readList);
            cursor.restore();
            if (appended.count > 0 || read->count > 0)
                ifPlansMayGo([&](PlansMayGo&& go) {
                    WaitCursor busy;
                    // Rows that merge into equal ones, or components already
                    // there, may still leave what a run reads as it was.
                    const QByteArray readBefore = currentRunInputs();
                    // Only the appended file's rows are its to name.
                    for (int i = 0; i < combined.count; ++i)
                        combined.items[i].source_row = 0;
                    numberFileRows(appended);
                    combined.append(appended);
                    if (groupPartsAfterLoading())
                        combined.merge_identical();
                    PartsToMainDemandGrid(&combined);
                    if (m_demandExtraComponents)
                        moveComponents(*read, *m_demandExtraComponents);
                    busy.restore();
                    resetStatusBar(*this);
                    std::vector<int> leftOut;
                    NormalizeDemandGrid(*sgParts, project, {}, &leftOut);
                    RenumberGridRows(*sgParts, sgParts->firstDataRow());
                    if (currentRunInputs() != readBefore)
                        InvalidateResults(std::move(go), DataGridKind::Demand, ivAll);
                    tellRowsLeftOut(chosen->toStdU16String(), combined, leftOut);
                });
        }
    }
    UpdateDemandButtons();
    LoadingDemand = false;
}

void Tf2D::btnComandaNouaClick()
{
    if (RunInProgress)
        return;
    ifPlansMayGo([&](PlansMayGo&& go) {
        if (DemandChanged && !offerToSaveDemand(*this, lt(txtTheDemandHasBeenChangedDo)))
            return;

        // The new blank row's use box is part of this one change, asked above:
        // its handler would ask again over a row a hand edit had unticked.
        LoadingDemand = true;
        ResetGridToOneRow(*sgParts);
        LoadingDemand = false;
        lFileName->setText(QString());
        lFileName->setToolTip(QString());
        ClearRunMenu();
        project.DemandPathAndFileName.clear();
        m_demandFileMapped = false;
        stampDemandFile(*this, std::u16string());
        sdComanda.fileName.clear();
        odComanda.fileName.clear();

        resetStatusBar(*this);
        ClearExtraComponentsList(m_demandExtraComponents.get());
        InvalidateResults(std::move(go), DataGridKind::Demand, ivAll, true);
    });
}

// The demand file named on the command line.
bool LoadDemandFileIntoGrid(Tf2D& w, const QString& file)
{
    const QString full = QFileInfo(file).absoluteFilePath();
    parts_array_2d parts;
    auto read = std::make_unique<TSimpleExtraComponentsList>();
    TSimpleExtraComponentsList* readList = read.get();
    ExchangeReport report;
    if (!LoadDemandFile(parts, readList, full.toStdU16String(), w.cbDemandGrainDirection->isChecked(), &report))
        return false;
    if (readList != read.get())
        read.reset(readList);
    if (w.m_demandExtraComponents)
        moveComponents(*read, *w.m_demandExtraComponents);
    project.DemandPathAndFileName = full.toStdU16String();
    w.m_demandFileMapped = report.mapped;
    stampDemandFile(w, project.DemandPathAndFileName);
    numberFileRows(parts);
    w.PartsToMainDemandGrid(&parts);
    // A row the grid cannot keep is named, as Open names it.
    std::vector<int> leftOut;
    NormalizeDemandGrid(*w.sgParts, project, {}, &leftOut);
    tellRowsLeftOut(full.toStdU16String(), parts, leftOut);
    return true;
}
