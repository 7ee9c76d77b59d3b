#include "dialogs/paste_checks.h"

#include "languages/own_text_paste.h"
#include "languages/slot_qstring.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"

#include <string>
#include <utility>
#include <vector>

void checkPastesLikeTyping(gui::DataGrid& grid, CellTextCheck check)
{
    grid.onCheckPastedCell = [check = std::move(check)](gui::DataGrid& g, int col, int row, QString& text,
                                                        QString& refusal) {
        const QString pasted = text;
        QString why = controlCharacterRefusal(text);
        if (why.isEmpty() && check)
            why = check(col, row, text);
        if (!why.isEmpty())
            refusal = pastedCellRefusal(g, col, row, pasted, why);
    };
    grid.onCheckTypedText = [](gui::DataGrid&, int, int, const QString& text, QString& refusal) {
        refusal = controlCharacterRefusal(text);
    };
    grid.onPasteOverflow = [](gui::DataGrid&, int lines, QString& refusal) {
        refusal = lt(ownTxtPastedLinesDoNotFit).arg(lines);
    };
}

QString grainCellRefusal(QString& text)
{
    // As the import reads a grain: -1, which the program's own tables write
    // for a grain not set, is none.
    const CellCheck check = checkCellText(text, [](std::u16string_view t) { return checkGrainCell(t, true); });
    if (check.taken() && text == QLatin1String("-1"))
        text = QStringLiteral("0");
    return cellFaultMessage(check);
}

QString boxCellRefusal(QString& text)
{
    const CellCheck check = checkCellText(text, [](std::u16string_view t) { return checkCheckBoxCell(t); });
    if (!check.taken())
        return check.fault == CellFault::ControlCharacter ? cellFaultMessage(check) : lt(txtInvalidNumber);
    if (!text.isEmpty())
        text = text.toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0"); // -1, left to the program, ticks
    return {};
}

void pasteFlagCells(gui::DataGrid& grid, int boxCol, int grainCol, const QList<QPixmap>& pictures)
{
    for (int col = 0; col < grid.colCount(); ++col) {
        gui::ClipboardForm form = gui::ClipboardForm::Text;
        if (col == boxCol)
            form = gui::ClipboardForm::Box;
        else if (col == grainCol)
            form = gui::ClipboardForm::Data;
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
    // so the message is never cut at one.
    return where + QStringLiteral(" [") + gui::showControlCharacters(pasted.trimmed()) + QStringLiteral("]: ") + why;
}
