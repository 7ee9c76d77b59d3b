// The words of the cells that name a kind of waste. A cell keeps the kinds
// it names beside its text, so the words follow a change of language at
// once, in the grid and in whatever is printed or saved from it.

#include "results/statistics_grids.h"

#include "languages/own_text_statistics.h"
#include "languages/slot_qstring.h"
#include "platform/gui/data_grid.h"

#include <memory>
#include <utility>

namespace {

// What one cell names: a kind alone, or lines each followed by their kind.
struct WasteKindWords {
    bool bare = false;
    std::vector<WasteKindLine> lines;

    QString text() const
    {
        if (bare) return lines.empty() ? QString() : WasteKindName(lines.front().kind);
        return WasteKindLinesText(lines);
    }
};

void writeWords(gui::DataGrid& grid, int col, int row, std::shared_ptr<WasteKindWords> words)
{
    grid.setCellText(col, row, words->text());
    grid.setCellObject(col, row, std::move(words));
}

} // namespace

QString WasteKindName(WasteKind kind)
{
    switch (kind) {
    case WasteKind::reused: return lt(txtReusedWaste);
    case WasteKind::disposed: return lt(txtDisposedWastes);
    case WasteKind::trim: return lt(txtTrim);
    case WasteKind::kerfs: return lt(ownTxtKerfs);
    }
    return {};
}

QString WasteKindLinesText(const std::vector<WasteKindLine>& lines)
{
    QString text;
    for (const WasteKindLine& line : lines) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += line.before + QStringLiteral(" (") + WasteKindName(line.kind) + QLatin1Char(')');
    }
    return text;
}

void WriteWasteKindCell(gui::DataGrid& grid, int col, int row, WasteKind kind)
{
    auto words = std::make_shared<WasteKindWords>();
    words->bare = true;
    words->lines.push_back({QString(), kind});
    writeWords(grid, col, row, std::move(words));
}

void WriteWasteKindLines(gui::DataGrid& grid, int col, int row, std::vector<WasteKindLine> lines)
{
    if (lines.empty()) {
        // A sheet without wastes: an empty cell that names nothing.
        grid.setCellText(col, row, QString());
        grid.clearCellObject(col, row);
        return;
    }
    auto words = std::make_shared<WasteKindWords>();
    words->lines = std::move(lines);
    writeWords(grid, col, row, std::move(words));
}

void WriteWasteKindWords(gui::DataGrid& grid, int maxColumnWidth)
{
    bool named = false;
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.colCount(); ++col) {
            if (const WasteKindWords* words = grid.cellObject<WasteKindWords>(col, row)) {
                grid.setCellText(col, row, words->text());
                named = true;
            }
        }
    }
    // A grid without such cells keeps the widths it has.
    if (named) grid.widenColumnsToTexts(maxColumnWidth);
}
