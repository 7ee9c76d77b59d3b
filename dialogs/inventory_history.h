#pragma once
// The inventory history: the time-stamped copies of the stock file, listed
// by the opener (see inventory_backups.h), with a preview of the stock in
// the selected copy and a Restore button (modal result 100) that lets the
// opener put that copy back. The dialog only reads the copies.
//
// The preview is laid out as the main window's stock grid. That layout, the
// writing of stock records into it and the stock readers belong to the
// main window and the file formats, which this library does not reach: the
// main window hands them over as hooks. Until it does, a plain stock layout
// of the default columns, a plain writer and the XML reader stand in.

#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QSplitter>

#include <functional>
#include <string>

class stock_array_2d;

struct InventoryPreviewHooks {
    // Lays the preview out as the stock grid: columns, title rows, titles.
    std::function<void(gui::DataGrid& grid)> layoutGrid;
    // The stock into the grid below its title rows, one row per record (an
    // empty stock: one empty row); releases what the rows held before.
    std::function<void(const stock_array_2d& stock, gui::DataGrid& grid, const QList<QPixmap>& grainImages)>
        stockToGrid;
    // Releases the defect lists the rows carry.
    std::function<void(gui::DataGrid& grid)> freeStockDefects;
    // The stock file readers: by extension (the grain column offered), and
    // the older text stock file. True when stock was read.
    std::function<bool(stock_array_2d& stock, const std::u16string& path)> loadStockFile;
    std::function<bool(stock_array_2d& stock, const std::u16string& path)> readLegacyStockFile;
};

// The plain stand-ins, at the default columns of the stock layout.
void LayoutPlainStockPreview(gui::DataGrid& grid);
void PlainStockToPreview(const stock_array_2d& stock, gui::DataGrid& grid, const QList<QPixmap>& grainImages);
void FreePlainStockPreview(gui::DataGrid& grid);
// An ".xml" file read as a stock XML file; nothing else is read.
bool LoadPlainStockFile(stock_array_2d& stock, const std::u16string& path);

class TfInventoryHistory : public gui::Form {
    Q_OBJECT
public:
    explicit TfInventoryHistory(QWidget* parent = nullptr);
    ~TfInventoryHistory() override;

    static constexpr int kRestoreResult = 100;
    static constexpr int kFileNameCol = 0;
    static constexpr int kCreationCol = 1;
    static constexpr int kSmallestPanelWidth = 50;

    void FormShow();
    void FormClose(gui::CloseAction& action);
    void FormDestroy();
    void sgInventoryHistorySelectCell(int col, int row, bool& canSelect);
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);

    // Captions and titles from the text slots of the current language; the
    // preview's titles come with its layout.
    void applyLanguageTexts();

    // Hooks left empty keep the stand-ins. Lays the preview out again.
    void setPreviewHooks(InventoryPreviewHooks hooks);

    // Shows the stock of the copy that list row `row` names. False, with
    // the preview as it was, when the row names none or the copy cannot be
    // read.
    bool previewBackup(int row);

    // The width of the preview panel, as kept in the settings.
    int previewPanelWidth() const { return m_previewWidth; }

    // The working folder; set by the opener before every showing.
    std::u16string WorkingDir;

    QSplitter* Splitter1;
    gui::DataGrid* sgInventoryHistory;
    QWidget* pHistoryWidth;
    QLabel* pPreview;
    gui::DataGrid* pgPreviewHistory;
    QWidget* pButtons;
    gui::Button* bbRestore;
    gui::Button* bbCancel;
    // The two grain pictures the preview's grain column shows (index 1 and
    // 2); set by the main window.
    QList<QPixmap> imGrain;

private:
    void layoutPreview();
    void setPreviewPanelWidth(int width);

    InventoryPreviewHooks m_hooks;
    int m_previewWidth = 304;
};
