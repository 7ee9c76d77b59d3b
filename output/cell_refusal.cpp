#include "output/cell_refusal.h"

#include "languages/own_text.h"
#include "languages/own_text_paste.h"
#include "languages/slot_qstring.h"
#include "platform/gui/cell_value.h"

QString controlCharacterRefusal(const QString& text)
{
    const qsizetype at = gui::firstControlCharacter(text);
    if (at < 0)
        return {};
    return lt(ownTxtControlCharacter).arg(gui::showControlCharacters(text.mid(at, 1)));
}

QString cellFaultMessage(const CellCheck& check)
{
    switch (check.fault) {
    case CellFault::None: return {};
    case CellFault::ControlCharacter:
        // The character that refused the text: one inside it, not one at an
        // edge that the check trims.
        return controlCharacterRefusal(QString::fromStdU16String(std::u16string(trimCellEdges(check.text))));
    case CellFault::NotASize: return lt(txtValueMustBeARealNumber);
    case CellFault::NotANumber: return lt(txtInvalidNumber);
    case CellFault::BelowZero: return lt(txtValueMustBeGreaterOrEqual);
    case CellFault::NotAboveZero: return lt(txtValueMustBeGreaterThanZero);
    case CellFault::OutOfRange: return lt(ownTxtGrainValues);
    case CellFault::NotListed: return lt(ownTxtNotInList);
    }
    return {};
}

QString cellFaultMessage(const CellCheck& check, const ColumnKind& kind)
{
    if (check.fault == CellFault::OutOfRange && kind.kind == CellKind::CheckBox)
        return lt(ownTxtCheckBoxValues);
    if (check.fault == CellFault::BelowZero && kind.kind == CellKind::WholeNumber && kind.lowest > 0)
        return lt(txtValueMustBeGreaterThanZero);
    return cellFaultMessage(check);
}

QString cellKindRefusal(const ColumnKind& kind, QString& text, int32_t denominator)
{
    const CellCheck check = checkCellOfKind(kind, text.toStdU16String(), denominator);
    text = QString::fromStdU16String(check.text);
    if (!check.taken())
        return cellFaultMessage(check, kind);
    if (kind.kind == CellKind::Grain && text == QLatin1String("-1"))
        text = QStringLiteral("0"); // not set: no grain
    else if (kind.kind == CellKind::CheckBox && !text.isEmpty())
        text = text.toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0"); // -1, left to the program, ticks
    return {};
}
