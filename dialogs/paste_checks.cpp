#include "dialogs/paste_checks.h"

#include "languages/own_text_paste.h"
#include "languages/slot_qstring.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"

#include <string>
#include <vector>

namespace {

// What every cell of every grid refuses, before the column's own check: a
// control character inside the text. One at an edge goes with the blanks,
// as the column's check trims it.
QString insideControlRefusal(QString& text)
{
    const CellCheck check = checkCellText(text, checkTextCell);
    return check.fault == CellFault::ControlCharacter ? cellFaultMessage(check) : QString();
}

bool holdsUnseenCharacter(const QString& text)
{
    if (gui::showControlCharacters(text) != text)
        return true;
    for (QChar c : text)
        if (c.isSpace() && c != QLatin1Char(' '))
            return true;
    return false;
}

} // namespace

void checkPastesLikeTyping(gui::DataGrid& grid, CellTextCheck check)
{
    grid.onCheckPastedCell = [check](gui::DataGrid& g, int col, int row, QString& text,
                                                        QString& refusal) {
        const QString pasted = text;
        QString why = insideControlRefusal(text);
        if (why.isEmpty() && check)
            why = check(col, row, text);
        if (!why.isEmpty())
            refusal = pastedCellRefusal(g, col, row, pasted, why);
    };
    grid.onCheckTypedText = [check](gui::DataGrid& g, int col, int row, const QString& text, QString& refusal) {
        QString kept = text;
        refusal = insideControlRefusal(kept);
        // A text with a character the eye cannot tell from another (a
        // zero-width space, a no-break space) looks in its editor like one
        // that would be taken: refused, it is quoted as a paste quotes it,
        // with those characters shown, or the message would name no fault
        // the person can see.
        if (refusal.isEmpty() && check && holdsUnseenCharacter(text)) {
            QString checked = text;
            if (const QString why = check(col, row, checked); !why.isEmpty())
                refusal = pastedCellRefusal(g, col, row, text, why);
        }
    };
    grid.onPasteOverflow = [](gui::DataGrid&, int lines, QString& refusal) {
        refusal = lt(ownTxtPastedLinesDoNotFit).arg(lines);
    };
    grid.onPasteTooWide = [](gui::DataGrid&, int fields, const QStringList& hidden, QString& refusal) {
        refusal = lt(ownTxtPastedFieldsDoNotFit).arg(fields) + QLatin1Char(' ');
        // Named only where showing them makes room for every field: fewer
        // would send the person to the options for a paste refused again.
        if (hidden.size() >= fields)
            refusal += lt(ownTxtPasteHiddenColumns).arg(hidden.join(QStringLiteral(", ")));
        else
            refusal += lt(ownTxtPasteWiderThanGrid);
    };
}

void pasteCellsByKind(gui::DataGrid& grid, const std::function<CellKind(int col)>& kindAt,
                      const QList<QPixmap>& pictures)
{
    for (int col = 0; col < grid.colCount(); ++col) {
        gui::ClipboardForm form = gui::ClipboardForm::Text;
        switch (kindAt(col)) {
        case CellKind::CheckBox: form = gui::ClipboardForm::Box; break;
        case CellKind::Grain: form = gui::ClipboardForm::Data; break;
        default: break;
        }
        grid.setColClipboardForm(col, form);
    }
    grid.onPasteData = [pictures](gui::DataGrid& g, int col, int row, const QString& text) {
        showGrain(g, col, row, text.toInt(), pictures);
    };
}

void showGrain(gui::DataGrid& grid, int col, int row, int grain, const QList<QPixmap>& pictures)
{
    grid.setCellText(col, row, QString());
    if ((grain == 1 || grain == 2) && grain < pictures.size())
        grid.setCellPicture(col, row, pictures.at(grain), Qt::AlignCenter);
    else
        grid.clearCellPicture(col, row);
    grid.setCellData(col, row, (grain == 1 || grain == 2) ? grain : 0);
}

QString listEntryRefusal(const QStringList& entries, QString& text)
{
    std::vector<std::u16string> names;
    names.reserve(static_cast<size_t>(entries.size()));
    for (const QString& entry : entries)
        names.push_back(entry.toStdU16String());
    return cellFaultMessage(
        checkCellText(text, [&names](std::u16string_view t) { return checkListedNameCell(t, names); }));
}

QString pastedCellRefusal(const gui::DataGrid& grid, int col, int row, const QString& pasted, const QString& why)
{
    QString rowWord = lt(txtRow);
    if (!rowWord.isEmpty())
        rowWord[0] = rowWord[0].toUpper();
    QString where = rowWord + QStringLiteral(" # ") + QString::number(row - grid.firstDataRow() + 1);
    const QString title = grid.columnTitle(col);
    if (!title.isEmpty())
        where += QStringLiteral(", ") + title;
    // What was pasted is quoted with its control characters made visible,
    // so the message is never cut at one; only the blanks around it go, as
    // the import quotes a cell, so a control character at its edge shows.
    const QString quoted = QString::fromStdU16String(std::u16string(trimCellBlanks(pasted.toStdU16String())));
    return where + QStringLiteral(" [") + gui::showControlCharacters(quoted) + QStringLiteral("]: ") + why;
}
