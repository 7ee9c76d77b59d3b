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

// The kind of the grid column a treatment stands for (import_fields.cpp
// gives each field the treatment of its column's kind).
ColumnKind kindOf(ImportTreatment treatment)
{
    ColumnKind kind;
    switch (treatment) {
    case ImportTreatment::None: break;
    case ImportTreatment::Text: kind.kind = CellKind::Text; break;
    case ImportTreatment::Size:
    case ImportTreatment::StockSize:
        kind.kind = CellKind::Size;
        kind.rounding = treatment == ImportTreatment::StockSize ? SizeRounding::Down : SizeRounding::Up;
        break;
    case ImportTreatment::Quantity:
    case ImportTreatment::Priority:
        kind.kind = CellKind::WholeNumber;
        kind.lowest = treatment == ImportTreatment::Quantity ? 1 : 0;
        kind.tableLowest = 0;
        break;
    case ImportTreatment::Rotation: kind.kind = CellKind::CheckBox; break;
    case ImportTreatment::Grain: kind.kind = CellKind::Grain; break;
    case ImportTreatment::Price: kind.kind = CellKind::Price; break;
    }
    return kind;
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

ImportCellCheck checkImportCell(ImportTreatment treatment, const QString& cell, int32_t denominator)
{
    if (treatment == ImportTreatment::None)
        return {cell, {}};
    // Every treated cell passes the one check of its column's kind, as
    // typing and pasting do: blanks and control characters at the ends go,
    // a control character inside refuses it. A blank Rotation stays blank
    // here; the records read it as ticked, as a paste ticks it.
    const ColumnKind kind = kindOf(treatment);
    const CellCheck check = checkCellOfKind(kind, cell.toStdU16String(), denominator, CellSource::Table);
    if (check.taken() || check.fault == CellFault::ControlCharacter)
        return fromCheck(check, cellFaultMessage(check));
    switch (treatment) {
    // A grain or a check box that is none has always been "Invalid number"
    // here, as has a count beyond its values.
    case ImportTreatment::Rotation:
    case ImportTreatment::Grain: return fromCheck(check, lt(txtInvalidNumber));
    case ImportTreatment::Quantity:
    case ImportTreatment::Priority:
        if (check.fault == CellFault::BelowZero)
            return fromCheck(check, treatment == ImportTreatment::Quantity ? lt(txtValueMustBeGreaterThanZero)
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
            const bool stockSize = kind == ImportKind::Stock && (field->treatment == ImportTreatment::Size ||
                                                                 field->treatment == ImportTreatment::StockSize);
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
