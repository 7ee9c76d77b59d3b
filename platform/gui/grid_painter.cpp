#include "platform/gui/grid_painter.h"

#include "platform/gui/data_grid.h"
#include "platform/gui/text_lines.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <array>

namespace gui {

GridPainter::GridPainter(const DataGrid& grid)
    : m_grid(grid)
{
}

QRect GridPainter::checkBoxRect(const QRect& cellRect, Qt::Alignment alignment)
{
    const int size = kCheckBoxSize;
    int x = cellRect.left() + (cellRect.width() - size) / 2;
    if (alignment & Qt::AlignLeft)
        x = cellRect.left() + 3;
    else if (alignment & Qt::AlignRight)
        x = cellRect.right() - 3 - size;
    int y = cellRect.top() + (cellRect.height() - size) / 2;
    if (alignment & Qt::AlignTop)
        y = cellRect.top() + 3;
    else if (alignment & Qt::AlignBottom)
        y = cellRect.bottom() - 3 - size;
    return QRect(x, y, size, size);
}

namespace {

QFont paintFont(const QFont& font, bool screenPixels)
{
    if (!screenPixels || font.pixelSize() > 0)
        return font;
    QFont sized = font;
    sized.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    return sized;
}

// The cell's text room: the padding of `content` in paintCell, a pixel of
// grid line, and a little slack for the printer's own font metrics.
constexpr int kTextPadding = 2 + 2 + 1 + 2;
constexpr int kLinePadding = 1 + 1 + 1;
// On paper a column widens to its widest text up to this many pixels; a
// longer text (a list of cuts, a long label) wraps there instead, so one cell
// cannot shrink the whole grid to an unreadable size. Numbers never come
// near it.
constexpr int kPaperTextWidth = 480;
// An entry (see entryLines) is never split: its column widens to it, up to
// this many pixels. Only a run of characters with nowhere to break that is
// wider still (a label typed without blanks, never a number) is broken
// where it meets the edge.
constexpr int kPaperEntryWidth = 2 * kPaperTextWidth;

// The printer's hinting makes texts a little wider than the screen's metrics.
int withHintingSlack(int width)
{
    return width + (width + 49) / 50;
}

// The width paper's lines are made for in a cell whose text room is
// `inner` pixels wide: a little narrower, for the same hinting.
int paperLineWidth(int inner)
{
    return std::max(1, inner - (inner + 49) / 50);
}

// Wrapping at word boundaries where every word fits the width, else
// anywhere (used on screen, where a text that does not fit is cut anyway).
int wrapFlags(const QFontMetrics& metrics, const QString& text, int width)
{
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > width)
            return Qt::TextWrapAnywhere;
    return Qt::TextWordWrap;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The entries of one line of text: each ends where a line may break, after
// '+', ';', ')' or a blank. The blank of "12 1/2" joins a number to its
// fraction and is no break.
QStringList entriesOf(const QString& line)
{
    QStringList entries;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        bool breakAfter = c == QLatin1Char('+') || c == QLatin1Char(';') || c == QLatin1Char(')');
        if (c.isSpace())
            breakAfter = !(i > 0 && i + 1 < line.size() && isDigit(line[i - 1]) && isDigit(line[i + 1]));
        if (breakAfter) {
            entries.push_back(line.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < line.size())
        entries.push_back(line.mid(start));
    return entries;
}

int entryWidth(const QFontMetrics& metrics, const QString& entry)
{
    QString shown = entry;
    while (!shown.isEmpty() && shown.back().isSpace())
        shown.chop(1);
    return metrics.horizontalAdvance(shown);
}

// The room a cell's picture takes beside its text: a picture at the left or
// right edge keeps the text off it (a header's drop-down arrow must not cover
// the title's last letter); a centred one stands behind the text.
int pictureSideRoom(const GridCellStore& store, int col, int row, Qt::Alignment* side = nullptr)
{
    const CellExtras* x = store.cell(col, row).extras();
    const CellRareExtras* r = x ? x->rare() : nullptr;
    if (!r || r->picture.isNull())
        return 0;
    const Qt::Alignment alignment = r->pictureAlignment & (Qt::AlignLeft | Qt::AlignRight);
    if (!alignment)
        return 0;
    if (side)
        *side = alignment;
    return r->picture.deviceIndependentSize().toSize().width() + 2;
}

// The line cut to the width, ending in an ellipsis, or unchanged when it
// fits. Only as much of it is measured as the cell can show: a start wider
// than the cell ends where the whole line would, and a label of 200,000
// characters then costs what a short one does at every repaint. A start of
// characters that take little room (zero-width ones) is doubled until it is
// wide enough or the whole line.
QString elidedLine(const QFontMetrics& metrics, const QString& line, int width, bool* cut)
{
    qsizetype measured = std::max<qsizetype>(64, 2 * static_cast<qsizetype>(std::max(width, 0)) + 16);
    while (measured < line.size()) {
        // Never half a surrogate pair or a letter without its marks.
        qsizetype end = measured;
        if (line.at(end - 1).isHighSurrogate())
            ++end;
        while (end < line.size() && line.at(end).category() == QChar::Mark_NonSpacing)
            ++end;
        const QString start = line.left(end);
        if (metrics.horizontalAdvance(start) > width) {
            *cut = true;
            return metrics.elidedText(start, Qt::ElideRight, width);
        }
        measured *= 2;
    }
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    *cut = true;
    return metrics.elidedText(line, Qt::ElideRight, width);
}

// Each line of the text cut to the width, ending in an ellipsis where it
// was cut; lines that fit stay whole.
QString elidedLines(const QFontMetrics& metrics, const QString& text, int width, bool* cut)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = elidedLine(metrics, line, width, cut);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int widestUnbreakable(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        for (const QString& entry : entriesOf(line))
            widest = std::max(widest, entryWidth(metrics, entry));
    return widest;
}

namespace {

// The text as the lines paper shows it in `width` pixels: a line breaks only
// between entries (after '+', ';', ')' or a blank), never inside a number,
// so "1170" cannot read as "1" and "170". An entry wider than the width gets
// a line of its own, whole; only an entry wider than kPaperEntryWidth is
// broken at the edge. Line breaks of the text stay.
QStringList entryLines(const QFontMetrics& metrics, const QString& text, int width)
{
    QStringList lines;
    for (const QString& textLine : text.split(QLatin1Char('\n'))) {
        QString line;
        auto flush = [&] {
            while (!line.isEmpty() && line.back().isSpace())
                line.chop(1);
            lines.push_back(line);
            line.clear();
        };
        const QStringList entries = entriesOf(textLine);
        if (entries.isEmpty())
            lines.push_back(QString());
        for (QString entry : entries) {
            if (!line.isEmpty() && entryWidth(metrics, line + entry) > width)
                flush();
            // A run with nowhere to break, wider than any column may grow.
            while (entryWidth(metrics, entry) > std::max(width, kPaperEntryWidth)) {
                qsizetype fits = 1;
                while (fits < entry.size() && metrics.horizontalAdvance(entry.left(fits + 1)) <= width)
                    ++fits;
                line = entry.left(fits);
                flush();
                entry = entry.mid(fits);
            }
            line += entry;
        }
        if (!entries.isEmpty())
            flush();
    }
    return lines;
}

} // namespace

QSize GridPainter::textRoom(int col, int row, int wrapWidth) const
{
    return measureText(col, row, wrapWidth, true, false);
}

int GridPainter::pictureRoom(int col, int row) const
{
    return pictureSideRoom(m_grid.store(), col, row);
}

int GridPainter::textRoomHeight(int col, int row, int wrapWidth) const
{
    return measureText(col, row, wrapWidth, false, false).height();
}

int GridPainter::textRoomWidth(int col, int row) const
{
    return measureText(col, row, 0, true, false, false).width();
}

QSize GridPainter::paperTextRoom(int col, int row, int wrapWidth) const
{
    return measureText(col, row, wrapWidth, true, true);
}

int GridPainter::paperEntryRoom(int col, int row) const
{
    const QString text = m_grid.cellText(col, row);
    if (text.isEmpty() || m_grid.store().hasButton(col, row))
        return 0;
    const QFontMetrics metrics(paintFont(m_grid.cellFont(col, row), true));
    return withHintingSlack(std::min(widestUnbreakable(metrics, text), kPaperEntryWidth)) + kTextPadding;
}

int GridPainter::paperRoomInLines(int col, int row, int lines) const
{
    const QString text = m_grid.cellText(col, row);
    if (text.isEmpty() || m_grid.store().hasButton(col, row))
        return 0;
    const QFontMetrics metrics(paintFont(m_grid.cellFont(col, row), true));
    const qsizetype wanted = std::max<qsizetype>(lines, text.count(QLatin1Char('\n')) + 1);
    auto fits = [&](int width) {
        return entryLines(metrics, text, paperLineWidth(std::max(1, width - kTextPadding))).size() <= wanted;
    };
    int low = paperEntryRoom(col, row);
    if (fits(low))
        return low;
    // The whole text on its own lines fits; between the two, the narrowest
    // width that does is found by halving.
    int high = std::max(low + 1, textRoom(col, row).width());
    while (!fits(high))
        high *= 2;
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        (fits(mid) ? high : low) = mid;
    }
    return high;
}

namespace {

// The height the lines take as drawn: every line as tall as the tallest
// font it is drawn in, its fallbacks included (a Chinese text in a Latin
// font is drawn, and so printed, in taller lines than the font's own), and
// never less than the font's own line spacing.
int linesHeight(const QFontMetrics& metrics, const QString& text)
{
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    const QRect drawn = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, text);
    return std::max(static_cast<int>(lines) * metrics.lineSpacing(), drawn.height());
}

// A text of many lines (a sheet's pieces, one a line, by the ten thousand)
// is measured once for both its height and its widest line, and the last
// few such measures are kept: fitting a row's height and then widening its
// column to the same text measure it once.
constexpr qsizetype kManyLines = 32;

QSize manyLinesMeasure(const QFontMetrics& metrics, const QFont& font, const QString& text, qsizetype lines)
{
    struct Kept {
        size_t hash = 0;
        qsizetype length = -1;
        QFont font;
        QSize measure;
    };
    thread_local std::array<Kept, 4> kept;
    thread_local size_t next = 0;
    const size_t hash = qHash(text);
    for (const Kept& k : kept)
        if (k.length == text.size() && k.hash == hash && k.font == font)
            return k.measure;
    const QSize drawn = linesBoundingSize(font, text);
    const QSize measure(drawn.width(), std::max(static_cast<int>(lines) * metrics.lineSpacing(), drawn.height()));
    kept[next] = {hash, text.size(), font, measure};
    next = (next + 1) % kept.size();
    return measure;
}

} // namespace

QSize GridPainter::measureText(int col, int row, int wrapWidth, bool withWidth, bool paper, bool withHeight) const
{
    const QString text = m_grid.cellText(col, row);
    const GridCellStore& store = m_grid.store();
    if (text.isEmpty() || store.hasButton(col, row))
        return {};
    const QFont font = paintFont(m_grid.cellFont(col, row), true);
    const QFontMetrics metrics(font);
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    const QSize many = lines >= kManyLines ? manyLinesMeasure(metrics, font, text, lines) : QSize();
    int width = 0;
    if (withWidth) {
        if (many.isValid())
            width = many.width();
        else
            for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
                width = std::max(width, metrics.horizontalAdvance(line.toString()));
        width = withHintingSlack(width) + kTextPadding;
        if (store.hasCheckBox(col, row)) {
            const Qt::Alignment alignment = store.checkAlignment(col, row);
            if (alignment & (Qt::AlignLeft | Qt::AlignRight))
                width += 3 + kCheckBoxSize + 4;
        }
        width += pictureSideRoom(store, col, row);
    }
    if (!withHeight)
        return {width, 0};
    int height = (many.isValid() ? many.height() : linesHeight(metrics, text)) + kLinePadding;
    if (wrapWidth > 0) {
        const int inner = std::max(1, wrapWidth - kTextPadding);
        if (paper) {
            const QStringList wrapped = entryLines(metrics, text, paperLineWidth(inner));
            height = std::max(height, linesHeight(metrics, wrapped.join(QLatin1Char('\n'))) + kLinePadding);
        } else {
            const QRect wrapped =
                metrics.boundingRect(QRect(0, 0, inner, 1 << 20), wrapFlags(metrics, text, inner), text);
            height = std::max(height, wrapped.height() + kLinePadding);
        }
    }
    return {width, height};
}

namespace {

// A column of texts only: no picture, check box or button needs its width.
bool plainTextColumn(const DataGrid& grid, int col)
{
    const GridCellStore& store = grid.store();
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (store.hasButton(col, row) || store.hasCheckBox(col, row))
            return false;
        const CellExtras* x = store.cell(col, row).extras();
        if (const CellRareExtras* r = x ? x->rare() : nullptr; r && !r->picture.isNull())
            return false;
    }
    return true;
}

// The narrowest a column of texts starts from on paper when its titles may
// wrap: its texts widen it from there.
constexpr int kNarrowestPaperColumn = 16;

} // namespace

PaperSizes paperSizes(const DataGrid& grid, PaperTitles titles)
{
    PaperSizes sizes;
    const bool wrap = grid.wordWrap();
    const bool titlesWrap = titles != PaperTitles::OneLine && !wrap;
    for (int col = 0; col < grid.colCount(); ++col) {
        const int shown = std::max(grid.colWidth(col), 0);
        sizes.colWidths.push_back(titlesWrap && plainTextColumn(grid, col) ? std::min(shown, kNarrowestPaperColumn)
                                                                           : shown);
    }
    for (int row = 0; row < grid.rowCount(); ++row)
        sizes.rowHeights.push_back(std::max(grid.rowHeight(row), 0));
    const GridPainter painter(grid);
    struct Cell {
        GridRect area;
        int col;
        int row;
        QSize room;
    };
    std::vector<Cell> cells;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.colCount(); ++col) {
            if (!grid.isColVisible(col))
                continue;
            const GridRect area = grid.mergedArea(col, row);
            int first = std::max(area.left, 0);
            while (first < col && !grid.isColVisible(first))
                ++first;
            if (first != col || area.top != row)
                continue; // drawn from its first shown cell
            const QSize room = painter.textRoom(col, row);
            if (!room.isEmpty())
                cells.push_back({area, col, row, room});
        }
    }
    // The shown width of a cell's area from the widths so far, and its last
    // shown column.
    auto areaWidth = [&](const Cell& c, int* last) {
        int given = 0;
        for (int col = c.col; col <= std::max(c.area.right, c.col) && col < grid.colCount(); ++col) {
            if (!grid.isColVisible(col))
                continue;
            given += sizes.colWidths[static_cast<size_t>(col)];
            *last = col;
        }
        return given;
    };
    // Widths: single columns first, then the areas merged across columns.
    // A wrapping grid keeps its widths, but like every grid it widens a
    // column to its widest entry, which is never split.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Cell& c : cells) {
            if ((c.area.right > c.col) != (pass == 1))
                continue;
            int last = c.col;
            const int given = areaWidth(c, &last);
            // The whole text where it may stand on one line; its widest
            // entry matters only where it may not.
            const int oneLine = wrap ? given : std::max(given, kPaperTextWidth);
            int wanted = wrap ? 0 : std::min(c.room.width(), oneLine);
            if (c.room.width() > oneLine)
                wanted = std::max(wanted, painter.paperEntryRoom(c.col, c.row));
            // A title that may wrap asks only for the room its lines need.
            if (titlesWrap && c.row < grid.fixedRows())
                wanted = painter.paperRoomInLines(c.col, c.row, titles == PaperTitles::TwoLines ? 2 : 1 << 16);
            if (given < wanted)
                sizes.colWidths[static_cast<size_t>(last)] += wanted - given;
        }
    }
    // Heights, once the widths are final: every line, wrapped where the
    // text is wider than its cell.
    for (const Cell& c : cells) {
        if (c.area.bottom > c.area.top)
            continue;
        int last = c.col;
        const int width = areaWidth(c, &last);
        const int height = wrap || c.room.width() > width ? painter.paperTextRoom(c.col, c.row, width).height()
                                                          : c.room.height();
        size_t r = static_cast<size_t>(c.row);
        sizes.rowHeights[r] = std::max(sizes.rowHeights[r], height);
    }
    return sizes;
}

int oneLineRowHeight(const QFont& font)
{
    return QFontMetrics(paintFont(font, true)).lineSpacing() + kLinePadding;
}

namespace {

// The height fitRowHeightToLines gives the row; 0 for the default height,
// so that the row follows it should it change later.
int linesRowHeight(const DataGrid& grid, const GridPainter& painter, int row)
{
    int height = grid.defaultRowHeight();
    for (int col = 0; col < grid.colCount(); ++col) {
        const GridRect area = grid.mergedArea(col, row);
        if (!grid.isColVisible(col) || area.bottom > area.top || area.left != col)
            continue;
        height = std::max(height, painter.textRoomHeight(col, row, grid.wordWrap() ? grid.colWidth(col) : 0));
    }
    return height == grid.defaultRowHeight() ? 0 : height;
}

} // namespace

void fitRowHeightToLines(DataGrid& grid, int row)
{
    if (row < 0 || row >= grid.rowCount())
        return;
    const GridPainter painter(grid);
    grid.setRowHeight(row, linesRowHeight(grid, painter, row));
}

void fitRowHeightsToLines(DataGrid& grid, int firstRow, int lastRow)
{
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, grid.rowCount() - 1);
    if (firstRow > lastRow)
        return;
    const GridPainter painter(grid);
    std::vector<int> heights;
    heights.reserve(static_cast<size_t>(lastRow - firstRow + 1));
    for (int row = firstRow; row <= lastRow; ++row)
        heights.push_back(linesRowHeight(grid, painter, row));
    grid.setRowHeights(firstRow, heights);
}

void GridPainter::paintCell(QPainter& painter, int col, int row, const QRect& rect, const CellPaintState& state) const
{
    const GridCellStore& store = m_grid.store();
    const bool fixed = store.isFixed(col, row);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);

    // Background: the selection colour over data cells that set no colour of
    // their own is the usual look; an own colour (such as the mark of an
    // unplaced row) stays visible under a lighter selection.
    QColor background = m_grid.cellBackground(col, row);
    if (state.selected && !fixed) {
        const QColor selection = m_grid.selectionColor();
        background = store.cell(col, row).background()
                         ? QColor::fromRgb((background.red() + selection.red()) / 2,
                                           (background.green() + selection.green()) / 2,
                                           (background.blue() + selection.blue()) / 2)
                         : selection;
    }
    painter.fillRect(rect, background);

    QRect content = rect.adjusted(2, 1, -2, -1);

    const bool button = store.hasButton(col, row);
    if (button) {
        QStyleOptionButton option;
        option.rect = rect.adjusted(1, 1, -1, -1);
        option.text = m_grid.cellText(col, row);
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        option.palette = m_grid.palette();
        option.fontMetrics = QFontMetrics(m_grid.cellFont(col, row));
        painter.setFont(paintFont(m_grid.cellFont(col, row), state.screenPixelFonts));
        m_grid.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &m_grid);
    }

    if (!button && store.hasCheckBox(col, row)) {
        const Qt::Alignment alignment = store.checkAlignment(col, row);
        const QRect box = checkBoxRect(rect, alignment);
        QStyleOptionButton option;
        option.rect = box;
        option.state = QStyle::State_Enabled | (m_grid.isChecked(col, row) ? QStyle::State_On : QStyle::State_Off);
        option.palette = m_grid.palette();
        m_grid.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &m_grid);
        if (alignment & Qt::AlignLeft)
            content.setLeft(box.right() + 4);
        else if (alignment & Qt::AlignRight)
            content.setRight(box.left() - 4);
        else
            content = QRect(); // a centred box leaves no room for text
    }

    if (!button) {
        const CellExtras* x = store.cell(col, row).extras();
        if (const CellRareExtras* r = x ? x->rare() : nullptr; r && !r->picture.isNull()) {
            const QSize size = r->picture.deviceIndependentSize().toSize();
            const QRect area = rect.adjusted(1, 1, -1, -1);
            const QRect placed = QStyle::alignedRect(Qt::LeftToRight, r->pictureAlignment, size, area);
            painter.drawPixmap(placed, r->picture);
        }
        Qt::Alignment pictureSide;
        if (const int room = pictureSideRoom(store, col, row, &pictureSide); room > 0 && content.isValid()) {
            if (pictureSide & Qt::AlignRight)
                content.setRight(std::min(content.right(), rect.right() - room));
            else
                content.setLeft(std::max(content.left(), rect.left() + room));
        }
        const QString text = m_grid.cellText(col, row);
        if (!text.isEmpty() && content.isValid()) {
            painter.setFont(paintFont(m_grid.cellFont(col, row), state.screenPixelFonts));
            painter.setPen(m_grid.cellFontColor(col, row));
            int flags = static_cast<int>(m_grid.cellAlignment(col, row));
            QString shown = text;
            if (state.wrapLongTexts) {
                // Paper: a text wider than its cell (a long one, or any in a
                // grid that wraps, see paperSizes) wraps between its entries
                // and is never cut, nor split inside a number.
                const QFontMetrics metrics(painter.font());
                bool wider = false;
                for (const QString& line : text.split(QLatin1Char('\n')))
                    wider = wider || metrics.horizontalAdvance(line) > content.width();
                if (wider)
                    shown = entryLines(metrics, text, paperLineWidth(content.width() - 2)).join(QLatin1Char('\n'));
            } else if (m_grid.wordWrap() && content.height() >= 2 * QFontMetrics(painter.font()).lineSpacing()) {
                // Wrapping only where the row has room for a second line: in a
                // one-line row a wrapped text shows two half lines.
                flags |= Qt::TextWordWrap;
            } else if (state.elideLongTexts) {
                // A text wider than its cell keeps its start and ends in an
                // ellipsis, rather than losing both ends to a centred clip;
                // each line of a text of several lines alike.
                bool cut = false;
                shown = elidedLines(QFontMetrics(painter.font()), text, content.width(), &cut);
                if (cut)
                    flags = (flags & ~static_cast<int>(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
            }
            painter.drawText(content, flags, shown);
        }
    }

    if (state.sortIndicator != 0) {
        const int h = 5;
        const int cx = rect.right() - 8;
        const int cy = rect.center().y();
        QPolygon triangle;
        if (state.sortIndicator > 0)
            triangle << QPoint(cx - h, cy + h / 2) << QPoint(cx + h, cy + h / 2) << QPoint(cx, cy - h / 2 - 1);
        else
            triangle << QPoint(cx - h, cy - h / 2) << QPoint(cx + h, cy - h / 2) << QPoint(cx, cy + h / 2 + 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_grid.sortIndicatorColor());
        painter.drawPolygon(triangle);
    }

    // Grid lines: each cell draws its right and bottom edges.
    painter.setPen(fixed ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0xC0, 0xC0));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());

    if (state.focused) {
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    painter.restore();
}

} // namespace gui
