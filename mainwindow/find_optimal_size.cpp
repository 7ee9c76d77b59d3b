/*
 * Lets a person pick a material from the main demand and a range of stock lengths and widths with
 * steps, then searches candidate stock sizes with a StockSizeFinder and lists each one's length,
 * width, quantity, utilization and waste. fillFromDemand fills the material list and seeds the
 * ranges from the checked demand rows. Start checks the edits, refuses a mix of decimal and
 * fractional entries, reads the demand for a run, finds the integer Scale and checks the range
 * before search runs the finder in place. The finder's callbacks append result rows and process
 * messages, so Stop and the close query act during the search. Add is enabled once a result row is
 * picked, and selectedResult reads that row.
 */
#include "mainwindow/find_optimal_size.h"

#include "control/cutting_software_2d.h"
#include "control/stock_size_finder.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "dialogs/wait_cursor.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_cells.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/settings_records.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/window_texts.h"
#include "model/fractional_text.h"
#include "model/parameters_2d.h"
#include "model/project_settings.h"
#include "platform/gui/application.h"
#include "platform/gui/interaction.h"
#include "platform/locale.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <vector>

namespace {

// The finder's own messages, from the program's own texts.
namespace findertext {
inline QString dataNotValid() { return lt(ownTxtFinderDataNotValid); }
inline QString maximumBelowMinimum()
{
    return lt(ownTxtFinderMaximumBelowMinimum);
}
// The count the range would give comes first, then the finder's kMaxCandidates cap.
inline QString tooManySizes(qint64 sizes)
{
    return lt(ownTxtFinderTooManySizes)
        .arg(sizes)
        .arg(StockSizeFinder::kMaxCandidates);
}
inline QString tooManyPieces()
{
    return lt(ownTxtFinderTooManyPieces)
        .arg(_cutting_software_2d::kMaxEngineEntries);
}
} // namespace findertext

// Length, width, quantity, utilization %, waste and waste %, in the order of the titles in
// applyLanguageTexts.
constexpr int kResultColumns = 6;
constexpr int kDefaultColumnWidth = 80;
// The progress bar's range is an int: its maximum is capped and its
// position wraps long before either could overflow.
constexpr int kProgressWrap = 1073741824;
constexpr int kProgressCap = 536870912;

// NaN, infinite or negative sizes give 0; values below kProgressWrap are truncated; anything
// larger is capped. For example, 2.9 gives 2 and 2e9 gives 536870912.
int progressMaximum(double r)
{
    if (!std::isfinite(r) || r < 0.0)
        return 0;
    return r < kProgressWrap ? static_cast<int>(std::trunc(r)) : kProgressCap;
}

QString sizeText(const fractional_double& value)
{
    return QString::fromStdU16String(FormatFraction(value));
}

// A missing edit yields a default-constructed fraction; otherwise the trimmed text is parsed as a
// fraction.
fractional_double editValue(const gui::Edit* edit)
{
    return edit ? ParseFraction(edit->text().trimmed().toStdU16String()) : fractional_double();
}

// The rounding denominator comes from the general settings' Round fractions box, or from
// fractionDenominator(3) when that form does not exist.
int32_t fractionStep()
{
    return fTechnicalSettingsGeneral ? dialogs::fractionDenominator(*fTechnicalSettingsGeneral->cbRoundFractionsTo)
                                     : dialogs::fractionDenominator(3);
}

// A value the notation scans look at, with the code that names it.
struct ScanValue {
    QString text;
    // For a demand row this is row - fixedRows + 1; for a setting it is a number past the grid's
    // row count (see scanValues).
    int code;
};

} // namespace

TfFindOptimalSizeOfStock::TfFindOptimalSizeOfStock(QWidget* parent)
    : gui::Form(parent)
    , m_finder(std::make_unique<StockSizeFinder>())
{
    setObjectName(QStringLiteral("fFindOptimalSizeOfStock"));

    lMaterialName = new QLabel(this);
    cbMaterialName = new gui::ComboBox(this);
    cbMaterialName->setSorted(true);
    cbMaterialName->setEditable(false);
    cbMaterialName->onChange = [this] { cbMaterialNameChange(); };

    // Makes a label and an edit with its starting text and object name; label texts come later
    // from applyLanguageTexts.
    auto edit = [this](QLabel*& label, gui::Edit*& e, const char* name, const char* text) {
        label = new QLabel(this);
        e = new gui::Edit(QString::fromLatin1(text), this);
        e->setObjectName(QString::fromLatin1(name));
    };
    edit(lMinLengthRange, eMinLengthRange, "eMinLengthRange", "0");
    edit(lMaxLengthRange, eMaxLengthRange, "eMaxLengthRange", "0");
    edit(lStepLengthRange, eStepLengthRange, "eStepLengthRange", "1");
    edit(lMinWidthRange, eMinWidthRange, "eMinWidthRange", "0");
    edit(lMaxWidthRange, eMaxWidthRange, "eMaxWidthRange", "0");
    edit(lStepWidthRange, eStepWidthRange, "eStepWidthRange", "1");
    // Leaving a minimum or step edit rounds its value up, and leaving a maximum edit rounds it
    // down; both go through rangeEditValid.
    for (gui::Edit* e : {eMinLengthRange, eStepLengthRange, eMinWidthRange, eStepWidthRange})
        e->onExit = [this, e] { eMinLengthRangeExit(*e); };
    for (gui::Edit* e : {eMaxLengthRange, eMaxWidthRange})
        e->onExit = [this, e] { eMaxLengthRangeExit(*e); };
    // Only the length edits clear the results when their text changes.
    for (gui::Edit* e : {eMinLengthRange, eMaxLengthRange, eStepLengthRange})
        e->onChange = [this] { eMinLengthRangeChange(); };

    bbStartFindOptimalLength = new gui::Button(QString(), this);
    bbStartFindOptimalLength->onClick = [this] { bbStartFindOptimalLengthClick(); };
    bbStopFindOptimalLength = new gui::Button(QString(), this);
    bbStopFindOptimalLength->onClick = [this] { bbStopFindOptimalLengthClick(); };
    bbStopFindOptimalLength->setEnabled(false);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);

    pgOptimalLength = new gui::DataGrid(this);
    pgOptimalLength->setObjectName(QStringLiteral("pgOptimalLength"));
    pgOptimalLength->setColCount(kResultColumns);
    pgOptimalLength->setRowCount(1);
    pgOptimalLength->setFixedRows(1);
    pgOptimalLength->setFixedCols(0);
    pgOptimalLength->setEditingEnabled(false);
    for (int col = 0; col < kResultColumns; ++col)
        pgOptimalLength->setColWidth(col, kDefaultColumnWidth);
    // The clicked row decides whether Add may be used.
    pgOptimalLength->onSelectCell = [this](gui::DataGrid&, int, int row, bool&) { pgOptimalLengthClick(row); };

    // Add carries the Ok modal result and Cancel the Cancel result; Cancel is also the form's
    // cancel button.
    bbAdd = new gui::Button(QString(), gui::ModalResult::Ok, this);
    bbAdd->setEnabled(false);
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    setCancelButton(bbCancel);

    auto* material = new QHBoxLayout;
    material->addWidget(lMaterialName);
    material->addWidget(cbMaterialName, 1);
    auto* ranges = new QGridLayout;
    ranges->addWidget(lMinLengthRange, 0, 0);
    ranges->addWidget(eMinLengthRange, 1, 0);
    ranges->addWidget(lMaxLengthRange, 0, 1);
    ranges->addWidget(eMaxLengthRange, 1, 1);
    ranges->addWidget(lStepLengthRange, 0, 2);
    ranges->addWidget(eStepLengthRange, 1, 2);
    ranges->addWidget(lMinWidthRange, 2, 0);
    ranges->addWidget(eMinWidthRange, 3, 0);
    ranges->addWidget(lMaxWidthRange, 2, 1);
    ranges->addWidget(eMaxWidthRange, 3, 1);
    ranges->addWidget(lStepWidthRange, 2, 2);
    ranges->addWidget(eStepWidthRange, 3, 2);
    auto* run = new QHBoxLayout;
    run->addWidget(bbStartFindOptimalLength);
    run->addWidget(bbStopFindOptimalLength);
    run->addWidget(ProgressBar1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbAdd);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(material);
    layout->addLayout(ranges);
    layout->addLayout(run);
    layout->addWidget(pgOptimalLength, 1);
    layout->addLayout(buttons);

    onShow = [this] { FormShow(); };
    // The search runs inside Start: the form stays until it has ended.
    onCloseQuery = [this](bool& canClose) {
        if (searching())
            canClose = false;
    };
    applyLanguageTexts();
}

TfFindOptimalSizeOfStock::~TfFindOptimalSizeOfStock()
{
    FormDestroy();
}

void TfFindOptimalSizeOfStock::FormDestroy()
{
    // The finder and its engines go with the form; nothing is kept in the
    // registry.
}

void TfFindOptimalSizeOfStock::applyLanguageTexts()
{
    setWindowTitle(lt(txtFindOptimalSizeOfStockPieces));
    lMaterialName->setText(lt(txtMaterial));
    lMinLengthRange->setText(lt(txtMinimalLength));
    lMaxLengthRange->setText(lt(txtMaximalLength));
    lStepLengthRange->setText(lt(txtStep));
    lMinWidthRange->setText(lt(txtMinimalWidth));
    lMaxWidthRange->setText(lt(txtMaximalWidth));
    lStepWidthRange->setText(lt(txtStep));
    bbStartFindOptimalLength->setText(QStringLiteral("Start"));
    bbStopFindOptimalLength->setText(QStringLiteral("Stop"));
    bbAdd->setText(lt(txtAdd));
    bbAdd->setToolTip(lt(txtAddSelectedSizeToTheInventory));
    bbCancel->setText(lt(txtCancelIt));
    // Title i belongs to column i of kResultColumns; the utilization and second waste title get "
    // %".
    const QString titles[kResultColumns] = {lt(txtLength),
                                            lt(txtWidth_2),
                                            lt(txtQuantity),
                                            lt(txtUtilizationOfDemand) + QStringLiteral(" %"),
                                            lt(txtWaste_2),
                                            lt(txtWaste_2) + QStringLiteral(" %")};
    // The titles stand over the columns shown at this moment.
    for (int visible = 0; visible < kResultColumns; ++visible)
        pgOptimalLength->setCellText(pgOptimalLength->toAbsoluteCol(visible), 0, titles[visible]);
}

// On each showing, the form resets the texts, the progress, the results and the finder's stop. It
// then widens to at least 10 plus the widths of the visible columns. With six visible columns of
// 80, that is 490.
void TfFindOptimalSizeOfStock::FormShow()
{
    applyLanguageTexts();
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    clearResults();
    m_finder->clearStop();
    int width = 10;
    for (int col = 0; col < kResultColumns; ++col) {
        pgOptimalLength->setColMinWidth(col, 10);
        if (pgOptimalLength->isColVisible(col))
            width += pgOptimalLength->colWidth(col);
    }
    if (this->width() < width)
        resize(width, height());
}

// Puts every result column back to kDefaultColumnWidth.
void TfFindOptimalSizeOfStock::SetDefaultValues()
{
    for (int col = 0; col < kResultColumns; ++col)
        pgOptimalLength->setColWidth(col, kDefaultColumnWidth);
}

bool TfFindOptimalSizeOfStock::searching() const
{
    return m_finder->searching();
}

// Only the title row stays, so Add has no row to take.
void TfFindOptimalSizeOfStock::clearResults()
{
    pgOptimalLength->setRowCount(1);
    bbAdd->setEnabled(false);
}

void TfFindOptimalSizeOfStock::eMinLengthRangeChange()
{
    clearResults();
}

void TfFindOptimalSizeOfStock::cbMaterialNameChange()
{
    clearResults();
}

// Row 0 holds the titles; only result rows enable Add.
void TfFindOptimalSizeOfStock::pgOptimalLengthClick(int row)
{
    if (row > 0 && row < pgOptimalLength->rowCount())
        bbAdd->setEnabled(true);
}

// Gives the "1D" or "2D" text stored with the selected material, or an empty string when nothing
// is selected.
QString TfFindOptimalSizeOfStock::materialType() const
{
    const int index = cbMaterialName->currentIndex();
    if (index < 0)
        return {};
    return cbMaterialName->itemData(index).value<TMaterialTypeObject>().text;
}

// Reads the top row of the selection as shown, in decimal or fraction form. It returns false,
// leaving the outputs untouched, for the title row or a row past the end.
bool TfFindOptimalSizeOfStock::selectedResult(QString& length, QString& width, QString& quantity) const
{
    const int row = pgOptimalLength->selection().top;
    if (row <= 0 || row >= pgOptimalLength->rowCount())
        return false;
    length = pgOptimalLength->cellText(0, row);
    width = pgOptimalLength->cellText(1, row);
    quantity = pgOptimalLength->cellText(2, row);
    return true;
}

// The demand grid is normalized first. Each checked row adds its trimmed material once, found
// without regard to case. The material is tagged 1D or 2D by the first checked row that brings it.
// The largest length and width over all checked rows, of any material, become both the minimum and
// maximum. For example, rows 1200x600 and 800x900 give lengths 1200..1200 and widths 900..900.
void TfFindOptimalSizeOfStock::fillFromDemand()
{
    cbMaterialName->clear();
    if (!f2D)
        return;
    gui::DataGrid& grid = *f2D->sgParts;
    NormalizeDemandGrid(grid, project);
    // With no checked row these stay default-constructed, and the edits show that value.
    fractional_double longest;
    fractional_double widest;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        if (!grid.isChecked(project.parts_index_col, row))
            continue;
        const QString material = grid.cellText(project.parts_material_col, row).trimmed();
        if (cbMaterialName->findNoCase(material) < 0) {
            const TMaterialTypeObject type{IsDemandRow1D(grid, row, project) ? QStringLiteral("1D")
                                                                             : QStringLiteral("2D")};
            cbMaterialName->addItem(material, QVariant::fromValue(type));
        }
        const fractional_double length = cellFraction(grid, project.parts_length_col, row);
        const fractional_double width = cellFraction(grid, project.parts_width_col, row);
        // Sizes are compared as doubles, but the fractional value itself is kept for the edits.
        if (FractionToDouble(length) > FractionToDouble(longest))
            longest = length;
        if (FractionToDouble(width) > FractionToDouble(widest))
            widest = width;
    }
    eMinLengthRange->setText(sizeText(longest));
    eMaxLengthRange->setText(sizeText(longest));
    eMinWidthRange->setText(sizeText(widest));
    eMaxWidthRange->setText(sizeText(widest));
    // The list is sorted, so the first material in sort order is selected.
    if (cbMaterialName->count() > 0)
        cbMaterialName->setCurrentIndex(0);
}

// --- the input checks ---

bool TfFindOptimalSizeOfStock::rangeEditValid(gui::Edit& edit, bool roundUp) const
{
    // checkSizeText may round the text to the current denominator. The rewritten text goes back
    // into the edit only when accepted. On a fault a message is shown and focus returns to the
    // edit. NonNegative lets 0 through here; a zero minimum or step is refused later by
    // rangeAccepted.
    QString text = edit.text();
    switch (dialogs::checkSizeText(text, dialogs::SignTest::NonNegative,
                                   roundUp ? dialogs::Rounding::Up : dialogs::Rounding::Down, fractionStep())) {
    case dialogs::SizeCheck::Accepted:
        edit.setText(text);
        return true;
    case dialogs::SizeCheck::NotANumber:
        gui::Interaction::message(gui::MessageIcon::None, lt(txtValueMustBeARealNumber));
        break;
    case dialogs::SizeCheck::OutOfRange:
        gui::Interaction::message(gui::MessageIcon::None, lt(txtValueMustBeGreaterOrEqual));
        break;
    }
    edit.setFocus();
    return false;
}

void TfFindOptimalSizeOfStock::eMinLengthRangeExit(gui::Edit& edit)
{
    rangeEditValid(edit, true);
}

void TfFindOptimalSizeOfStock::eMaxLengthRangeExit(gui::Edit& edit)
{
    rangeEditValid(edit, false);
}

// All six edits are checked without stopping at the first fault, so each faulty one shows its
// message and focus ends on the last faulty one. Every edit, maximums included, is rounded up
// here.
bool TfFindOptimalSizeOfStock::ValidateRanges()
{
    bool valid = true;
    for (gui::Edit* e : {eMinLengthRange, eMaxLengthRange, eMinWidthRange, eMaxWidthRange, eStepLengthRange,
                         eStepWidthRange})
        if (!rangeEditValid(*e, true))
            valid = false;
    return valid;
}

namespace {

// For each grid row whose trimmed material equals the given text exactly, the length and then the
// width are added; the use box is ignored. After that, each existing setting edit k is added with
// code rows + k + 1, so any code above the row count names a setting. With 5 grid rows, the
// minimum length edit (k = 8) gets code 14. Settings whose form does not exist stay null and are
// skipped.
std::vector<ScanValue> scanValues(const TfFindOptimalSizeOfStock& d, const QString& material)
{
    std::vector<ScanValue> values;
    int rows = 0;
    if (f2D) {
        const gui::DataGrid& grid = *f2D->sgParts;
        rows = grid.rowCount();
        // The use box plays no part here: every row of the material counts.
        for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
            if (grid.cellText(project.parts_material_col, row).trimmed() != material)
                continue;
            const int code = row - grid.fixedRows() + 1;
            values.push_back({grid.cellText(project.parts_length_col, row), code});
            values.push_back({grid.cellText(project.parts_width_col, row), code});
        }
    }
    // The fourteen settings, by their place k after the grid's rows.
    const gui::Edit* settings[14] = {};
    if (fTechnicalSettings2D) {
        const TfTechnicalSettings2D& s = *fTechnicalSettings2D;
        settings[0] = s.eLatimeMinimaUtilizabila2D;
        settings[1] = s.eGrosimeaTaieturii2D;
        settings[2] = s.eLungimeMaximaTaietura;
        settings[3] = s.eLatimeMinimadeRupere;
        settings[4] = s.eTolerantaCant;
        settings[5] = s.eHeightTolerance;
    }
    if (fTechnicalSettings1D) {
        settings[6] = fTechnicalSettings1D->eGrosimeaTaieturii1D;
        settings[7] = fTechnicalSettings1D->eLatimeMinimaUtilizabila1D;
    }
    settings[8] = d.eMinLengthRange;
    settings[9] = d.eMaxLengthRange;
    settings[10] = d.eStepLengthRange;
    settings[11] = d.eMinWidthRange;
    settings[12] = d.eMaxWidthRange;
    settings[13] = d.eStepWidthRange;
    for (int k = 0; k < 14; ++k)
        if (settings[k])
            values.push_back({settings[k]->text(), rows + k + 1});
    return values;
}

} // namespace

// True only when every value reads as a locale number. The code is that of the last value holding
// the decimal separator before the first failure, or 0 when there is none. The code is written
// even when the result is false.
bool TfFindOptimalSizeOfStock::ScanDecimalEntries(const QString& material, int* decimalCode) const
{
    int code = 0;
    bool decimal = true;
    const QChar separator = QChar::fromLatin1(platform::decimalSeparator());
    for (const ScanValue& v : scanValues(*this, material)) {
        double number = 0.0;
        // The first value that is no decimal number ends the scan: the code
        // names the last decimal written before it.
        if (!ReadLocaleNumber(v.text.trimmed(), number)) {
            decimal = false;
            break;
        }
        if (v.text.contains(separator))
            code = v.code;
    }
    if (decimalCode)
        *decimalCode = code;
    return decimal;
}

// Unlike the decimal scan, a value that is no fraction does not end the scan. The code names the
// last value parsed with a nonzero numerator, or stays 0.
bool TfFindOptimalSizeOfStock::ScanFractionalEntries(const QString& material, int* fractionalCode) const
{
    int code = 0;
    bool fractional = true;
    for (const ScanValue& v : scanValues(*this, material)) {
        fractional_long value;
        if (!TryParseFractionLong(v.text.trimmed().toStdU16String(), value)) {
            fractional = false;
            continue;
        }
        if (value.numerator != 0)
            code = v.code;
    }
    if (fractionalCode)
        *fractionalCode = code;
    return fractional;
}

// A code above the demand grid's row count names a setting and gives the generic parameter text;
// otherwise the row text gets the DEMAND word and the code. With 10 rows, decimal code 3 and
// fractional code 15 report demand row 3 as decimal and some parameter as fractional.
void TfFindOptimalSizeOfStock::ReportMixedNumberModes(int decimalCode, int fractionalCode) const
{
    const int rows = f2D ? f2D->sgParts->rowCount() : 0;
    auto part = [rows](int code, const QString& parameter, const QString& row) {
        if (code > rows)
            return parameter;
        return row.arg(lt(txtDEMAND)).arg(code);
    };
    const QString text = lt(ownTxtMixedNumbers) + QLatin1Char(' ') +
                         part(decimalCode, lt(ownTxtSomeParameterIsDecimal), lt(ownTxtDemandRowIsDecimal)) +
                         part(fractionalCode, lt(ownTxtSomeParameterIsFractional), lt(ownTxtDemandRowIsFractional)) +
                         lt(ownTxtEnterAllFractionalOrDecimal);
    gui::Interaction::message(gui::MessageIcon::None, text);
}

// Minimum, maximum and step for the length, then the same for the width.
StockSizeRange TfFindOptimalSizeOfStock::readRange() const
{
    return {editValue(eMinLengthRange), editValue(eMaxLengthRange), editValue(eStepLengthRange),
            editValue(eMinWidthRange),  editValue(eMaxWidthRange),  editValue(eStepWidthRange)};
}

// CheckRange uses Scale, which Start sets through FindIntegerScale just before, so this must
// follow that call. Dimension 1 points the message at the width edits, and any other value at the
// length edits. The faulty edit gets the focus.
bool TfFindOptimalSizeOfStock::rangeAccepted(const StockSizeRange& range, bool sheets)
{
    const RangeCheck check = StockSizeFinder::CheckRange(range, Scale, sheets);
    const bool widths = check.dimension == 1;
    gui::Edit* edit = nullptr;
    QString text;
    switch (check.fault) {
    case RangeFault::None: return true;
    case RangeFault::NotPositive:
        edit = widths ? eMinWidthRange : eMinLengthRange;
        text = lt(txtValueMustBeGreaterThanZero);
        break;
    case RangeFault::StepNotPositive:
        edit = widths ? eStepWidthRange : eStepLengthRange;
        text = lt(txtValueMustBeGreaterThanZero);
        break;
    case RangeFault::MaximumBelowMinimum:
        edit = widths ? eMaxWidthRange : eMaxLengthRange;
        text = findertext::maximumBelowMinimum();
        break;
    case RangeFault::TooManyCandidates:
        edit = widths ? eStepWidthRange : eStepLengthRange;
        text = findertext::tooManySizes(check.candidates);
        break;
    }
    gui::Interaction::message(gui::MessageIcon::None, text);
    edit->setFocus();
    return false;
}

// --- Start and Stop ---

void TfFindOptimalSizeOfStock::readSettings(StockSizeSettings& s, bool sheets) const
{
    if (fTechnicalSettings2D) {
        const TfTechnicalSettings2D& d = *fTechnicalSettings2D;
        s.minimal_useful_size_2d = editValue(d.eLatimeMinimaUtilizabila2D);
        s.cutter_thickness_2d = editValue(d.eGrosimeaTaieturii2D);
        s.maximal_cut_length = editValue(d.eLungimeMaximaTaietura);
        s.minimal_break_size = editValue(d.eLatimeMinimadeRupere);
        s.edge_band_tolerance = editValue(d.eTolerantaCant);
        s.height_tolerance = editValue(d.eHeightTolerance);
        using Engine = StockSizeSettings::SheetEngine;
        s.engine = d.rbGuillotine->isChecked()      ? Engine::Guillotine
                   : d.rbNonGuillotine->isChecked() ? Engine::Nested
                   : d.rb2Stages->isChecked()       ? Engine::NStages
                                                    : Engine::None;
        s.first_direction_vertical = d.rbVertical->isChecked() ? 1 : 0;
        s.number_of_stages = d.udNumberOfStages->value();
        s.only_same_height = d.cbOnlyPiecesOfTheSameHeightOnTheLastStage->isChecked() ? 1 : 0;
        s.single_piece_strips = d.cbSinglePieceStrips->isChecked() ? 1 : 0;
        s.waste_type = d.rgWasteType->itemIndex();
    }
    if (fTechnicalSettings1D) {
        const TfTechnicalSettings1D& d = *fTechnicalSettings1D;
        s.minimal_useful_size_1d = editValue(d.eLatimeMinimaUtilizabila1D);
        s.cutter_thickness_1d = editValue(d.eGrosimeaTaieturii1D);
        s.waste_smaller_than = editValue(d.eWasteSmallerThan);
        s.waste_greater_than = editValue(d.eWasteGreaterThan);
        s.max_pieces_per_bar = d.udMaxPiecesPerBar->value();
    }
    if (fTechnicalSettingsGeneral) {
        s.optimization_level = fTechnicalSettingsGeneral->tbOptimizare->value();
        if (sheets)
            s.subtract_bands = fTechnicalSettingsGeneral->cbScadeCant->isChecked() ? 1 : 0;
    }
    if (fSetariInterfata)
        s.generate_cnc = fSetariInterfata->cbGenerateCNC->isChecked() ? 1 : 0;
}

// The position wraps to 0 at kProgressWrap instead of growing further.
void TfFindOptimalSizeOfStock::stepProgress()
{
    int position = ProgressBar1->value() + 1;
    if (position >= kProgressWrap)
        position = 0;
    ProgressBar1->setValue(position);
}

// Each result becomes one appended row. Length and width are written as reals in decimal mode and
// as fraction text otherwise. Each result also moves the progress one step.
void TfFindOptimalSizeOfStock::showResult(const StockSizeResult& r)
{
    gui::DataGrid& g = *pgOptimalLength;
    const int row = g.appendRow();
    if (DecimalMode) {
        g.setCellReal(0, row, FractionToDouble(r.length));
        g.setCellReal(1, row, FractionToDouble(r.width));
    } else {
        g.setCellText(0, row, sizeText(r.length));
        g.setCellText(1, row, sizeText(r.width));
    }
    g.setCellInt(2, row, r.count);
    g.setCellReal(3, row, r.utilization);
    g.setCellReal(4, row, r.waste);
    g.setCellReal(5, row, r.waste_percent);
    stepProgress();
}

// Pieces are the used demand parts whose material text equals the selection exactly. The progress
// maximum is (L+1)(W+1) for sheets, where L and W are the step counts of the two ranges, and
// floor(L)+1 for bars. Length 2000..2500 step 100 gives L = 5, so 6 for bars. Adding width
// 1000..1200 step 100 gives W = 2, so 18 for sheets.
void TfFindOptimalSizeOfStock::search(bool sheets, const StockSizeRange& range, const parts_array_2d& demand)
{
    if (!f2D)
        return;
    const std::u16string material = cbMaterialName->currentText().toStdU16String();
    std::vector<part_as_number_2d> pieces;
    for (int32_t i = 0; i < demand.count; ++i) {
        part_as_number_2d p = demand.items[i];
        if (!p.useit || p.material.text != material)
            continue;
        // The Rotation box, whatever the grain option says.
        const gui::DataGrid& grid = *f2D->sgParts;
        const int col = project.parts_rotation_col;
        // source_row is the part's grid row, so the box is read from that row. Rotation is 0 only
        // when the column exists, that cell has a check box and the box is unchecked; in every
        // other case it is 1.
        p.allow_rotation = (col >= 0 && grid.hasCheckBox(col, p.source_row) && !grid.isChecked(col, p.source_row))
                               ? 0
                               : 1;
        pieces.push_back(p);
    }

    // The wait cursor lasts until search returns.
    dialogs::WaitCursor hourglass;
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    const double lengths = (FractionToDouble(range.max_length) - FractionToDouble(range.min_length)) /
                           FractionToDouble(range.step_length);
    if (sheets) {
        const double widths = (FractionToDouble(range.max_width) - FractionToDouble(range.min_width)) /
                              FractionToDouble(range.step_width);
        ProgressBar1->setMaximum(progressMaximum((lengths + 1.0) * (widths + 1.0)));
    } else {
        ProgressBar1->setMaximum(progressMaximum(lengths) + 1);
    }
    StockSizeSettings settings;
    readSettings(settings, sheets);

    // The input stays as it is while the search reads it.
    QWidget* inputs[] = {cbMaterialName, eMinLengthRange, eMaxLengthRange, eStepLengthRange,
                         eMinWidthRange, eMaxWidthRange,  eStepWidthRange};
    for (QWidget* w : inputs)
        w->setEnabled(false);
    StockSizeFinder::Callbacks callbacks;
    callbacks.resultAdded = [this](const StockSizeResult& r) { showResult(r); };
    callbacks.processMessages = [] { gui::processMessages(); };
    // The call returns only when the search ends, because results and message processing come
    // through the callbacks.
    const SearchOutcome outcome = sheets
                                      ? m_finder->SearchSheets(pieces, range, settings, Scale, DecimalMode, callbacks)
                                      : m_finder->SearchBars(pieces, range, settings, Scale, DecimalMode, callbacks);
    for (QWidget* w : inputs)
        w->setEnabled(true);

    switch (outcome) {
    case SearchOutcome::Completed:
    case SearchOutcome::Stopped:
    case SearchOutcome::RangeRefused: // refused with its message before
        break;
    case SearchOutcome::NoPieces:
        gui::Interaction::message(gui::MessageIcon::None, lt(txtAtLeastOnePieceMustBe));
        break;
    case SearchOutcome::PieceNotPositive:
        // The row number is the finder's fault row counted from 1 over the data rows, in the same
        // way as the scan codes.
        gui::Interaction::message(gui::MessageIcon::None,
                                  lt(txtDEMAND) + QLatin1Char(' ') + lt(txtRow) + QStringLiteral(" # ") +
                                      QString::number(m_finder->faultRow() - f2D->sgParts->fixedRows() + 1) +
                                      QStringLiteral(": ") + lt(txtValueMustBeGreaterThanZero));
        break;
    case SearchOutcome::TooManyPieces:
        gui::Interaction::message(gui::MessageIcon::None, findertext::tooManyPieces());
        break;
    case SearchOutcome::NotScaled:
        gui::Interaction::message(gui::MessageIcon::None, findertext::dataNotValid());
        break;
    }
}

// The checks run in order: edits, number modes, demand, integer scale, range, and finally the
// search. Each step's failure ends the attempt.
void TfFindOptimalSizeOfStock::bbStartFindOptimalLengthClick()
{
    // Nothing of the finder acts while a run holds the data, nor twice.
    if (searching() || (f2D && f2D->RunInProgress))
        return;
    bbStopFindOptimalLength->setEnabled(true);
    bbStartFindOptimalLength->setEnabled(false);
    clearResults();
    m_finder->clearStop();

    // The early returns leave only this lambda, so the Start and Stop buttons are always restored
    // after it.
    [&] {
        // A step written exactly as "0" becomes "1" before validation; other zero spellings are
        // left to the checks.
        for (gui::Edit* step : {eStepLengthRange, eStepWidthRange})
            if (step->text() == QStringLiteral("0"))
                step->setText(QStringLiteral("1"));
        if (cbMaterialName->currentIndex() < 0 || !ValidateRanges())
            return;
        const QString material = cbMaterialName->currentText();
        // DecimalMode is 1 only when every scanned value reads as a decimal number. The two codes
        // are kept in members for the mixed-mode check.
        DecimalMode = ScanDecimalEntries(material, &DecimalCode) ? 1 : 0;
        ScanFractionalEntries(material, &FractionalCode);
        // The search is refused when both a decimal entry and a fractional entry were found.
        if (DecimalCode != 0 && FractionalCode != 0) {
            ReportMixedNumberModes(DecimalCode, FractionalCode);
            return;
        }
        const bool sheets = materialType() == QStringLiteral("2D");
        const StockSizeRange range = readRange();

        // The scale over every checked row of the demand, the live settings
        // and the range.
        parts_array_2d demand;
        // A std::exception from reading the demand shows its own text; anything else shows the
        // invalid number text.
        try {
            if (f2D)
                f2D->PartsFromMainDemandGridForRun(demand);
        } catch (const std::exception& e) {
            gui::Interaction::message(gui::MessageIcon::None, QString::fromUtf8(e.what()));
            return;
        } catch (...) {
            gui::Interaction::message(gui::MessageIcon::None, lt(txtInvalidNumber));
            return;
        }
        // A copy of the project parameters gets the live technical settings. The scale search then
        // takes 2 dimensions for sheets and 1 for bars, and fills Scale and ScaleDecimals.
        parameters_as_number_2d settings = project.parameters;
        ReadTechnicalSettings(settings);
        fractional_double offending;
        if (!StockSizeFinder::FindIntegerScale(demand, settings, range, sheets ? 2 : 1, &Scale, &ScaleDecimals,
                                               &offending)) {
            gui::Interaction::message(gui::MessageIcon::None, findertext::dataNotValid());
            return;
        }
        if (!rangeAccepted(range, sheets))
            return;
        search(sheets, range, demand);
        // Add becomes usable once any result row exists, even without a selected row.
        if (pgOptimalLength->dataRowCount() > 0)
            bbAdd->setEnabled(true);
    }();

    bbStopFindOptimalLength->setEnabled(false);
    bbStartFindOptimalLength->setEnabled(true);
}

// Start is enabled again at once, but a click on it returns while the finder is still searching.
void TfFindOptimalSizeOfStock::bbStopFindOptimalLengthClick()
{
    bbStopFindOptimalLength->setEnabled(false);
    bbStartFindOptimalLength->setEnabled(true);
    m_finder->stop();
}
