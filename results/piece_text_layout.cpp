// The texts of one piece laid out together, so that none covers another
// and none is cut by the outline: the sizes keep their places, a line gives
// way to them, and a band name gives way to everything else, keeping to its
// own edge.

#include "results/plan_texts.h"

#include "model/fractional_text.h"
#include "model/sheet_plan_items.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace results {

namespace {

// A stretch of pixels, from inside, to outside.
struct Span {
    int from = 0;
    int to = 0;
};

// Along a text is the way it reads: x for a flat text, y for a turned one;
// across is the other way.
Span along(const PlanRect& r, bool turned)
{
    return turned ? Span{r.top, r.bottom} : Span{r.left, r.right};
}

Span across(const PlanRect& r, bool turned)
{
    return turned ? Span{r.left, r.right} : Span{r.top, r.bottom};
}

bool overlaps(const Span& a, const Span& b)
{
    return a.from < b.to && b.from < a.to;
}

// The free stretches of `room` that no blocked stretch touches.
std::vector<Span> freeStretches(const Span& room, std::vector<Span> blocked)
{
    std::sort(blocked.begin(), blocked.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::vector<Span> free;
    int at = room.from;
    for (const Span& b : blocked) {
        if (b.to <= at)
            continue;
        if (b.from >= room.to)
            break;
        if (b.from > at)
            free.push_back({at, b.from});
        at = std::max(at, b.to);
    }
    if (at < room.to)
        free.push_back({at, room.to});
    return free;
}

// The start of a stretch of `width` in one of the free ones, as near to
// `wanted` as may be; none when no free stretch is wide enough.
std::optional<int> placeAlong(const std::vector<Span>& free, int width, int wanted)
{
    std::optional<int> best;
    for (const Span& f : free) {
        if (f.to - f.from < width)
            continue;
        const int at = std::clamp(wanted, f.from, f.to - width);
        if (!best || std::abs(at - wanted) < std::abs(*best - wanted))
            best = at;
    }
    return best;
}

// The widest free stretch, the one nearest to `centre` among equals.
std::optional<Span> widest(const std::vector<Span>& free, int centre)
{
    std::optional<Span> best;
    auto distance = [centre](const Span& s) { return std::abs((s.from + s.to) / 2 - centre); };
    for (const Span& f : free) {
        const int w = f.to - f.from;
        if (!best || w > best->to - best->from || (w == best->to - best->from && distance(f) < distance(*best)))
            best = f;
    }
    return best;
}

bool lowSurrogate(char16_t ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

class Placer {
public:
    Placer(const PlanTextContext& c, const PlanRect& inside)
        : m_c(c)
        , m_inside(inside)
        , m_gap(std::max(3, c.w8))
    {
    }

    // Whether the text lies whole inside the piece and clear of the texts
    // kept: a text is never drawn cut by the outline, where a cut number
    // reads as another number.
    bool clear(const PlanText& t) const
    {
        const PlanRect box = TextBox(m_c, t);
        if (box.empty() || box.intersected(m_inside) != box)
            return false;
        return std::none_of(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.box.intersects(box); });
    }

    void keep(const PlanText& t)
    {
        const PlanRect box = TextBox(m_c, t);
        if (!box.empty())
            m_kept.push_back({box, t.turned});
    }

    // The text moved across its row (a flat one up or down, a turned one
    // sideways) just enough to lie inside the piece that way; false when
    // the piece is thinner than the text is high.
    bool fitAcross(PlanText& t) const
    {
        const Span row = rowOf(t);
        const Span room = across(m_inside, t.turned);
        if (row.to - row.from > room.to - room.from)
            return false;
        const int shift = row.from < room.from ? room.from - row.from : row.to > room.to ? room.to - row.to : 0;
        (t.turned ? t.x : t.y) += shift;
        return true;
    }

    // The free stretches of the text's row (its column when turned) inside
    // the piece, a gap away from the texts kept. Rows of the same way touch
    // as lines do; the end of a flat text beside a turned one keeps a
    // little apart too, or the two read as one.
    std::vector<Span> freeInRow(const PlanText& t) const
    {
        constexpr int kCrossingGap = 3;
        const Span row = rowOf(t);
        std::vector<Span> blocked;
        for (const Kept& k : m_kept) {
            Span a = across(k.box, t.turned);
            if (k.turned != t.turned)
                a = {a.from - kCrossingGap, a.to + kCrossingGap};
            if (overlaps(a, row)) {
                const Span b = along(k.box, t.turned);
                blocked.push_back({b.from - m_gap, b.to + m_gap});
            }
        }
        return freeStretches(along(m_inside, t.turned), blocked);
    }

    // The text moved along its row to lie whole inside the piece and clear
    // of the texts kept, as near to where it stood as may be.
    bool moveAlong(PlanText& t) const
    {
        const int width = m_c.metrics.textWidth(t.text);
        const int start = startAlong(t, width);
        const auto at = placeAlong(freeInRow(t), width, start);
        if (!at)
            return false;
        put(t, *at, width);
        return true;
    }

    // The text shortened to the widest free stretch of its row, centred on
    // where it stood as far as the stretch allows, its first `keep`
    // characters whole.
    bool shortenAlong(PlanText& t, size_t keep = 0) const
    {
        const int width = m_c.metrics.textWidth(t.text);
        const int centre = startAlong(t, width) + width / 2;
        const auto room = widest(freeInRow(t), centre);
        if (!room)
            return false;
        const std::u16string s = ShortenedText(m_c.metrics, t.text, room->to - room->from, keep);
        if (s.empty())
            return false;
        t.text = s;
        const int w = m_c.metrics.textWidth(s);
        put(t, std::clamp(centre - w / 2, room->from, room->to - w), w);
        return true;
    }

    // Whether the text's row lies wholly inside the piece.
    bool rowInside(const PlanText& t) const
    {
        const Span row = rowOf(t);
        const Span room = across(m_inside, t.turned);
        return row.from >= room.from && row.to <= room.to;
    }

    // The text put along its row with its middle at `centre`.
    void centreAlong(PlanText& t, int centre) const
    {
        const int width = m_c.metrics.textWidth(t.text);
        put(t, centre - width / 2, width);
    }

    static int middleAlong(const PlanRect& box, bool turned)
    {
        const Span s = along(box, turned);
        return (s.from + s.to) / 2;
    }

private:
    // The text's row (its column when turned): the stretch across that its
    // cell covers, which is its height whatever its length. Found without
    // measuring the text, so that a piece too thin for a line (most of a
    // sheet of many small pieces) measures none of its texts.
    Span rowOf(const PlanText& t) const
    {
        const int h = m_c.metrics.textHeight(t.text);
        return t.turned ? Span{t.x, t.x + h} : Span{t.y, t.y + h};
    }

    // Where a text of that width starts along its row: a turned one reads
    // upward and ends at its point.
    static int startAlong(const PlanText& t, int width) { return t.turned ? t.y - width : t.x; }

    static void put(PlanText& t, int start, int width)
    {
        if (t.turned)
            t.y = start + width;
        else
            t.x = start;
    }

    struct Kept {
        PlanRect box;
        bool turned;
    };

    const PlanTextContext& m_c;
    PlanRect m_inside;
    int m_gap;
    std::vector<Kept> m_kept;
};

// The band name of one side: its row beside the edge, and the next row in.
struct BandSide {
    const my_w_string* name;
    bool turned;
    int rows[2]; // the across position of the text's point in each row
};

} // namespace

std::u16string ShortenedText(const TextMetrics& metrics, const std::u16string& text, int room, size_t keep)
{
    if (metrics.textWidth(text) <= room)
        return text;
    auto cut = [&text](size_t n) {
        std::u16string s = text.substr(0, n);
        while (!s.empty() && s.back() == u' ')
            s.pop_back();
        return s.empty() ? s : s + u"\u2026";
    };
    if (keep >= text.size() || (keep > 0 && metrics.textWidth(cut(keep)) > room))
        return {};
    // Widths grow with the characters kept: the longest start that fits is
    // found by halving.
    size_t low = keep; // fits
    size_t high = text.size(); // does not fit
    while (high - low > 1) {
        const size_t mid = (low + high) / 2;
        const std::u16string s = cut(mid);
        if (!s.empty() && metrics.textWidth(s) <= room)
            low = mid;
        else
            high = mid;
    }
    // Never between the two halves of a character outside the basic plane.
    while (low > keep && low < text.size() && lowSurrogate(text[low]))
        --low;
    return low == 0 ? std::u16string() : cut(low);
}

PlanRect PlanRect::intersected(const PlanRect& o) const
{
    const PlanRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.empty() ? PlanRect{} : r;
}

PlanRect TextBox(const PlanTextContext& c, const PlanText& t)
{
    const int w = c.metrics.textWidth(t.text);
    const int h = c.metrics.textHeight(t.text);
    if (t.turned)
        return {t.x, t.y - w, t.x + h, t.y};
    return {t.x, t.y, t.x + w, t.y + h};
}

PlanRect PieceInside(const PlanView& view, const TFractionalPiece2D& p)
{
    // The outline takes the first and the last pixel of each side.
    const int xa = view.toPixelX(D(p.top_x));
    const int xb = view.toPixelX(D(p.bottom_x));
    const int ya = view.toPixelY(D(p.top_y));
    const int yb = view.toPixelY(D(p.bottom_y));
    const int left = std::min(xa, xb) + 1;
    const int top = std::min(ya, yb) + 1;
    return {left, top, std::max(left, std::max(xa, xb) - 1), std::max(top, std::max(ya, yb) - 1)};
}

PieceTextLayout LayOutPieceTexts(const PlanTextContext& c, const TFractionalPiece2D& piece,
                                 const PieceTextOptions& options, bool bandNames)
{
    PieceTextLayout out;
    const PlanRect inside = PieceInside(c.view, piece);
    Placer placer(c, inside);

    // The sizes where the rules put them, moved just inside the piece or
    // along their row clear of one another; a number is never shortened,
    // and one that cannot lie whole inside the piece is left out.
    const std::vector<PlanText> texts = PieceTexts(c, piece, options);
    bool sizesShown = false;
    for (PlanText t : texts) {
        if (t.role == PlanTextRole::Line)
            continue;
        if (!placer.fitAcross(t) || !(placer.clear(t) || placer.moveAlong(t)))
            continue;
        placer.keep(t);
        out.pieceTexts.push_back(t);
        sizesShown = true;
    }
    // Then the lines, in their order, beside the sizes and within the
    // piece: one beyond the piece or over a text kept moves along its row,
    // else is shortened, else is left out. The line of the sizes and the
    // label is shortened only in its label; where not even its sizes fit
    // with a letter of the label, the sizes stand alone.
    std::u16string sizesText; // formatted once a line has room for a row
    for (PlanText t : texts) {
        if (t.role != PlanTextRole::Line || !placer.fitAcross(t))
            continue;
        if (sizesText.empty())
            sizesText = FormatFraction(piece.length) + u"x" + FormatFraction(piece.width);
        const bool withSizes = options.showPieceSizes && t.text.size() > sizesText.size() &&
                               t.text.compare(0, sizesText.size() + 1, sizesText + u" ") == 0;
        // The sizes, a blank and one letter of the label at least.
        const size_t keep = withSizes ? sizesText.size() + 2 : 0;
        PlanText placed = t;
        bool kept = placer.clear(placed) || placer.moveAlong(placed) || placer.shortenAlong(placed, keep);
        if (!kept && withSizes) {
            placed = t;
            placed.text = sizesText;
            placed.role = PlanTextRole::Size;
            placer.centreAlong(placed, Placer::middleAlong(TextBox(c, t), t.turned));
            kept = placer.clear(placed) || placer.moveAlong(placed);
        }
        if (!kept)
            continue;
        placer.keep(placed);
        out.pieceTexts.push_back(placed);
        sizesShown = sizesShown || withSizes;
    }
    // A band name alone, or beside a label only, reads as the piece's
    // label: the names show where the piece's sizes do; with the sizes
    // switched off, beside the piece's lines, should it have any.
    const bool hasLines = (options.showPieceLabels && !piece.label.text.empty()) ||
                          (options.showCustomer && !piece.customer.text.empty()) ||
                          (options.showCustomText &&
                           options.customText.find_first_not_of(u" \t\r\n") != std::u16string::npos);
    const bool besideTheirPiece = options.showPieceSizes ? sizesShown : !hasLines || !out.pieceTexts.empty();
    if (!bandNames || !besideTheirPiece)
        return out;

    // The band names last, each beside its own edge: in the row the rules
    // give it, else in the row next to it, moved along clear of the rest,
    // else shortened, else left out.
    const int hA = c.metrics.textHeight(u"A");
    const int yTop = c.py(D(piece.top_y));
    const int yBottom = c.py(D(piece.bottom_y));
    const int xLeft = c.px(D(piece.top_x));
    const int xRight = c.px(D(piece.bottom_x));
    // The edge seen on top keeps its first row for the length, which stands
    // two pixels in: its band name goes just under it. The one seen below
    // hugs its edge. Mirrored, the top edge is the one seen below. The left
    // edge, with the turned width, is as the edge seen on top.
    auto flatRows = [&](int edgeY, bool seenOnTop) {
        return seenOnTop ? std::pair{edgeY + 2 + hA, edgeY + 2} : std::pair{edgeY - hA - 1, edgeY - 2 * hA - 1};
    };
    const auto topRows = flatRows(yTop, !c.view.mirror);
    const auto bottomRows = flatRows(yBottom, c.view.mirror);
    const cant& band = piece.edge_band;
    const BandSide sides[] = {
        {&band.top_name, false, {topRows.first, topRows.second}},
        {&band.bottom_name, false, {bottomRows.first, bottomRows.second}},
        {&band.left_name, true, {xLeft + 2 + hA, xLeft + 2}},
        {&band.right_name, true, {xRight - hA - 2, xRight - 2 * hA - 2}},
    };
    const double cx = D(piece.top_x) * 0.5 + D(piece.bottom_x) * 0.5;
    const double cy = D(piece.top_y) * 0.5 + D(piece.bottom_y) * 0.5;
    for (const BandSide& side : sides) {
        const std::u16string& name = side.name->text;
        if (name.empty())
            continue;
        const int w = c.metrics.textWidth(name);
        PlanText rows[2];
        for (int r = 0; r < 2; ++r) {
            if (side.turned)
                rows[r] = {name, side.rows[r], c.py(cy) + w / 2, true, PlanTextRole::BandName};
            else
                rows[r] = {name, c.px(cx) - w / 2, side.rows[r], false, PlanTextRole::BandName};
        }
        std::optional<PlanText> placed;
        for (PlanText t : rows)
            if (!placed && placer.rowInside(t) && placer.moveAlong(t))
                placed = t;
        for (PlanText t : rows)
            if (!placed && placer.rowInside(t) && placer.shortenAlong(t))
                placed = t;
        if (!placed)
            continue;
        placer.keep(*placed);
        out.bandNames.push_back(*placed);
    }
    return out;
}

} // namespace results
