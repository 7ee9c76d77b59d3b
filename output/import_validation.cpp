#include "output/import_validation.h"

#include "languages/own_text.h"
#include "languages/slot_qstring.h"
#include "model/cell_checks.h"
#include "model/number_text.h"
#include "output/cell_refusal.h"
#include "output/import_data.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"
#include "platform/locale.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// A cell without the blanks and control characters at its ends, as every
// check trims them.
QString trimmedText(const QString& s)
{
    const std::u16string text = s.toStdU16String();
    return QString::fromStdU16String(std::u16string(trimCellEdges(text)));
}

ImportCellCheck fromCheck(const CellCheck& check, const QString& message)
{
    return {QString::fromStdU16String(check.text), check.taken() ? QString() : message};
}

constexpr int32_t kNoLimit = std::numeric_limits<int32_t>::max();

} // namespace

bool parseImportInteger(const QString& trimmed, int32_t& value)
{
    const CellCheck check =
        checkWholeNumberCell(trimmed.toStdU16String(), std::numeric_limits<int32_t>::min(), kNoLimit);
    if (!check.taken() || check.text.empty())
        return false;
    int64_t v = 0;
    numtext::scanInteger<int64_t>(std::u16string_view(check.text), v);
    value = static_cast<int32_t>(v);
    return true;
}

bool parseImportNumber(const QString& trimmed, double& value)
{
    const CellCheck check = checkDecimalCell(trimmed.toStdU16String(), NumberSign::Any, &value);
    return check.taken() && !check.text.empty();
}

ImportCellCheck checkImportCell(const ColumnKind& kind, const QString& cell, int32_t denominator)
{
    if (kind.kind == CellKind::None)
        return {cell, {}};
    // Every cell passes the one check of its column's kind, as typing and
    // pasting do: blanks and control characters at the ends go, a control
    // character inside refuses it. A blank stays blank here, whatever it
    // stands for: the records read a blank Rotation as ticked
    // (ColumnKind::blankValue), as a paste ticks it.
    const CellCheck check = checkCellOfKind(kind, cell.toStdU16String(), denominator, CellSource::Table);
    if (check.taken() && trimmedText(cell).isEmpty())
        return {QString(), {}};
    if (check.taken() || check.fault == CellFault::ControlCharacter)
        return fromCheck(check, cellFaultMessage(check));
    switch (kind.kind) {
    // A grain or a check box that is none has always been "Invalid number"
    // here, as has a count beyond its values.
    case CellKind::CheckBox:
    case CellKind::Grain: return fromCheck(check, lt(txtInvalidNumber));
    case CellKind::WholeNumber:
        if (check.fault == CellFault::BelowZero)
            return fromCheck(check, kind.lowest > 0 ? lt(txtValueMustBeGreaterThanZero)
                                                    : lt(txtValueMustBeGreaterOrEqual));
        return fromCheck(check, lt(txtInvalidNumber));
    default: return fromCheck(check, cellFaultMessage(check));
    }
}

bool validateImportRows(gui::DataGrid& grid, ImportKind kind, int32_t denominator, ImportFault& fault)
{
    for (int col = grid.fixedCols(); col < grid.colCount(); ++col) {
        const QString header = grid.cellText(col, 0);
        const ImportField* field = importFieldOfHeader(kind, header);
        if (!field || field->kind.kind == CellKind::None)
            continue;
        for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
            if (!grid.isChecked(0, row))
                continue;
            // A cell that never held anything stays so: empty passes.
            if (grid.isCellUnset(col, row))
                continue;
            const ImportCellCheck check = checkImportCell(field->kind, grid.cellText(col, row), denominator);
            if (check.fault.isEmpty()) {
                if (grid.cellText(col, row) != check.text || !grid.cellValue(col, row).isText())
                    grid.setCellText(col, row, check.text);
                continue;
            }
            // Only the trimming is written back; the value stays as typed.
            grid.setCellText(col, row, check.text);
            // The stock's two size faults have always read without the
            // blank before the bracket.
            const bool stockSize = kind == ImportKind::Stock && field->kind.kind == CellKind::Size;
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
        if (field && (field->mapEntry == dfLength || field->mapEntry == dfWidth))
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
