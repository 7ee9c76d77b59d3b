#include "dialogs/paste_checks.h"

#include "languages/own_text_paste.h"
#include "languages/slot_qstring.h"
#include "output/flag_cells.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/data_grid.h"

#include <utility>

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
    text = gui::trimBlanksAndControls(text);
    if (text.isEmpty())
        return {};
    int32_t grain = 0;
    if (!readFlagCell(FlagCell::Grain, text, grain))
        return lt(ownTxtGrainValues);
    text = QString::number(flagGrain(grain));
    return {};
}

QString boxCellRefusal(QString& text)
{
    text = gui::trimBlanksAndControls(text);
    if (text.isEmpty())
        return {};
    int32_t value = 0;
    if (!readFlagCell(FlagCell::Box, text, value))
        return lt(txtInvalidNumber);
    text = flagTicks(value) ? QStringLiteral("1") : QStringLiteral("0");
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
    text = gui::trimBlanksAndControls(text);
    if (text.isEmpty())
        return {};
    for (const QString& entry : entries) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0) {
            text = entry;
            return {};
        }
    }
    return lt(ownTxtNotInList);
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
