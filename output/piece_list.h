#pragma once
// The placed pieces of one sheet plan as a table (the Pieces button): sizes,
// material, label, the edge bands and grinding as the pieces lie on the
// sheet, and the customer; printed or written to a workbook from here. The
// column widths are kept in the registry.

#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"

#include <QPrinter>

#include <memory>
#include <string>

class Solution2D;

class TfDiagram : public gui::Form {
    Q_OBJECT
public:
    explicit TfDiagram(QWidget* parent = nullptr);
    ~TfDiagram() override;

    static constexpr int kColumns = 14;

    // Fills the table with the pieces of `plan`, shown as sheet `sheetIndex`
    // (0-based); the band columns 5 to 8 and the grinding columns 9 to 12
    // show only when asked.
    void fillPieces(const Solution2D& plan, int sheetIndex, bool showEdgeBands, bool showGrinding);

    void FormShow();
    void FormDestroy();
    void bbPrintClick();
    void bbExcelClick();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);
    void SetDefaultValues();
    void applyLanguageTexts();

    gui::DataGrid* pgDiagram = nullptr;
    gui::Button* bbOk = nullptr;
    gui::Button* bbExcel = nullptr;
    gui::Button* bbPrint = nullptr;
    // The printer its print dialog sets up, kept so the choices last.
    std::unique_ptr<QPrinter> pdDate;
    // Where the workbook dialog opens next.
    QString sdExcelFolder;
    // The sheet shown, 0-based.
    int SheetIndex = 0;

private:
    void fitRows();
};
