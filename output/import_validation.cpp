#include "output/import_validation.h"

#include "languages/own_text.h"
#include "languages/slot_qstring.h"
#include "model/fractional_text.h"
#include "model/number_text.h"
#include "output/cell_refusal.h"
#include "output/flag_cells.h"
#include "output/import_data.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"
#include "platform/locale.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// The class library's trim: every character up to the blank goes.
QString trimmedText(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= u' ')
        ++b;
    while (e > b && s.at(e - 1).unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

ImportCellCheck fault(QString text, QString slotText)
{
    return {std::move(text), std::move(slotText)};
}

ImportCellCheck checkSize(const QString& t, int32_t denominator)
{
    fractional_double f;
    // The check of a typed size, so that no path takes what another refuses.
    if (!TryParseTypedFraction(t.toStdU16String(), f) || !std::isfinite(f.whole))
        return fault(t, lt(txtValueMustBeARealNumber));
    if (FractionToDouble(f) < -1e-6)
        return fault(t, lt(txtValueMustBeGreaterOrEqual));
    RoundFractionUp(f, denominator);
    return {QString::fromStdU16String(FormatFraction(f)), {}};
}

ImportCellCheck checkInteger(const QString& t, int32_t lowest, int32_t highest, const QString& belowSlot)
{
    int32_t v = 0;
    if (!parseImportInteger(t, v))
        return fault(t, lt(txtInvalidNumber));
    if (v < lowest)
        return fault(t, belowSlot);
    if (v > highest)
        return fault(t, lt(txtInvalidNumber));
    return {t, {}};
}

// The reading a paste of the cell makes too; the text stays as it was.
ImportCellCheck checkFlag(FlagCell kind, const QString& t)
{
    int32_t v = 0;
    if (!readFlagCell(kind, t, v))
        return fault(t, lt(txtInvalidNumber));
    return {t, {}};
}

ImportCellCheck checkPrice(const QString& t)
{
    double v = 0.0;
    if (!parseImportNumber(t, v))
        return fault(t, lt(txtInvalidNumber));
    if (v < 0)
        return fault(t, lt(txtValueMustBeGreaterOrEqual));
    return {t, {}};
}

constexpr int32_t kNoLimit = std::numeric_limits<int32_t>::max();

} // namespace

bool parseImportInteger(const QString& trimmed, int32_t& value)
{
    const std::u16string t = trimmed.toStdU16String();
    int64_t v = 0;
    const size_t end = numtext::scanInteger<int64_t>(std::u16string_view(t), v);
    if (t.empty() || end != t.size() || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool parseImportNumber(const QString& trimmed, double& value)
{
    return TryParseTypedNumber(trimmed.toStdU16String(), value);
}

ImportCellCheck checkImportCell(ImportTreatment treatment, const QString& cell, int32_t denominator)
{
    if (treatment == ImportTreatment::None)
        return {cell, {}};
    const QString t = trimmedText(cell);
    if (t.isEmpty())
        return {t, {}};
    // No cell of the program holds a control character: typing and pasting
    // refuse one, and so does the import, with the same words.
    if (QString refusal = controlCharacterRefusal(t); !refusal.isEmpty())
        return fault(t, std::move(refusal));
    switch (treatment) {
    case ImportTreatment::None:
    case ImportTreatment::Text: return {t, {}};
    case ImportTreatment::Size: return checkSize(t, denominator);
    case ImportTreatment::Quantity: return checkInteger(t, 0, kNoLimit, lt(txtValueMustBeGreaterThanZero));
    case ImportTreatment::Rotation: return checkFlag(FlagCell::Box, t);
    case ImportTreatment::Grain: return checkFlag(FlagCell::Grain, t);
    case ImportTreatment::Price: return checkPrice(t);
    case ImportTreatment::Priority: return checkInteger(t, 0, kNoLimit, lt(txtValueMustBeGreaterOrEqual));
    }
    return {t, {}};
}

bool validateImportRows(gui::DataGrid& grid, ImportKind kind, int32_t denominator, ImportFault& fault)
{
    for (int col = grid.fixedCols(); col < grid.colCount(); ++col) {
        const QString header = grid.cellText(col, 0);
        const ImportField* field = importFieldOfHeader(kind, header);
        if (!field || field->treatment == ImportTreatment::None)
            continue;
        for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
            if (!grid.isChecked(0, row))
                continue;
            // A cell that never held anything stays so: empty passes.
            if (grid.isCellUnset(col, row))
                continue;
            const ImportCellCheck check = checkImportCell(field->treatment, grid.cellText(col, row), denominator);
            if (check.fault.isEmpty()) {
                if (grid.cellText(col, row) != check.text || !grid.cellValue(col, row).isText())
                    grid.setCellText(col, row, check.text);
                continue;
            }
            // Only the trimming is written back; the value stays as typed.
            grid.setCellText(col, row, check.text);
            // The stock's two size faults have always read without the
            // blank before the bracket.
            const bool stockSize = kind == ImportKind::Stock && field->treatment == ImportTreatment::Size;
            fault.col = col;
            fault.row = row;
            fault.message = check.fault + (stockSize ? QStringLiteral("[") : QStringLiteral(" [")) +
                            gui::showControlCharacters(check.text) +
                            QStringLiteral("]\n") +
                            lt(ownTxtImportCellPlace).arg(QString::number(row), QString::number(col), header);
            return false;
        }
    }
    return true;
}

namespace {

bool hasSizeColumn(const gui::DataGrid& grid, ImportKind kind)
{
    for (int col = grid.fixedCols(); col < grid.colCount(); ++col) {
        const ImportField* field = importFieldOfHeader(kind, grid.cellText(col, 0));
        if (field && (field->code == 1 || field->code == 2))
            return true;
    }
    return false;
}

// Whether any checked row holds something: an empty table, or one whose rows
// are all unchecked, imports as empty without a size column.
bool hasCheckedContent(const gui::DataGrid& grid)
{
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        if (!grid.isChecked(0, row))
            continue;
        for (int col = grid.fixedCols(); col < grid.colCount(); ++col)
            if (!trimmedText(grid.cellText(col, row)).isEmpty())
                return true;
    }
    return false;
}

bool validate(TfImportData& dialog, ImportKind kind)
{
    gui::DataGrid& grid = *dialog.pgData;
    ImportFault fault;
    if (!validateImportRows(grid, kind, dialog.fractionDenominator(), fault)) {
        gui::Interaction::warning(fault.message);
        grid.setFocusCell(fault.col, fault.row);
        grid.setSelection(gui::GridRect::cell(fault.col, fault.row));
        grid.scrollToCell(fault.col, fault.row);
        return false;
    }
    if (!hasSizeColumn(grid, kind) && hasCheckedContent(grid)) {
        gui::Interaction::warning(
            lt(ownTxtImportNoSizeColumn).arg(importFieldCaption(kind, 1), importFieldCaption(kind, 2)));
        return false;
    }
    return true;
}

} // namespace

bool ValidateImportedDemand(TfImportData& dialog)
{
    return validate(dialog, ImportKind::Demand);
}

bool ValidateImportedStock(TfImportData& dialog)
{
    return validate(dialog, ImportKind::Stock);
}
