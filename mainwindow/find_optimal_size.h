#pragma once
// The stock-size finder dialog: the person picks a material of the demand
// and a range of stock lengths (and, for sheets, widths) with a step; Start
// runs the material's demand once per size and lists, for each, the sheets
// or bars it needs, how much of it fitted and the waste. The chosen row is
// added to the stock grid by the main window's command that opened the
// dialog. The search itself is the finder of control/; this form reads the
// demand grid and the settings dialogs, checks the input, and shows.

#include "model/fractional_double.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QMetaType>
#include <QProgressBar>
#include <QString>

#include <cstdint>
#include <memory>

class StockSizeFinder;
class parts_array_2d;
struct StockSizeRange;
struct StockSizeResult;
struct StockSizeSettings;

// Which engine a material of the combo goes to: "1D" or "2D". Kept by value
// as each combo entry's data, so emptying the combo releases it.
struct TMaterialTypeObject {
    QString text;
};
Q_DECLARE_METATYPE(TMaterialTypeObject)

class TfFindOptimalSizeOfStock : public gui::Form {
    Q_OBJECT
public:
    explicit TfFindOptimalSizeOfStock(QWidget* parent = nullptr);
    ~TfFindOptimalSizeOfStock() override;

    void FormShow();
    void FormDestroy();
    void bbStartFindOptimalLengthClick();
    void bbStopFindOptimalLengthClick();
    // A click on a result row allows Add.
    void pgOptimalLengthClick(int row);
    // A change of the material or of a length edit: the results go.
    void eMinLengthRangeChange();
    void cbMaterialNameChange();
    // Leaving a range edit rounds it: up for a minimum or a step, down for a
    // maximum. A value that is no number or below 0 keeps the focus.
    void eMinLengthRangeExit(gui::Edit& edit);
    void eMaxLengthRangeExit(gui::Edit& edit);
    // All six edits checked (every one, each failure with its message) and
    // rounded up; true when all hold valid values.
    bool ValidateRanges();
    // The notation of the material's demand sizes, the size settings and the
    // six range edits. A code names the last value of its kind: a demand row
    // by its number, a setting by the demand grid's row count plus its place.
    bool ScanDecimalEntries(const QString& material, int* decimalCode) const;
    bool ScanFractionalEntries(const QString& material, int* fractionalCode) const;
    void ReportMixedNumberModes(int decimalCode, int fractionalCode) const;
    // Result columns back to their default widths; writes nothing.
    void SetDefaultValues();

    // Fills the material combo from the demand grid's checked rows (the
    // first checked row of a material decides its type) and the ranges from
    // the largest sizes; the first material is chosen.
    void fillFromDemand();
    // The chosen material's type, "1D" or "2D"; empty when none is chosen.
    QString materialType() const;
    // The selected result row's size and count texts; false when no result
    // row is selected.
    bool selectedResult(QString& length, QString& width, QString& quantity) const;
    bool searching() const;
    const StockSizeFinder& finder() const { return *m_finder; }

    QLabel* lMaterialName = nullptr;
    gui::ComboBox* cbMaterialName = nullptr;
    QLabel* lMinLengthRange = nullptr;
    gui::Edit* eMinLengthRange = nullptr;
    QLabel* lMaxLengthRange = nullptr;
    gui::Edit* eMaxLengthRange = nullptr;
    QLabel* lStepLengthRange = nullptr;
    gui::Edit* eStepLengthRange = nullptr;
    QLabel* lMinWidthRange = nullptr;
    gui::Edit* eMinWidthRange = nullptr;
    QLabel* lMaxWidthRange = nullptr;
    gui::Edit* eMaxWidthRange = nullptr;
    QLabel* lStepWidthRange = nullptr;
    gui::Edit* eStepWidthRange = nullptr;
    gui::Button* bbStartFindOptimalLength = nullptr;
    gui::Button* bbStopFindOptimalLength = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    gui::DataGrid* pgOptimalLength = nullptr;
    gui::Button* bbAdd = nullptr;
    gui::Button* bbCancel = nullptr;

    // The notation and scale of the last Start.
    uint8_t DecimalMode = 1;
    int DecimalCode = 0;
    int FractionalCode = 0;
    double Scale = 1.0;
    int32_t ScaleDecimals = 0;

    // Captions, hints and the result titles in the current language; Start
    // and Stop read the same in every language.
    void applyLanguageTexts();

private:
    void clearResults();
    // One range edit checked and rounded; a failure shows its message and
    // keeps the focus.
    bool rangeEditValid(gui::Edit& edit, bool roundUp) const;
    StockSizeRange readRange() const;
    void readSettings(StockSizeSettings& settings, bool sheets) const;
    // Refuses a range the search could not run, with its message.
    bool rangeAccepted(const StockSizeRange& range, bool sheets);
    void search(bool sheets, const StockSizeRange& range, const parts_array_2d& demand);
    void showResult(const StockSizeResult& result);
    void stepProgress();

    std::unique_ptr<StockSizeFinder> m_finder;
};
