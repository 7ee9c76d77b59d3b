// The notation checks before a run: one run gives its 2D results either as
// decimals or as fractions, and its 1D results likewise, so neither data set
// may mix the two. Each scan reports the last entry of its kind in the order
// demand rows, stock rows, settings edits.

#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/window_texts.h"
#include "model/fractional_text.h"
#include "model/per_side_records.h"
#include "model/project_settings.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/interaction.h"
#include "platform/locale.h"


#include <cmath>
#include <vector>

namespace {

// TwoD reads all four sides of bands, grinding and trims; OneD reads only two of each, plus its
// own settings dialog.
enum class Phase { TwoD, OneD };

// One scan's walk over the data, handing each text (with its row code) and
// each demand row's edge bands to the scan.
struct ScanVisitor {
    // Gets each cell or settings text untrimmed, with its row code: the 1-based demand row, the
    // demand row count plus the 1-based stock row, or a negative settings code.
    std::function<void(const QString& text, int code)> text;
    // Gets one demand row's band thicknesses as resolved from the catalog: top, left, bottom,
    // right in 2D; top, bottom in 1D.
    std::function<void(const std::vector<fractional_double>& thicknesses, int code)> bands;
};

// Pairs a settings edit with its negative code, which settingName turns back into the setting's
// name for the message.
struct SettingsEdit {
    gui::Edit* edit;
    int code;
};

// Lists the settings edits a phase reads, in visit order; empty when that phase's settings dialog
// does not exist, so the scan then covers only the grids.
std::vector<SettingsEdit> settingsEdits(Phase phase, bool decimalScan)
{
    std::vector<SettingsEdit> edits;
    if (phase == Phase::TwoD) {
        if (!fTechnicalSettings2D)
            return edits;
        TfTechnicalSettings2D& d = *fTechnicalSettings2D;
        edits = {{d.eLatimeMinimaUtilizabila2D, -1}, {d.eGrosimeaTaieturii2D, -2}, {d.eLungimeMaximaTaietura, -3},
                 {d.eLatimeMinimadeRupere, -4},      {d.eTolerantaCant, -5},       {d.eHeightTolerance, -6}};
    } else {
        if (!fTechnicalSettings1D)
            return edits;
        TfTechnicalSettings1D& d = *fTechnicalSettings1D;
        // The two waste limits are visited in the other order by each scan.
        edits = {{d.eGrosimeaTaieturii1D, -2},
                 {d.eLatimeMinimaUtilizabila1D, -1},
                 {decimalScan ? d.eWasteGreaterThan : d.eWasteSmallerThan, -3},
                 {decimalScan ? d.eWasteSmallerThan : d.eWasteGreaterThan, -4}};
    }
    // Since each scan keeps its last match, the waste limit listed later wins when both match;
    // codes -3 and -4 both report as the waste limits, so only the value shown changes.
    return edits;
}

// Visits demand rows, then stock rows, then settings, skipping grid rows the phase's row test
// rejects; codes still count every data row, so a skipped row leaves a gap rather than renumbering
// the rest.
void walk(const Tf2D& w, Phase phase, bool decimalScan, const ScanVisitor& visit)
{
    const gui::DataGrid& parts = *w.sgParts;
    const gui::DataGrid& stock = *w.sgStock;
    // Counts every demand data row, qualifying or not, so stock codes start above any demand code.
    // Example: 1 fixed row and 11 rows give 10; the third stock data row gets code 13, which
    // report turns back into stock row 3.
    const int demandRows = parts.rowCount() - parts.fixedRows();
    auto qualifies = [phase](const gui::DataGrid& grid, int row) {
        return phase == Phase::TwoD ? IsDemandRow2D(grid, row, project) : IsDemandRow1D(grid, row, project);
    };
    const class project& p = project;
    for (int row = parts.fixedRows(); row < parts.rowCount(); ++row) {
        if (!qualifies(parts, row))
            continue;
        const int code = row - parts.fixedRows() + 1;
        visit.text(parts.cellText(p.parts_length_col, row), code);
        visit.text(parts.cellText(p.parts_width_col, row), code);
        cant band;
        // Band names are trimmed before the catalog lookup, so a row is checked against the
        // notation the catalog holds for its bands.
        band.top_name = my_w_string(parts.cellText(p.parts_band_top_col, row).trimmed().toStdU16String());
        band.left_name = my_w_string(parts.cellText(p.parts_band_left_col, row).trimmed().toStdU16String());
        band.bottom_name = my_w_string(parts.cellText(p.parts_band_bottom_col, row).trimmed().toStdU16String());
        band.right_name = my_w_string(parts.cellText(p.parts_band_right_col, row).trimmed().toStdU16String());
        p.edge_band_catalog.resolve_thicknesses(band);
        if (phase == Phase::TwoD) {
            visit.bands({band.top_thick, band.left_thick, band.bottom_thick, band.right_thick}, code);
            for (int col : {p.parts_grinding_top_col, p.parts_grinding_left_col, p.parts_grinding_bottom_col,
                            p.parts_grinding_right_col})
                visit.text(parts.cellText(col, row), code);
        } else {
            // In 1D only the top and bottom bands and the left and right grinding are read, and
            // below only the left and right stock trims.
            visit.bands({band.top_thick, band.bottom_thick}, code);
            for (int col : {p.parts_grinding_left_col, p.parts_grinding_right_col})
                visit.text(parts.cellText(col, row), code);
        }
    }
    for (int row = stock.fixedRows(); row < stock.rowCount(); ++row) {
        if (!qualifies(stock, row))
            continue;
        const int code = demandRows + row - stock.fixedRows() + 1;
        visit.text(stock.cellText(p.stock_length_col, row), code);
        visit.text(stock.cellText(p.stock_width_col, row), code);
        if (phase == Phase::TwoD) {
            for (int col : {p.stock_trim_top_col, p.stock_trim_left_col, p.stock_trim_bottom_col, p.stock_trim_right_col})
                visit.text(stock.cellText(col, row), code);
        } else {
            for (int col : {p.stock_trim_left_col, p.stock_trim_right_col})
                visit.text(stock.cellText(col, row), code);
        }
    }
    for (const SettingsEdit& e : settingsEdits(phase, decimalScan))
        visit.text(e.edit->text(), e.code);
}

// Whether a text the one number reading took holds a decimal mark: the
// user's separator, or a point where that is a comma, which the reading
// takes as the mark too (a grouped "1.200" it refuses, so a point that is
// left is a decimal point).
bool holdsDecimalMark(const QString& text)
{
    const QChar separator = QChar::fromLatin1(platform::decimalSeparator());
    return text.contains(separator) || (separator == QLatin1Char(',') && text.contains(QLatin1Char('.')));
}

// Returns false when any text fails the locale reading or any band holds a fraction; row ends at
// the code of the last entry with a decimal mark or a band with a non-whole thickness, or 0 when
// there is none.
bool findDecimal(const Tf2D& w, Phase phase, int& row, double& value)
{
    row = 0;
    bool allDecimal = true;
    ScanVisitor visit;
    visit.text = [&](const QString& text, int code) {
        double number = 0.0;
        // A refused text clears allDecimal but the walk goes on, so row can still be set by later
        // entries.
        if (!ReadLocaleNumber(text.trimmed(), number)) {
            allDecimal = false;
            return;
        }
        if (holdsDecimalMark(text)) {
            row = code;
            value = number;
        }
    };
    // A fractional thickness ends this row's check with allDecimal cleared; otherwise the first
    // side whose whole part is off its truncation by more than SizeTolerance is taken. Example: a
    // band of 0.8 gives 0.8 above the tolerance, so that row's code and 0.8 are kept.
    visit.bands = [&](const std::vector<fractional_double>& thicknesses, int code) {
        for (const fractional_double& t : thicknesses)
            if (t.numerator != 0) {
                allDecimal = false;
                return;
            }
        for (const fractional_double& t : thicknesses)
            if (std::fabs(t.whole - std::trunc(t.whole)) > w.SizeTolerance) {
                row = code;
                value = t.whole;
                return;
            }
    };
    walk(w, phase, true, visit);
    return allDecimal;
}

// Sets row and value to the last entry, text or band thickness, holding a nonzero numerator;
// entries with numerator 0 are not taken, and row stays 0 when none qualifies.
void findFractional(const Tf2D& w, Phase phase, int& row, fractional_double& value)
{
    row = 0;
    ScanVisitor visit;
    visit.text = [&](const QString& text, int code) {
        fractional_long number;
        if (TryParseFractionLong(text.trimmed().toStdU16String(), number) && number.numerator != 0) {
            row = code;
            value = number;
        }
    };
    visit.bands = [&](const std::vector<fractional_double>& thicknesses, int code) {
        // Every fractional side overwrites row and value, so the last such side of the last such
        // row is kept.
        for (const fractional_double& t : thicknesses)
            if (t.numerator != 0) {
                row = code;
                value = t;
            }
    };
    walk(w, phase, false, visit);
}

// In 1D codes -3 and -4 both name the waste limits; in 2D -6 and anything below -5 fall to the
// height tolerance.
QString settingName(Phase phase, int code)
{
    if (phase == Phase::OneD) {
        switch (code) {
        case -1: return lt(txtMinimalUsefulSize);
        case -2: return lt(txtCutThickness);
        default: return lt(txtLimitsForWaste);
        }
    }
    switch (code) {
    case -1: return lt(txtMinimalUsefulSize);
    case -2: return lt(txtCutThickness);
    case -3: return lt(txtMaximalCutLength);
    case -4: return lt(txtMinimalRuptureSize);
    case -5: return lt(txtToleranceForEdgeBanding);
    default: return lt(txtToleranceForHeight);
    }
}

// Builds one message from both finds: a negative row names the setting, a row up to demandRows is
// a demand row, and a larger one is a stock row numbered by subtracting demandRows.
void report(const Tf2D& w, Phase phase, int decimalRow, double decimalValue, int fractionalRow,
            const fractional_double& fractionalValue)
{
    // Counted as walk counts it, so the split matches the codes only while the grids keep the row
    // counts they had during the scan.
    const int demandRows = w.sgParts->rowCount() - w.sgParts->fixedRows();
    const QString d = gui::formatCellReal(decimalValue);
    const QString f = QString::fromStdU16String(FormatFraction(fractionalValue));
    QString decimalText;
    if (decimalRow < 0)
        decimalText = settingName(phase, decimalRow) + QStringLiteral("  [") + d + QStringLiteral("] !");
    else if (decimalRow <= demandRows)
        decimalText = lt(txtDEMAND) + QLatin1Char(' ') + lt(txtRow) + QStringLiteral(" # ") +
                      QString::number(decimalRow) + QStringLiteral(" [") + d + QStringLiteral("] ") +
                      lt(txtIsARealValue) + QLatin1Char('!');
    else
        decimalText = lt(txtSTOCK) + QLatin1Char(' ') + lt(txtRow) + QStringLiteral(" # ") +
                      QString::number(decimalRow - demandRows) + QStringLiteral(" [") + d + QStringLiteral("] !");
    QString fractionalText;
    if (fractionalRow < 0)
        fractionalText = settingName(phase, fractionalRow) + QStringLiteral("  [") + f + QStringLiteral("] !");
    else if (fractionalRow <= demandRows)
        fractionalText = lt(txtDEMAND) + QLatin1Char(' ') + lt(txtRow) + QStringLiteral(" # ") +
                         QString::number(fractionalRow) + QLatin1Char('[') + f + QStringLiteral("] !");
    else
        fractionalText = lt(txtSTOCK) + QLatin1Char(' ') + lt(txtRow) + QStringLiteral(" # ") +
                         QString::number(fractionalRow - demandRows) + QStringLiteral(" [") + f +
                         QStringLiteral("] !");
    gui::Interaction::information(lt(txtYouCannotMixTheFractionalData) + decimalText + fractionalText +
                                  lt(txtPleaseEnterAllDataEitherAs));
}

} // namespace

// The public finders and reporters only fix the phase; row comes back 0 when nothing was found.
bool Tf2D::FindDecimalEntry2D(int& row, double& value) const
{
    return findDecimal(*this, Phase::TwoD, row, value);
}

void Tf2D::FindFractionalEntry2D(int& row, fractional_double& value) const
{
    findFractional(*this, Phase::TwoD, row, value);
}

// The 1D finders read only the two sides a 1D run uses, and the 1D settings edits in the order
// chosen for each scan.
bool Tf2D::FindDecimalEntry1D(int& row, double& value) const
{
    return findDecimal(*this, Phase::OneD, row, value);
}

void Tf2D::FindFractionalEntry1D(int& row, fractional_double& value) const
{
    findFractional(*this, Phase::OneD, row, value);
}

// decimalRow and fractionalRow are codes as the finders return them, negative for settings and
// above the demand row count for stock.
void Tf2D::ReportMixedNumberModes2D(int decimalRow, double decimalValue, int fractionalRow,
                                    const fractional_double& fractionalValue) const
{
    report(*this, Phase::TwoD, decimalRow, decimalValue, fractionalRow, fractionalValue);
}

void Tf2D::ReportMixedNumberModes1D(int decimalRow, double decimalValue, int fractionalRow,
                                    const fractional_double& fractionalValue) const
{
    report(*this, Phase::OneD, decimalRow, decimalValue, fractionalRow, fractionalValue);
}
