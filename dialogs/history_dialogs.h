#pragma once
// The histories of used material and waste: one dialog for bars (1D) and
// one for sheets (2D), twins that differ in their file, the title of the
// used column and their caption. Each shows the saved rows followed by the
// rows still pending in the main window, lets the user edit comments (only
// those), clear the history, print it and export it. The opener fills the
// grid before each showing and acts on the two edit flags after OK.

#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class HistoryForm : public gui::Form {
    Q_OBJECT
public:
    ~HistoryForm() override;

    static constexpr int kTimeCol = 0;
    static constexpr int kMaterialCol = 1;
    static constexpr int kUsedCol = 2;
    static constexpr int kWasteCol = 3;
    static constexpr int kFileCol = 4;
    static constexpr int kCommentCol = 5;
    static constexpr int kColCount = 6;

    void FormShow();
    void pgHistoryCellChanged(int col, int row, QString& newText, const QString& oldText);
    void pgCaptionHistoryColumnResized(int col, int newWidth, int oldWidth);
    void pgHistoryTopLeftChanged();
    void bbClearClick();
    void bbPrintClick();
    void bbExportClick();

    // Captions and titles from the text slots of the current language.
    void applyLanguageTexts();

    // Read the whole history file at the path into the grid. A missing file
    // leaves the grid as it is. An ".xtx" file is read as the older text
    // form; any other as XML. A file that is there but cannot be read shows
    // an empty history and a message, and is marked so that the opener
    // never writes over it.
    virtual void LoadHistoryFile(const std::u16string& path) = 0;
    // The older text form into the grid; nothing when the file is missing or
    // cannot be opened. A file that stops making sense part way shows the
    // rows before that place and a message naming the line.
    virtual void LoadLegacyHistoryFile(const std::u16string& path) = 0;

    // True when the file last given to LoadHistoryFile exists but could not
    // be read; its path.
    bool historyFileUnreadable() const { return m_unreadable; }
    const std::u16string& loadedHistoryPath() const { return m_loadedPath; }

    gui::DataGrid* pgCaptionHistory;
    gui::DataGrid* pgHistory;
    gui::Button* bbOk;
    gui::Button* bbExport;
    gui::Button* bbPrint;
    gui::Button* bbClear;
    gui::Button* bbCancel;

    // How many rows at the end of pgHistory are pending rows; set by the
    // opener before each showing.
    int32_t PendingRowCount = 0;
    // A comment of a pending row was edited.
    uint8_t PendingRowsEdited = 0;
    // A comment of a saved row was edited, or the history was cleared.
    uint8_t SavedRowsEdited = 0;

protected:
    HistoryForm(const QString& objectName, const QString& captionSuffix, QWidget* parent);
    // The title of column 2: used length or used area.
    virtual QString usedColumnTitle() const = 0;
    // What the loaders share: `read` reads the file's rows into the grid and
    // returns false when the file could not be read.
    void loadXmlHistory(const std::u16string& path, const std::function<bool()>& read);
    void noteLoadedPath(const std::u16string& path, bool unreadable);

private:
    void commentEdited(int row);

    QString m_captionSuffix;
    std::u16string m_loadedPath;
    bool m_unreadable = false;
};

class TfHistory1D : public HistoryForm {
    Q_OBJECT
public:
    explicit TfHistory1D(QWidget* parent = nullptr);
    ~TfHistory1D() override;

    void LoadHistoryFile(const std::u16string& path) override;
    void LoadLegacyHistoryFile(const std::u16string& path) override;

    void FormCreate();
    void FormDestroy();
    // The widths of the six columns, "History1D0" .. "History1D5".
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);

protected:
    QString usedColumnTitle() const override;
};

class TfHistory2D : public HistoryForm {
    Q_OBJECT
public:
    explicit TfHistory2D(QWidget* parent = nullptr);
    ~TfHistory2D() override;

    void LoadHistoryFile(const std::u16string& path) override;
    void LoadLegacyHistoryFile(const std::u16string& path) override;

protected:
    QString usedColumnTitle() const override;
};
