/*
 * Builds the two history forms: a read-only caption grid holding the column titles, above an
 * editable history grid whose only writable column is the comment. The two grids keep equal column
 * widths and the same sideways scroll. Edits are sorted by row into PendingRowsEdited or
 * SavedRowsEdited using PendingRowCount, which the opener sets; FormShow resets both flags.
 * Loading picks the older text reader for ".xtx" paths and an XML reader for any other path, and
 * records the path and whether it proved unreadable. The 1D form also keeps its column widths in
 * the registry between creation and destruction.
 */
#include "dialogs/history_dialogs.h"

#include "dialogs/paste_checks.h"

#include "dialogs/history_export.h"
#include "dialogs/history_grid_records.h"
#include "output/printed_file.h"
#include "dialogs/history_texts.h"
#include "dialogs/legacy_history_text.h"
#include "dialogs/size_field.h"
#include "dialogs/wait_cursor.h"
#include "output/cell_refusal.h"
#include "output/report_files.h"
#include "model/xml_codec.h"
#include "model/history_records.h"
#include "model/stock_history_files.h"
#include "platform/files.h"
#include "platform/gui/grid_print.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr int kColWidth = 100;
constexpr int kRowHeight = 17;
constexpr int kCaptionHeight = 25;
constexpr int kClientWidth = 600;
constexpr int kSmallestCaptionWidth = 10;

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

QString qs(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// The extension is compared after upper-casing, so ".xtx", ".XTX" and ".Xtx" all select the older
// reader.
bool isOlderHistoryFile(const std::u16string& path)
{
    return QString::fromStdString(platform::extractFileExt(u8(path))).toUpper() == QLatin1String(".XTX");
}

void setupGrid(gui::DataGrid& grid, int fixedRows)
{
    grid.setColCount(HistoryForm::kColCount);
    grid.setRowCount(1);
    grid.setFixedRows(fixedRows);
    grid.setFixedCols(0);
    grid.setDefaultColWidth(kColWidth);
    grid.setDefaultRowHeight(kRowHeight);
    grid.setColSizing(true);
}

// The older text form into the grid, whichever history it is.
template <typename Array>
void loadLegacy(HistoryForm& form, const std::u16string& path,
                LegacyHistoryReadResult (*read)(std::string_view, Array&), void (*clear)(gui::DataGrid&),
                void (*toGrid)(const Array&, gui::DataGrid&))
{
    std::string bytes;
    // A missing or unreadable file returns before the grid is touched, so the grid keeps what it
    // had.
    if (!platform::fileExists(u8(path)) || !platform::readFile(u8(path), bytes))
        return;
    Array rows;
    const LegacyHistoryReadResult result = read(bytes, rows);
    // The grid is cleared and filled even when parsing stopped part way, with whatever rows `read`
    // collected before stopping.
    form.pgHistory->setRowCount(1);
    clear(*form.pgHistory);
    toGrid(rows, *form.pgHistory);
    if (!result.ok())
        gui::Interaction::warning(histtext::olderHistoryFileStopped().arg(qs(path)).arg(result.line));
}

} // namespace

HistoryForm::HistoryForm(const QString& objectName, const QString& captionSuffix, QWidget* parent)
    : gui::Form(parent)
    , pgCaptionHistory(new gui::DataGrid(this))
    , pgHistory(new gui::DataGrid(this))
    , m_captionSuffix(captionSuffix)
{
    setObjectName(objectName);
    resize(kClientWidth, 400);

    // The caption grid is the history grid's header: only its title row
    // shows, and it scrolls sideways with the history grid.
    gui::DataGrid& caption = *pgCaptionHistory;
    setupGrid(caption, 1);
    caption.setEditingEnabled(false);
    caption.setFixedHeight(kCaptionHeight);
    // The row height leaves room for the frame above and below within the fixed 25-pixel height;
    // for example, a frame width of 1 gives rows of 23 pixels.
    caption.setDefaultRowHeight(kCaptionHeight - 2 * caption.frameWidth());
    caption.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    caption.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The arguments are reordered into the handler's (col, newWidth, oldWidth).
    caption.onColumnResized = [this](gui::DataGrid&, int col, int oldWidth, int newWidth) {
        pgCaptionHistoryColumnResized(col, newWidth, oldWidth);
    };

    gui::DataGrid& g = *pgHistory;
    setupGrid(g, 0);
    g.setEditingEnabled(true);
    // Widths are dragged on the caption grid only, and its resize handler passes them on to this
    // grid.
    g.setColSizing(false);
    // Only comments are the user's to change; the other columns refuse
    // typing, pasting and clearing alike.
    for (int col = 0; col < kColCount; ++col)
        g.setColReadOnly(col, col != kCommentCol);
    g.setAddRowsOnPaste(false);
    checkPastesLikeTyping(g, {});
    ClearHistory1DGrid(g);
    g.onCellChanged = [this](gui::DataGrid&, int col, int row, const QString& oldText, QString& newText, bool& allow) {
        // The change is always allowed here; pgHistoryCellChanged undoes a change to a non-comment
        // column by writing the old text back into newText.
        allow = true;
        pgHistoryCellChanged(col, row, newText, oldText);
    };
    g.onCellCleared = [this](gui::DataGrid&, int col, int row) {
        if (col == kCommentCol)
            commentEdited(row);
    };
    // A paste may reach saved and pending rows alike.
    g.onEndPaste = [this](gui::DataGrid&) {
        PendingRowsEdited = 1;
        SavedRowsEdited = 1;
    };
    // Scrolling the history grid sideways moves the caption grid's scroll bar to the same value,
    // because the caption grid has no scroll bars of its own.
    connect(g.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { pgHistoryTopLeftChanged(); });
    // The caption grid carries the titles of the history grid's columns:
    // the two keep the same widths, however a width is set (widened to a
    // title in the user's language, dragged, read from the settings).
    g.shareColumnWidthsWith(&caption);

    bbOk = new gui::Button(histtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbExport = new gui::Button(QString(), this);
    bbExport->setAutoDefault(false);
    bbExport->onClick = [this] { bbExportClick(); };
    bbPrint = new gui::Button(QString(), this);
    bbPrint->setAutoDefault(false);
    bbPrint->onClick = [this] { bbPrintClick(); };
    bbClear = new gui::Button(QString(), this);
    bbClear->setAutoDefault(false);
    bbClear->onClick = [this] { bbClearClick(); };
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->setAutoDefault(false);
    setCancelButton(bbCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbOk);
    buttons->addStretch();
    buttons->addWidget(bbExport);
    buttons->addWidget(bbPrint);
    buttons->addWidget(bbClear);
    buttons->addStretch();
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(pgCaptionHistory);
    layout->addWidget(pgHistory, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // FormShow runs at each showing, after the opener has filled the grid and set PendingRowCount.
    onShow = [this] { FormShow(); };
}

HistoryForm::~HistoryForm() = default;

void HistoryForm::applyLanguageTexts()
{
    // The suffix given by the subclass, such as histtext::suffix1D(), is what tells the two window
    // titles apart.
    setWindowTitle(lt(txtHistory) + m_captionSuffix);
    bbExport->setText(lt(txtExport));
    bbPrint->setText(lt(txtPrint));
    bbClear->setText(lt(txtClear));
    bbCancel->setText(lt(txtCancelIt));
    gui::DataGrid& caption = *pgCaptionHistory;
    caption.setCellText(kTimeCol, 0, lt(txtDateYMDHM));
    caption.setCellText(kMaterialCol, 0, lt(txtMaterial));
    caption.setCellText(kUsedCol, 0, usedColumnTitle());
    caption.setCellText(kWasteCol, 0, lt(txtDisposedWastes));
    caption.setCellText(kFileCol, 0, lt(txtFileName));
    caption.setCellText(kCommentCol, 0, lt(txtComment));
}

void HistoryForm::FormShow()
{
    PendingRowsEdited = 0;
    SavedRowsEdited = 0;
    // The width is reset to 600 at each showing, while the height keeps whatever the user left.
    resize(kClientWidth, height());
    // Every date has the same form: its column shows it whole.
    gui::DataGrid& g = *pgHistory;
    int widest = 0;
    for (int row = 0; row < g.rowCount(); ++row)
        widest = std::max(widest, QFontMetrics(g.cellFont(kTimeCol, row)).horizontalAdvance(g.cellText(kTimeCol, row)));
    constexpr int kCellPadding = 4 + 6; // the painter's two pixels either side, and air
    // The column is only ever widened here. For example, a widest date of 110 pixels in a
    // 100-pixel column sets it to 120, while a column already 130 wide stays as it is.
    if (widest > 0 && widest + kCellPadding > g.colWidth(kTimeCol))
        g.setColWidth(kTimeCol, widest + kCellPadding);
}

void HistoryForm::commentEdited(int row)
{
    // Rows from rowCount - PendingRowCount onward are pending. With 10 rows and 3 pending, rows 7
    // to 9 are pending and row 6 is saved.
    if (row < pgHistory->rowCount() - PendingRowCount)
        SavedRowsEdited = 1;
    else
        PendingRowsEdited = 1;
}

void HistoryForm::pgHistoryCellChanged(int col, int row, QString& newText, const QString& oldText)
{
    if (col != kCommentCol) {
        // Writing the old text back undoes the change to a read-only column, so it does not count
        // as an edit.
        newText = oldText;
        return;
    }
    // Leaving the editor without a change is no edit: it must not make the
    // opener rewrite the file.
    if (newText != oldText)
        commentEdited(row);
}

void HistoryForm::pgCaptionHistoryColumnResized(int col, int newWidth, int oldWidth)
{
    // A caption column dragged below 10 pixels springs back to its old width instead of vanishing;
    // wider widths are copied to the history grid.
    if (newWidth >= kSmallestCaptionWidth)
        pgHistory->setColWidth(col, newWidth);
    else
        pgCaptionHistory->setColWidth(col, oldWidth);
}

void HistoryForm::pgHistoryTopLeftChanged()
{
    pgCaptionHistory->horizontalScrollBar()->setValue(pgHistory->horizontalScrollBar()->value());
}

void HistoryForm::bbClearClick()
{
    if (gui::Interaction::ask(histtext::deleteAll(), gui::MessageButtons::YesNo, gui::Answer::No) != gui::Answer::Yes)
        return;
    // An open editor is cancelled before the rows go, so its text is not written into the emptied
    // grid.
    if (pgHistory->isEditing())
        pgHistory->cancelEdit();
    pgHistory->setRowCount(1);
    ClearHistory1DGrid(*pgHistory);
    SavedRowsEdited = 1;
    // The pending rows are no longer shown: the one row left is no pending
    // row, and the opener must neither copy comments from rows that are gone
    // nor drop rows that are not pending.
    PendingRowCount = 0;
}

void HistoryForm::bbPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!gui::Interaction::printDialog(printer))
        return;
    output::PrintedFile file(printer);
    if (!file.mayPrint())
        return;
    gui::GridPrintOptions options;
    options.title = windowTitle();
    options.headerLines = QStringList{windowTitle()};
    options.headerDistance = 0.01;
    options.marginLeft = options.marginTop = options.marginRight = options.marginBottom = 0.05;
    options.fitToPageWidth = true;
    // The rows grid gets the same options without the header lines, so the title prints once,
    // above the caption grid.
    gui::GridPrintOptions rowsOptions = options;
    rowsOptions.headerLines.clear();

    gui::GridPrintJob job;
    // Each step runs only if the earlier ones succeeded. end() is still called on an active job
    // after a failure, and its own result is folded into printed.
    bool printed = job.begin(printer, options);
    printed = printed && job.addGrid(*pgCaptionHistory, options);
    printed = printed && job.addGrid(*pgHistory, rowsOptions);
    if (job.isActive())
        printed = job.end() && printed;
    file.finish(printed, histtext::printingFailed());
}

void HistoryForm::bbExportClick()
{
    gui::FileDialogOptions options;
    options.filter = gui::filterFromPipes(histtext::exportFilter());
    options.overwritePrompt = true;
    // The formats the export knows by their extension go under their name;
    // an ".xls" as ".xlsx".
    options.writtenName = [](const QString& path) -> std::optional<QString> {
        if (const std::optional<QString> workbook = output::renamedWorkbook(path))
            return workbook;
        if (historyExportFormat(path) != HistoryExportFormat::None)
            return path;
        return std::nullopt;
    };
    const std::optional<gui::FileChoice> choice = gui::Interaction::saveFile(options);
    if (!choice)
        return;
    HistoryExportResult result;
    {
        dialogs::WaitCursor wait;
        // The wait cursor lasts only for the export itself, not for the messages that follow.
        result = ExportHistoryGrid(*pgHistory, choice->path);
    }
    switch (result.format) {
    case HistoryExportFormat::None:
        // With no format recognised, nothing was written and nothing is told.
        return;
    case HistoryExportFormat::Workbook:
    case HistoryExportFormat::XmlSpreadsheet:
        // No spreadsheet application is involved here, so a failure is the
        // file's, and the message names it.
        if (!result.written)
            output::ReportCannotSave(result.path, result.reason);
        else if (!result.notes.isEmpty())
            gui::Interaction::information(result.notes);
        return;
    case HistoryExportFormat::CommaSeparated:
    case HistoryExportFormat::Ini:
        // A comma-separated or INI failure shows an error naming the path, followed by the reason
        // when one was given.
        if (!result.written)
            gui::Interaction::error(histtext::invalidFileCouldNotBeWritten() + QLatin1Char('\n') + result.path +
                                    (result.reason.isEmpty() ? QString() : QLatin1Char('\n') + result.reason));
        return;
    }
}

void HistoryForm::noteLoadedPath(const std::u16string& path, bool unreadable)
{
    m_loadedPath = path;
    m_unreadable = unreadable;
}

void HistoryForm::loadXmlHistory(const std::u16string& path, const std::function<bool()>& read)
{
    // The path is first noted as readable, so a missing file or a successful read leaves
    // historyFileUnreadable false.
    noteLoadedPath(path, false);
    const std::string file = u8(path);
    if (!platform::fileExists(file))
        return;
    // A text of a row that could not be kept as it stood is told with the
    // row's place in the file.
    const xmlcodec::TextRefusals refused;
    // An empty file holds nothing to lose, as the appender also holds.
    if (!read() && platform::fileSize(file) != 0) {
        // The path is noted again, now as unreadable, so the opener skips saving over it.
        noteLoadedPath(path, true);
        gui::Interaction::warning(histtext::historyFileCannotBeRead() + QLatin1Char('\n') + qs(path));
        return;
    }
    // This is reached after a successful read, or after a failed read of an empty file; the text
    // refusals gathered during reading are shown at this point.
    ShowTextRefusals(refused);
}

// --- the linear history ---

TfHistory1D::TfHistory1D(QWidget* parent)
    : HistoryForm(QStringLiteral("fHistory1D"), histtext::suffix1D(), parent)
{
    // Texts are applied here rather than in the base constructor, because the virtual
    // usedColumnTitle only resolves to this class once the base is fully constructed.
    applyLanguageTexts();
    // Stored column widths are applied after both grids have been built and set up.
    FormCreate();
}

TfHistory1D::~TfHistory1D()
{
    // Widths are saved when the form is destroyed, so they carry over to the next construction.
    FormDestroy();
}

QString TfHistory1D::usedColumnTitle() const
{
    return lt(txtTotalUsedLength);
}

void TfHistory1D::LoadHistoryFile(const std::u16string& path)
{
    if (isOlderHistoryFile(path)) {
        // An older-format file is never marked unreadable, even when its reading stops part way.
        noteLoadedPath(path, false);
        LoadLegacyHistoryFile(path);
        return;
    }
    // The lambda clears and fills the grid even when reading failed, then hands the read result to
    // loadXmlHistory.
    loadXmlHistory(path, [&] {
        what_to_save_to_history_1d_array rows;
        const bool read = LoadHistory1DXmlFile(path, rows);
        ClearHistory1DGrid(*pgHistory);
        History1DToGrid(rows, *pgHistory);
        return read;
    });
}

void TfHistory1D::LoadLegacyHistoryFile(const std::u16string& path)
{
    loadLegacy(*this, path, ReadLegacyHistory1DText, ClearHistory1DGrid, History1DToGrid);
}

void TfHistory1D::FormCreate()
{
    LoadFromRegistry(dialogs::kRegistryKey);
}

void TfHistory1D::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfHistory1D::LoadFromRegistry(const std::string& key)
{
    try {
        platform::Registry registry;
        if (!registry.keyExists(key) || !registry.openKey(key, false))
            return;
        for (int col = 0; col < kColCount; ++col) {
            // Each stored width is clamped to 0..4000, so a stored 9000 becomes 4000 and -5
            // becomes 0. Both grids get the same width, so titles stay over their columns.
            const int width = std::clamp<int32_t>(registry.readInteger("History1D" + std::to_string(col)), 0, 4000);
            pgHistory->setColWidth(col, width);
            pgCaptionHistory->setColWidth(col, width);
        }
    } catch (const std::exception&) {
        // A missing width ends the reading; the others keep theirs.
    }
}

void TfHistory1D::SaveToRegistry(const std::string& key)
{
    try {
        platform::Registry registry;
        if (!registry.openKey(key, true))
            return;
        for (int col = 0; col < kColCount; ++col)
            registry.writeInteger("History1D" + std::to_string(col), pgHistory->colWidth(col));
    } catch (const std::exception&) {
        // The stored widths stay as they were.
    }
}

// --- the sheet history ---

TfHistory2D::TfHistory2D(QWidget* parent)
    : HistoryForm(QStringLiteral("fHistory2D"), histtext::suffix2D(), parent)
{
    // As in the 1D form, texts are set once the subclass exists; this form stores no column widths
    // in the registry.
    applyLanguageTexts();
}

TfHistory2D::~TfHistory2D() = default;

QString TfHistory2D::usedColumnTitle() const
{
    return lt(txtTotalUsedArea);
}

void TfHistory2D::LoadHistoryFile(const std::u16string& path)
{
    if (isOlderHistoryFile(path)) {
        noteLoadedPath(path, false);
        LoadLegacyHistoryFile(path);
        return;
    }
    // As with bars, the grid is refilled whatever the read returned, and the result decides
    // whether the file is marked unreadable.
    loadXmlHistory(path, [&] {
        what_to_save_to_history_2d_array rows;
        const bool read = LoadHistory2DXmlFile(path, rows);
        ClearHistory2DGrid(*pgHistory);
        History2DToGrid(rows, *pgHistory);
        return read;
    });
}

void TfHistory2D::LoadLegacyHistoryFile(const std::u16string& path)
{
    loadLegacy(*this, path, ReadLegacyHistory2DText, ClearHistory2DGrid, History2DToGrid);
}
