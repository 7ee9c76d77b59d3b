#include "output/cell_refusal.h"

#include "languages/own_text.h"
#include "languages/own_text_cell_files.h"
#include "languages/own_text_paste.h"
#include "languages/slot_qstring.h"
#include "model/xml_codec.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/interaction.h"

QString controlCharacterRefusal(const QString& text)
{
    const std::u16string t = text.toStdU16String();
    const size_t at = firstRefusedCharacter(t);
    if (at == std::u16string::npos)
        return {};
    if (isCellControl(t[at]))
        return lt(ownTxtControlCharacter).arg(gui::showControlCharacters(text.mid(static_cast<qsizetype>(at), 1)));
    // A character no file can hold has no sign of its own: its code says it.
    return lt(ownTxtCharacterNoFileHolds)
        .arg(QStringLiteral("U+%1").arg(static_cast<uint>(t[at]), 4, 16, QLatin1Char('0')).toUpper());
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

QString textRefusalsMessage(const xmlcodec::TextRefusals& refusals)
{
    // A damaged file may hold thousands; the first ones show where to look.
    constexpr int kShownPerFile = 20;
    QString message;
    std::u16string file;
    int shown = 0;
    bool first = true;
    for (const xmlcodec::RefusedText& refused : refusals.texts()) {
        if (first || refused.file != file) {
            if (!first)
                message += QStringLiteral("\n\n");
            first = false;
            file = refused.file;
            shown = 0;
            message += lt(ownTxtFileTextsLeftOut).arg(QString::fromStdU16String(file));
        }
        if (shown == kShownPerFile)
            message += QStringLiteral("\n…");
        if (shown++ >= kShownPerFile)
            continue;
        message += QStringLiteral("\n") + QString::fromStdString(refused.place) + QStringLiteral(": ") +
                   gui::showControlCharacters(QString::fromStdU16String(refused.text));
    }
    return message;
}

void ShowTextRefusals(const xmlcodec::TextRefusals& refusals)
{
    const QString message = textRefusalsMessage(refusals);
    if (!message.isEmpty())
        gui::Interaction::warning(message);
}
