#include "platform/gui/grid_export.h"

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/grid_painter.h"
#include "platform/locale.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

namespace gui {

namespace {

// The cell whose contents show at (shown column, row): the cell itself, or
// for the first shown cell of a merged area the area's top-left cell; null
// for the other cells of an area.
const GridCell* shownCell(const DataGrid& grid, int visibleCol, int row)
{
    const int col = grid.toAbsoluteCol(visibleCol);
    if (col < 0)
        return nullptr;
    if (!grid.isMerged(col, row))
        return &grid.cell(col, row);
    const GridRect area = grid.mergedArea(col, row);
    if (row != area.top)
        return nullptr;
    for (int c = area.left; c < col; ++c)
        if (grid.isColVisible(c))
            return nullptr;
    return &grid.cell(area.left, area.top);
}

std::u16string toU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

QString quoteField(const QString& text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

std::string joinLines(const std::vector<QStringList>& rows, QChar separator)
{
    QString out;
    for (const QStringList& fields : rows) {
        for (int i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out += separator;
            out += quoteField(fields[i], separator);
        }
        out += QLatin1String("\r\n");
    }
    return out.toStdString();
}

} // namespace

platform::SpreadsheetTable gridToTable(const DataGrid& grid)
{
    const int columns = grid.visibleColCount();
    platform::SpreadsheetTable table(grid.rowCount(), columns);
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int v = 0; v < columns; ++v) {
            const GridCell* cell = shownCell(grid, v, row);
            if (!cell)
                continue;
            if (cell->value.isNumber()) {
                table.setNumber(row, v, cell->value.toNumber().value_or(0.0));
                continue;
            }
            const QString text = cell->value.text();
            if (!text.isEmpty())
                table.setText(row, v, toU16(text));
        }
    }
    return table;
}

std::optional<double> shownPlainNumber(std::u16string_view text, char16_t decimal)
{
    // The form the program shows a number in: an optional minus, no
    // leading zero, the user's decimal separator. No sign, grouping or
    // exponent, and at most 15 significant digits (the zeros before the
    // first other digit are none), which a workbook's number holds exactly:
    // a longer run of digits is an order number, not a quantity.
    size_t i = 0;
    if (i < text.size() && text[i] == u'-') ++i;
    const size_t integerStart = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
    const size_t integerDigits = i - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == u'0')) return std::nullopt;
    if (i < text.size() && text[i] == decimal) {
        const size_t fractionStart = ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
        if (i == fractionStart) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    size_t significant = 0;
    for (size_t k = integerStart; k < text.size(); ++k) {
        if (text[k] == decimal || (significant == 0 && text[k] == u'0')) continue;
        ++significant;
    }
    if (significant > 15) return std::nullopt;
    std::string plain;
    for (char16_t c : text) plain.push_back(c == decimal ? '.' : static_cast<char>(c));
    double value = 0.0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

platform::SpreadsheetTable gridToWorkbookTable(const DataGrid& grid)
{
    platform::SpreadsheetTable table = gridToTable(grid);
    const char16_t decimal = static_cast<unsigned char>(platform::decimalSeparator());
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int v = 0; v < table.columnCount(); ++v) {
            const platform::SpreadsheetCell& cell = table.cell(row, v);
            if (cell.kind != platform::SpreadsheetCell::Kind::Text) continue;
            // A merged area is a figure when its first cell is.
            const int col = grid.toAbsoluteCol(v);
            const GridRect area = grid.mergedArea(col, row);
            if (!grid.isFigureCell(area.left, area.top))
                continue;
            if (const std::optional<double> number = shownPlainNumber(cell.text, decimal))
                table.setNumber(row, v, *number);
        }
    }
    return table;
}

bool exportGridToXlsx(const DataGrid& grid, const std::string& path, std::string* error, platform::SpreadsheetWriteNotes* notes)
{
    return platform::writeXlsx(path, gridToWorkbookTable(grid), error, notes);
}

std::string tableToDelimitedText(const platform::SpreadsheetTable& table, QChar separator)
{
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(table.rowCount()));
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < table.columnCount(); ++column) {
            const platform::SpreadsheetCell& cell = table.cell(row, column);
            if (cell.kind == platform::SpreadsheetCell::Kind::Number)
                fields << QString::fromStdString(platform::formatSpreadsheetNumber(cell.number));
            else
                fields << QString::fromUtf16(cell.text.data(), static_cast<qsizetype>(cell.text.size()));
        }
        rows.push_back(fields);
    }
    return joinLines(rows, separator);
}

std::string gridToDelimitedText(const DataGrid& grid, QChar separator)
{
    // The grid's own texts, so numbers read as the grid shows them.
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(grid.rowCount()));
    const int columns = grid.visibleColCount();
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList fields;
        for (int v = 0; v < columns; ++v) {
            const GridCell* cell = shownCell(grid, v, row);
            fields << (cell ? cell->value.text() : QString());
        }
        rows.push_back(fields);
    }
    return joinLines(rows, separator);
}

platform::WriteResult exportGridToDelimitedText(const DataGrid& grid, const std::string& path, QChar separator)
{
    return platform::writeFileAtomic(path, gridToDelimitedText(grid, separator));
}

std::string rtfEscape(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (int i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out += "\\line ";
        } else if (unit == u'\n') {
            out += "\\line ";
        } else if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit < 0x20) {
            // Other control characters have no place in a document.
        } else if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else {
            out += "\\u" + std::to_string(static_cast<int>(static_cast<int16_t>(unit))) + "?";
        }
    }
    return out;
}

namespace {

// A page in twips.
struct RtfPageSetup {
    int paperWidth = 0;
    int paperHeight = 0;
    int margin = 1134; // 2 cm on every side
    bool landscape = false;
    int fontHalfPoints = 20;
};

// The document's font, Arial of 10 points, sized so that a pixel of its
// metrics is a twip (a point is 20 twips).
constexpr int kRtfFontHalfPoints = 20;
QFont rtfMeasureFont(bool bold, bool italic)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kRtfFontHalfPoints * 10);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Column widths in twips: the grid's own (96 pixels to the inch), widened
// as on paper, since a word processor breaks a word too long for its cell
// anywhere ("Dispose" and "d"): every column holds its widest word or entry
// whole, and a text up to the paper limit on one line; a longer one wraps
// between its words.
std::vector<int> rtfColumnWidths(const DataGrid& grid)
{
    constexpr int kTwipsPerPixel = 15;
    constexpr int kPaperTextWidth = 480 * kTwipsPerPixel;
    constexpr int kCellGaps = 2 * 70; // \trgaph on each side
    const int columns = grid.visibleColCount();
    std::vector<int> widths;
    for (int v = 0; v < columns; ++v)
        widths.push_back(std::max(grid.colWidth(grid.toAbsoluteCol(v)), 1) * kTwipsPerPixel);
    QFontMetrics plain(rtfMeasureFont(false, false));
    QFontMetrics bold(rtfMeasureFont(true, false));
    struct Need {
        int first;
        int last;
        int width;
    };
    std::vector<Need> needs;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int v = 0; v < columns; ++v) {
            const GridCell* cell = shownCell(grid, v, row);
            if (!cell)
                continue;
            const QString text = cell->value.text();
            if (text.isEmpty())
                continue;
            const int col = grid.toAbsoluteCol(v);
            const GridRect area = grid.mergedArea(col, row);
            const QFont cellFont = grid.cellFont(area.left, area.top);
            const bool strong = row < grid.fixedRows() || cellFont.bold();
            const QFontMetrics metrics = cellFont.italic() ? QFontMetrics(rtfMeasureFont(strong, true))
                                                           : (strong ? bold : plain);
            int whole = 0;
            for (const QString& line : text.split(QLatin1Char('\n')))
                whole = std::max(whole, metrics.horizontalAdvance(line));
            // A little room for the word processor's own metrics.
            auto room = [&](int width) { return width + width / 20 + kCellGaps + 20; };
            int last = v;
            while (last + 1 < columns && grid.isMerged(col, row) && grid.toAbsoluteCol(last + 1) <= area.right)
                ++last;
            needs.push_back({v, last, std::max(room(widestUnbreakable(metrics, text)),
                                               std::min(room(whole), kPaperTextWidth))});
        }
    }
    // Single columns first, then the areas merged across columns.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Need& n : needs) {
            if ((n.last > n.first) != (pass == 1))
                continue;
            int given = 0;
            for (int v = n.first; v <= n.last; ++v)
                given += widths[static_cast<size_t>(v)];
            if (given < n.width)
                widths[static_cast<size_t>(n.last)] += n.width - given;
        }
    }
    return widths;
}

// The page for a table of these column widths: upright when the table fits
// its text width, turned when it does not; when it does not fit even then,
// the widths are scaled down to fit, and so is the font.
RtfPageSetup rtfPageSetup(std::vector<int>& columnWidths)
{
    // The paper the user's locale expects: US Letter where inches rule,
    // A4 elsewhere.
    const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    RtfPageSetup page;
    page.paperWidth = letter ? 12240 : 11906;
    page.paperHeight = letter ? 15840 : 16838;
    long long total = 0;
    for (int width : columnWidths)
        total += width;
    if (total > page.paperWidth - 2 * page.margin) {
        page.landscape = true;
        std::swap(page.paperWidth, page.paperHeight);
    }
    // Wider than even a landscape page: every column shrinks in proportion,
    // rounded down so the sum stays inside.
    const int textWidth = page.paperWidth - 2 * page.margin;
    if (total > textWidth) {
        for (int& width : columnWidths)
            width = std::max(1, static_cast<int>(static_cast<long long>(width) * textWidth / total));
        // Half points, never below 6 points.
        page.fontHalfPoints = std::max(12, static_cast<int>(static_cast<long long>(kRtfFontHalfPoints) * textWidth / total));
    }
    return page;
}

} // namespace

std::string gridToRtf(const DataGrid& grid)
{
    const int columns = grid.visibleColCount();
    std::vector<int> widths = rtfColumnWidths(grid);
    const RtfPageSetup page = rtfPageSetup(widths);
    std::vector<int> rightEdges;
    int x = 0;
    for (int width : widths) {
        x += width;
        rightEdges.push_back(x);
    }

    const std::string paper = "\\paperw" + std::to_string(page.paperWidth) + "\\paperh" + std::to_string(page.paperHeight);
    const std::string margins = "\\margl" + std::to_string(page.margin) + "\\margr" + std::to_string(page.margin) + "\\margt"
        + std::to_string(page.margin) + "\\margb" + std::to_string(page.margin);
    // The same page for the document and for its one section: word
    // processors differ in which of the two they read.
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}" + paper + margins;
    if (page.landscape)
        out += "\\landscape";
    out += "\\sectd";
    if (page.landscape)
        out += "\\lndscpsxn";
    out += "\\pgwsxn" + std::to_string(page.paperWidth) + "\\pghsxn" + std::to_string(page.paperHeight);
    out += "\\marglsxn" + std::to_string(page.margin) + "\\margrsxn" + std::to_string(page.margin) + "\\margtsxn"
        + std::to_string(page.margin) + "\\margbsxn" + std::to_string(page.margin);
    out += "\\f0\\fs" + std::to_string(page.fontHalfPoints) + "\n";
    for (int row = 0; row < grid.rowCount(); ++row) {
        out += "\\trowd\\trgaph70\\trleft0";
        if (row < grid.fixedRows())
            out += "\\trhdr";
        for (int v = 0; v < columns; ++v) {
            const int col = grid.toAbsoluteCol(v);
            if (grid.isMerged(col, row)) {
                const GridRect area = grid.mergedArea(col, row);
                int firstShown = area.left;
                while (firstShown < col && !grid.isColVisible(firstShown))
                    ++firstShown;
                bool wide = false;
                for (int c = firstShown + 1; c <= area.right && !wide; ++c)
                    wide = grid.isColVisible(c);
                if (col == firstShown) {
                    if (area.bottom > area.top)
                        out += row == area.top ? "\\clvmgf" : "\\clvmrg";
                    if (wide)
                        out += "\\clmgf";
                } else {
                    out += "\\clmrg";
                    if (area.bottom > area.top)
                        out += row == area.top ? "\\clvmgf" : "\\clvmrg";
                }
            }
            out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
            out += "\\cellx" + std::to_string(rightEdges[static_cast<size_t>(v)]);
        }
        out += "\n";
        for (int v = 0; v < columns; ++v) {
            const int col = grid.toAbsoluteCol(v);
            out += "\\pard\\intbl";
            const Qt::Alignment alignment = grid.cellAlignment(col, row);
            if (alignment & Qt::AlignRight)
                out += "\\qr";
            else if (alignment & Qt::AlignHCenter)
                out += "\\qc";
            const GridCell* cell = shownCell(grid, v, row);
            if (cell) {
                const QString text = cell->value.text();
                const GridRect area = grid.mergedArea(col, row);
                const QFont font = grid.cellFont(area.left, area.top);
                const bool bold = row < grid.fixedRows() || font.bold();
                // The group's brace ends the paragraph's control words; a
                // blank is needed (and eaten) only after our own.
                std::string format;
                format += bold ? "\\b" : "";
                format += font.italic() ? "\\i" : "";
                out += "{" + format + (format.empty() ? "" : " ") + rtfEscape(text) + "}";
            }
            out += "\\cell\n";
        }
        out += "\\row\n";
    }
    out += "\\pard\\par\n}\n";
    return out;
}

platform::WriteResult exportGridToRtf(const DataGrid& grid, const std::string& path)
{
    return platform::writeFileAtomic(path, gridToRtf(grid));
}

} // namespace gui
