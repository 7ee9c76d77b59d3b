/*
 * Shows the inventory history dialog: a splitter holds the backup list on the left and a read-only
 * preview grid on the right. Selecting a list row rebuilds that backup's file name, reads the
 * backup, and fills the preview. Optional hooks can replace the preview's layout, file loading,
 * filling and freeing; without them the plain stock layout and XML loading below are used. Column
 * widths and the preview panel width are read from the registry when the dialog is built and
 * written back when it is destroyed.
 */
#include "dialogs/inventory_history.h"

#include "dialogs/history_texts.h"
#include "dialogs/inventory_backups.h"
#include "dialogs/size_field.h"
#include "dialogs/wait_cursor.h"
#include "model/fractional_text.h"
#include "model/stock_as_number_2d.h"
#include "model/stock_history_files.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// The default columns of the stock layout.
enum PlainColumn {
    // The four trim columns, 8 to 11, sit under one merged "Trim" title; each other column has its
    // own title over both title rows.
    kIndex = 0, kLength = 1, kWidth = 2, kQuantity = 3, kMaterial = 4, kGrain = 5, kLabel = 6, kPrice = 7,
    kTrimTop = 8, kTrimLeft = 9, kTrimBottom = 10, kTrimRight = 11, kPriority = 12, kDefects = 13,
    kPlainColumns = 14
};

constexpr int kPreviewTitleRows = 2;
// Used for both grids' column minimum widths, set after the stored widths are read.
constexpr int kMinimumColWidth = 10;
constexpr int kLargestWidth = 4000;

QString qs(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

QString sizeText(const fractional_double& size)
{
    return qs(FormatFraction(size));
}

int storedWidth(const platform::Registry& registry, const std::string& name)
{
    // A stored width is clamped to 0..4000, so -5 reads as 0 and 9000 reads as 4000.
    return std::clamp<int32_t>(registry.readInteger(name), 0, kLargestWidth);
}

} // namespace

void LayoutPlainStockPreview(gui::DataGrid& grid)
{
    // Merges are undone first because this layout runs again on each language change and hooks
    // change; without it, merges from earlier runs would stay on the title rows.
    grid.unmergeAll();
    grid.setColCount(kPlainColumns);
    // The grid keeps at least three rows: the two title rows and one data row.
    grid.setRowCount(std::max(grid.rowCount(), kPreviewTitleRows + 1));
    grid.setFixedRows(kPreviewTitleRows);
    grid.setFixedCols(0);
    const std::pair<int, QString> titles[] = {
        {kIndex, histtext::indexTitle()}, {kLength, lt(txtLength)},     {kWidth, lt(txtWidth_2)},
        {kQuantity, lt(txtQuantity)},     {kMaterial, lt(txtMaterial)}, {kGrain, lt(txtGrain)},
        {kLabel, lt(txtLabel)},           {kPrice, lt(txtPrice)},       {kPriority, lt(txtPriority)},
        {kDefects, lt(txtDefects)},
    };
    for (const auto& [col, title] : titles) {
        grid.setCellText(col, 0, title);
        grid.mergeCells(col, 0, col, 1);
    }
    grid.setCellText(kTrimTop, 0, lt(txtTrim));
    grid.mergeCells(kTrimTop, 0, kTrimRight, 0);
    grid.setCellText(kTrimTop, 1, lt(txtTop));
    grid.setCellText(kTrimLeft, 1, lt(txtLeft));
    grid.setCellText(kTrimBottom, 1, lt(txtBottom));
    grid.setCellText(kTrimRight, 1, lt(txtRight));
    grid.setColCheckBoxes(kIndex, true, Qt::AlignLeft | Qt::AlignVCenter);
    // A copy writes the grain as the digit a paste and an import read.
    grid.setColClipboardForm(kGrain, gui::ClipboardForm::Data);
}

void FreePlainStockPreview(gui::DataGrid& grid)
{
    // Only the data rows are cleared, so the title rows keep their texts.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            grid.clearCellObject(col, row);
}

void PlainStockToPreview(const stock_array_2d& stock, gui::DataGrid& grid, const QList<QPixmap>& grainImages)
{
    // The objects held by earlier rows are released before the row count changes.
    FreePlainStockPreview(grid);
    const int first = grid.fixedRows();
    grid.setRowCount(first + std::max(1, stock.count));
    // An empty stock still shows one row, numbered 1, checked and in black, with its other cells
    // cleared.
    if (stock.count <= 0) {
        for (int col = 0; col < grid.colCount(); ++col) {
            grid.clearCell(col, first);
            grid.clearCellPicture(col, first);
            grid.setCellFontColor(col, first, Qt::black);
        }
        grid.setCellInt(kIndex, first, 1);
        grid.setChecked(kIndex, first, true);
        return;
    }
    for (int32_t i = 0; i < stock.count; ++i) {
        const stock_as_number_2d& s = stock.items[i];
        const int row = first + i;
        grid.setCellInt(kIndex, row, i + 1);
        grid.setChecked(kIndex, row, s.useit != 0);
        grid.setCellText(kLength, row, sizeText(s.length));
        grid.setCellText(kWidth, row, sizeText(s.width));
        grid.setCellInt(kQuantity, row, s.quantity);
        grid.setCellText(kMaterial, row, qs(s.material.text));
        grid.setCellText(kLabel, row, qs(s.label.text));
        grid.setCellEnteredReal(kPrice, row, s.price);
        grid.setCellText(kTrimTop, row, sizeText(s.trim.top_thick));
        grid.setCellText(kTrimLeft, row, sizeText(s.trim.left_thick));
        grid.setCellText(kTrimBottom, row, sizeText(s.trim.bottom_thick));
        grid.setCellText(kTrimRight, row, sizeText(s.trim.right_thick));
        grid.setCellInt(kPriority, row, s.priority);
        grid.setCellInt(kDefects, row, 0);
        grid.clearCell(kGrain, row);
        grid.clearCellPicture(kGrain, row);
        // A picture is set only for grain 1 or 2 and only when the image list has that index. With
        // two images, grain 2 gets no picture and its cell data becomes 0.
        const bool grained = (s.grain == 1 || s.grain == 2) && s.grain < grainImages.size();
        if (grained)
            grid.setCellPicture(kGrain, row, grainImages[s.grain]);
        grid.setCellData(kGrain, row, grained ? s.grain : 0);
        for (int col = 0; col < grid.colCount(); ++col)
            grid.setCellFontColor(col, row, s.useit ? QColor(Qt::black) : QColor(Qt::red));
    }
}

bool LoadPlainStockFile(stock_array_2d& stock, const std::u16string& path)
{
    const QString ext = QString::fromStdString(platform::extractFileExt(platform::utf16ToUtf8(path))).toUpper();
    // Only ".xml" names, in any case, are read; any other extension returns false without opening
    // the file.
    return ext == QLatin1String(".XML") && LoadStockXmlFile(stock, path);
}

TfInventoryHistory::TfInventoryHistory(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fInventoryHistory"));
    resize(760, 420);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setChildrenCollapsible(false);

    sgInventoryHistory = new gui::DataGrid(Splitter1);
    gui::DataGrid& list = *sgInventoryHistory;
    list.setColCount(2);
    list.setRowCount(2);
    list.setFixedRows(1);
    list.setFixedCols(0);
    list.setEditingEnabled(false);
    list.setColSizing(true);
    list.setColWidth(kFileNameCol, 195);
    list.setColWidth(kCreationCol, 204);
    // Each row selection previews that row's backup, as handled in sgInventoryHistorySelectCell.
    list.onSelectCell = [this](gui::DataGrid&, int col, int row, bool& canSelect) {
        sgInventoryHistorySelectCell(col, row, canSelect);
    };

    pHistoryWidth = new QWidget(Splitter1);
    pPreview = new QLabel(pHistoryWidth);
    pPreview->setAlignment(Qt::AlignCenter);
    pPreview->setFrameShape(QFrame::Panel);
    pgPreviewHistory = new gui::DataGrid(pHistoryWidth);
    gui::DataGrid& preview = *pgPreviewHistory;
    preview.setEditingEnabled(false);
    preview.setMultiSelect(true);
    preview.setClipboardEnabled(true);
    preview.setColSizing(true);
    auto* panel = new QVBoxLayout(pHistoryWidth);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(pPreview);
    panel->addWidget(pgPreviewHistory, 1);
    Splitter1->addWidget(sgInventoryHistory);
    Splitter1->addWidget(pHistoryWidth);
    Splitter1->setStretchFactor(0, 1);
    // The panel width is tracked as the user drags, so the saved width is the last one dragged to.
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { m_previewWidth = pHistoryWidth->width(); });

    pButtons = new QWidget(this);
    bbRestore = new gui::Button(QString(), kRestoreResult, pButtons);
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, pButtons);
    bbCancel->setAutoDefault(false);
    setCancelButton(bbCancel);
    auto* buttons = new QHBoxLayout(pButtons);
    buttons->addStretch();
    buttons->addWidget(bbRestore);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(pButtons);

    // The preview layout runs before the registry is read, so the preview grid already has all its
    // columns when their stored widths are applied.
    layoutPreview();
    applyLanguageTexts();
    LoadFromRegistry(dialogs::kRegistryKey);
    // The minimum widths are set after the stored widths are loaded.
    for (int col = 0; col < list.colCount(); ++col)
        list.setColMinWidth(col, kMinimumColWidth);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
}

TfInventoryHistory::~TfInventoryHistory()
{
    FormDestroy();
}

void TfInventoryHistory::applyLanguageTexts()
{
    setWindowTitle(lt(txtHistory));
    pPreview->setText(lt(txtPreview));
    bbRestore->setText(lt(txtRestore));
    bbCancel->setText(lt(txtCancelIt));
    sgInventoryHistory->setCellText(kFileNameCol, 0, lt(txtFileName_2));
    sgInventoryHistory->setCellText(kCreationCol, 0, lt(txtCreationDateYMDH));
    // The layout is rebuilt so that the preview's titles follow the new language.
    layoutPreview();
}

void TfInventoryHistory::setPreviewHooks(InventoryPreviewHooks hooks)
{
    m_hooks = std::move(hooks);
    layoutPreview();
}

void TfInventoryHistory::layoutPreview()
{
    if (m_hooks.layoutGrid)
        m_hooks.layoutGrid(*pgPreviewHistory);
    else
        LayoutPlainStockPreview(*pgPreviewHistory);
    for (int col = 0; col < pgPreviewHistory->colCount(); ++col)
        pgPreviewHistory->setColMinWidth(col, kMinimumColWidth);
}

void TfInventoryHistory::setPreviewPanelWidth(int width)
{
    m_previewWidth = std::max(width, kSmallestPanelWidth);
    pHistoryWidth->resize(m_previewWidth, pHistoryWidth->height());
    const int total = Splitter1->width();
    // The splitter is resized only when it is wider than the panel. For example, a total of 760
    // with a panel of 300 gives sizes 460 and 300.
    if (total > m_previewWidth)
        Splitter1->setSizes({total - m_previewWidth, m_previewWidth});
}

void TfInventoryHistory::FormShow()
{
    // The preview panel opens wide enough for all its columns under their
    // titles in the current language; the form then widens for the list.
    gui::DataGrid& preview = *pgPreviewHistory;
    preview.widenColumnsToTitles();
    // The chrome is the preview's two frame edges plus the vertical scroll bar's width, so the
    // columns fit without a horizontal scroll bar.
    const int chrome = 2 * preview.frameWidth() + preview.verticalScrollBar()->sizeHint().width();
    setPreviewPanelWidth(std::max(m_previewWidth, preview.columnsWidth() + chrome));
    // The first data row is previewed when the dialog opens, before the user selects anything.
    previewBackup(sgInventoryHistory->fixedRows());
}

void TfInventoryHistory::FormClose(gui::CloseAction& action)
{
    // The form is only hidden on close, and the preview's cell objects are released through the
    // hook or the plain path.
    action = gui::CloseAction::Hide;
    if (m_hooks.freeStockDefects)
        m_hooks.freeStockDefects(*pgPreviewHistory);
    else
        FreePlainStockPreview(*pgPreviewHistory);
}

void TfInventoryHistory::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfInventoryHistory::sgInventoryHistorySelectCell(int, int row, bool& canSelect)
{
    // Selection is always allowed; a backup that cannot be read leaves the earlier preview as it
    // was.
    canSelect = true;
    dialogs::WaitCursor wait;
    previewBackup(row);
}

bool TfInventoryHistory::previewBackup(int row)
{
    const gui::DataGrid& list = *sgInventoryHistory;
    if (!list.isDataRow(row))
        return false;
    const QString listed = list.cellText(kFileNameCol, row);
    const std::u16string backup = StockBackupFileName(listed, list.cellText(kCreationCol, row));
    if (backup.empty())
        return false;
    std::u16string path = WorkingDir;
    if (!path.empty() && path.back() != u'/')
        path += u'/';
    path += kStockBackupFolder + backup;

    // Read only: the copy is never written from here, whatever it holds.
    stock_array_2d stock;
    bool read = false;
    // "TAVRENOS2D.XTX", in any case, can only be previewed through the legacy-reading hook;
    // without that hook it is not read.
    if (listed.toUpper() == QLatin1String("TAVRENOS2D.XTX"))
        read = m_hooks.readLegacyStockFile && m_hooks.readLegacyStockFile(stock, path);
    else
        read = m_hooks.loadStockFile ? m_hooks.loadStockFile(stock, path) : LoadPlainStockFile(stock, path);
    if (!read)
        return false;
    if (m_hooks.stockToGrid)
        m_hooks.stockToGrid(stock, *pgPreviewHistory, imGrain);
    else
        PlainStockToPreview(stock, *pgPreviewHistory, imGrain);
    return true;
}

void TfInventoryHistory::LoadFromRegistry(const std::string& key)
{
    try {
        platform::Registry registry;
        // The existence check comes first, and the key is opened without creating it, so reading
        // never creates a key.
        if (!registry.keyExists(key) || !registry.openKey(key, false))
            return;
        for (int col = 0; col < sgInventoryHistory->colCount(); ++col)
            sgInventoryHistory->setColWidth(col, storedWidth(registry, "InventoryHistoryColWidths" + std::to_string(col)));
        for (int col = 0; col < pgPreviewHistory->colCount(); ++col)
            pgPreviewHistory->setColWidth(col, storedWidth(registry, "PreviewHistoryColWidths" + std::to_string(col)));
        // The panel width is applied last, and setPreviewPanelWidth raises it to at least
        // kSmallestPanelWidth.
        setPreviewPanelWidth(storedWidth(registry, "InventoryHistoryWidth"));
    } catch (const std::exception&) {
        // A missing or mistyped value ends the reading; the widths read stay.
    }
}

void TfInventoryHistory::SaveToRegistry(const std::string& key)
{
    try {
        platform::Registry registry;
        // The key is opened with creation allowed. Values are named by grid and column index,
        // matching the names read in LoadFromRegistry.
        if (!registry.openKey(key, true))
            return;
        for (int col = 0; col < sgInventoryHistory->colCount(); ++col)
            registry.writeInteger("InventoryHistoryColWidths" + std::to_string(col), sgInventoryHistory->colWidth(col));
        for (int col = 0; col < pgPreviewHistory->colCount(); ++col)
            registry.writeInteger("PreviewHistoryColWidths" + std::to_string(col), pgPreviewHistory->colWidth(col));
        registry.writeInteger("InventoryHistoryWidth", m_previewWidth);
    } catch (const std::exception&) {
        // Nothing more is written.
    }
}
