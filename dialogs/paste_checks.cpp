#include "dialogs/paste_checks.h"

#include "languages/slot_qstring.h"
#include "platform/gui/data_grid.h"

#include <utility>

void checkPastesLikeTyping(gui::DataGrid& grid, CellTextCheck check)
{
    grid.onCheckPastedCell = [check = std::move(check)](gui::DataGrid& g, int col, int row, QString& text,
                                                        QString& refusal) {
        const QString pasted = text;
        const QString why = check(col, row, text);
        if (!why.isEmpty())
            refusal = pastedCellRefusal(g, col, row, pasted, why);
    };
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
    return where + QStringLiteral(" [") + pasted.trimmed() + QStringLiteral("]: ") + why;
}
