#include "output/cell_refusal.h"

#include "languages/own_text.h"
#include "languages/own_text_cell_files.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_paste.h"
#include "languages/own_text_read_changes.h"
#include "languages/own_text_read_texts.h"
#include "languages/own_text_windows.h"
#include "languages/slot_qstring.h"
#include "model/xml_codec.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <QStringList>

#include <algorithm>
#include <vector>

QString unkeptCharacterCode(std::u16string_view text)
{
    size_t at = firstUnwritableCharacter(text);
    for (size_t i = 0; i < text.size() && i < at; ++i)
        if (isCellControl(text[i]) && text[i] != u'\t' && text[i] != u'\n' && text[i] != u'\r')
            at = i;
    if (at == std::u16string_view::npos)
        return {};
    return QString::fromStdString(platform::characterCode(text[at]));
}

bool settingRefused(const QString& text)
{
    const QString code = unkeptCharacterCode(text.toStdU16String());
    if (code.isEmpty())
        return false;
    gui::Interaction::error(lt(ownTxtSettingNotKept).arg(gui::showControlCharacters(text), code));
    return true;
}

QString controlCharacterRefusal(const QString& text)
{
    const std::u16string t = text.toStdU16String();
    const size_t at = firstRefusedCharacter(t);
    if (at == std::u16string::npos)
        return {};
    const QString code = QString::fromStdString(platform::characterCode(t[at]));
    if (isCellControl(t[at])) {
        // The sign shows where the character stands; its code says which it
        // is (a sign in a small font is easily misread). A C1 control shows
        // as its code already.
        const QString shown = gui::showControlCharacters(text.mid(static_cast<qsizetype>(at), 1));
        return lt(ownTxtControlCharacter).arg(shown.contains(code) ? shown : shown + QStringLiteral(" (") + code + u')');
    }
    // A character no file can hold has no sign of its own: its code says it.
    return lt(ownTxtCharacterNoFileHolds).arg(code);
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

namespace {

// One line of a list of texts read, "place: text", or "place: text → read"
// where the text was kept changed; a damaged file may hold thousands, so the
// first ones show where to look and "…" ends the list. False for a text past
// them.
// What the check changed in a text, as the end of its line says it:
// " (a tab or a line break became a space; …)", each kind that happened.
QString changesSaid(unsigned changes)
{
    namespace rc = platform::xmltext;
    QStringList said;
    if (changes & rc::kReadChangeBreak)
        said << lt(ownTxtReadChangedBreak);
    if (changes & rc::kReadChangeNotUtf8)
        said << lt(ownTxtReadChangedNotUtf8);
    if (changes & rc::kReadChangeNotUtf16)
        said << lt(ownTxtReadChangedNotUtf16);
    if (changes & rc::kReadChangeEdgeControl)
        said << lt(ownTxtReadChangedEdgeControl);
    if (changes & rc::kReadChangeMarkup)
        said << lt(ownTxtReadChangedMarkup);
    if (changes & rc::kReadChangeNumber)
        said << lt(ownTxtReadChangedNumber);
    return said.isEmpty() ? QString() : QStringLiteral(" (") + said.join(QStringLiteral("; ")) + u')';
}

bool appendListedText(QString& message, int& shown, const std::string& place, const std::u16string& text,
                      const std::u16string* read = nullptr, unsigned changes = 0)
{
    constexpr int kShownPerList = 20;
    if (shown == kShownPerList)
        message += QStringLiteral("\n…");
    if (shown++ >= kShownPerList)
        return false;
    message += QStringLiteral("\n") + QString::fromStdString(place) + QStringLiteral(": ") +
               gui::showControlCharacters(QString::fromStdU16String(text));
    if (read)
        message += QStringLiteral(" \u2192 ") + gui::showControlCharacters(QString::fromStdU16String(*read)) +
                   changesSaid(changes);
    return true;
}

QString readTextsMessage(const std::vector<xmlcodec::RefusedText>& texts, bool fromUtf16 = false)
{
    // Per file in the order read, the texts left out, then those kept changed.
    std::vector<std::u16string> files;
    for (const xmlcodec::RefusedText& t : texts)
        if (std::find(files.begin(), files.end(), t.file) == files.end())
            files.push_back(t.file);
    // The blocks of a file: left out, kept changed, not written back.
    enum class Block { LeftOut, Changed, Dropped };
    const auto blockOf = [](const xmlcodec::RefusedText& t) {
        return t.dropped ? Block::Dropped : t.kept ? Block::Changed : Block::LeftOut;
    };
    QString message;
    for (const std::u16string& file : files) {
        for (const Block block : {Block::LeftOut, Block::Changed, Block::Dropped}) {
            const bool kept = block == Block::Changed;
            int shown = 0;
            for (const xmlcodec::RefusedText& t : texts) {
                if (t.file != file || blockOf(t) != block)
                    continue;
                if (shown == 0) {
                    if (!message.isEmpty())
                        message += QStringLiteral("\n\n");
                    const QString words = block == Block::Dropped ? lt(ownTxtFileTextsDropped)
                                          : kept ? lt(fromUtf16 ? ownTxtFileTextsChangedUtf16 : ownTxtFileTextsChanged)
                                                 : lt(ownTxtFileTextsLeftOut);
                    message += words.arg(QString::fromStdU16String(file));
                }
                if (!appendListedText(message, shown, t.place, t.text, kept ? &t.read : nullptr, t.changes))
                    continue;
                // What left a text out, by its code: a sign alone does not
                // say which character stood there.
                if (block == Block::LeftOut)
                    if (const QString why = unkeptCharacterCode(t.read.empty() ? t.text : t.read); !why.isEmpty())
                        message += QStringLiteral(" (") + why + QLatin1Char(')');
            }
        }
    }
    return message;
}

} // namespace

QString textRefusalsMessage(const xmlcodec::TextRefusals& refusals)
{
    return readTextsMessage(refusals.texts());
}

QString tableTextNotesMessage(const std::u16string& file, const std::vector<platform::SpreadsheetTextNote>& notes,
                              bool fromUtf16)
{
    std::vector<xmlcodec::RefusedText> texts;
    texts.reserve(notes.size());
    for (const platform::SpreadsheetTextNote& note : notes)
        texts.push_back(
            {file, platform::spreadsheetCellName(note.cell.row, note.cell.column), note.asRead, true, false, note.kept,
             note.changes});
    return readTextsMessage(texts, fromUtf16);
}

QString tableCodePageMessage(const std::u16string& file, const std::vector<platform::SpreadsheetTextNote>& fields)
{
    if (fields.empty())
        return {};
    QString message = lt(ownTxtCsvReadAs1252).arg(QString::fromStdU16String(file));
    int shown = 0;
    for (const platform::SpreadsheetTextNote& field : fields)
        appendListedText(message, shown, platform::spreadsheetCellName(field.cell.row, field.cell.column), field.asRead);
    return message;
}

void ShowTextRefusals(const xmlcodec::TextRefusals& refusals)
{
    const QString message = textRefusalsMessage(refusals);
    if (!message.isEmpty())
        gui::Interaction::warning(message);
}
