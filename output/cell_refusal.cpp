#include "output/cell_refusal.h"

#include "languages/own_text.h"
#include "languages/own_text_cell_files.h"
#include "languages/own_text_paste.h"
#include "languages/own_text_read_texts.h"
#include "languages/slot_qstring.h"
#include "model/xml_codec.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/interaction.h"

#include <algorithm>
#include <vector>

namespace {

// The code of the first character of the text that no file can hold
// ("U+FFFF", "U+D800"); empty when there is none.
QString unwritableCharacter(std::u16string_view text)
{
    const size_t at = firstUnwritableCharacter(text);
    if (at == std::u16string_view::npos)
        return {};
    return QStringLiteral("U+%1").arg(static_cast<uint>(text[at]), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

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
    constexpr int kShownPerList = 20;
    // Per file in the order read, the texts left out, then those kept changed.
    std::vector<std::u16string> files;
    for (const xmlcodec::RefusedText& t : refusals.texts())
        if (std::find(files.begin(), files.end(), t.file) == files.end())
            files.push_back(t.file);
    QString message;
    for (const std::u16string& file : files) {
        for (const bool kept : {false, true}) {
            int shown = 0;
            for (const xmlcodec::RefusedText& t : refusals.texts()) {
                if (t.file != file || t.kept != kept)
                    continue;
                if (shown == 0) {
                    if (!message.isEmpty())
                        message += QStringLiteral("\n\n");
                    message += lt(kept ? ownTxtFileTextsChanged : ownTxtFileTextsLeftOut)
                                   .arg(QString::fromStdU16String(file));
                }
                if (shown == kShownPerList)
                    message += QStringLiteral("\n…");
                if (shown++ >= kShownPerList)
                    continue;
                message += QStringLiteral("\n") + QString::fromStdString(t.place) + QStringLiteral(": ") +
                           gui::showControlCharacters(QString::fromStdU16String(t.text));
                // What left a text out, where no sign shows it: its code.
                if (!kept)
                    if (const QString why = unwritableCharacter(t.text); !why.isEmpty())
                        message += QStringLiteral(" (") + why + QLatin1Char(')');
            }
        }
    }
    return message;
}

void ShowTextRefusals(const xmlcodec::TextRefusals& refusals)
{
    const QString message = textRefusalsMessage(refusals);
    if (!message.isEmpty())
        gui::Interaction::warning(message);
}
