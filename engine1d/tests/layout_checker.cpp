// Checks a linear cutting result against the cutting rules: every piece cut at
// most once and reported where it lies, every bar a distinct valid stock bar,
// pieces and saw cuts within the bar (slanted ends recomputed from their
// angles), the reported wastes and totals, the piece limit per bar, and pieces
// that no bar can hold left uncut.

#include "layout_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The two tolerances under which the engine treats an end as square: the
// single-bar optimiser's and the portfolio's. A recomputed figure may lie
// anywhere between the two readings.
constexpr double kSquareToleranceFine = 0.000001;
constexpr double kSquareToleranceCoarse = 0.00001;

// An absolute floor plus one part per billion of the bar, so a 12,000 bar allows about 0.000013 of
// rounding.
double lengthTolerance(double barLength)
{
    return 1e-6 + 1e-9 * std::fabs(barLength);
}

// Fixed six decimals keep reported figures comparable from one failure message to the next.
std::string fmt(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    return buffer;
}

int32_t nonNegative(int32_t v)
{
    return v < 0 ? 0 : v;
}

// The settings as the engine keeps them after its setters.
struct Settings {
    int32_t kerf;
    int32_t width;
    int32_t maxPieces;
    int32_t scrap;
    int32_t remnant;
};

// Negative kerf and limits count as 0, and a profile width below 1 as 0, which removes every
// nesting allowance; a piece limit of 0 means no limit, since checkBar tests it only when
// positive.
Settings effectiveSettings(const LinearInput& input)
{
    return Settings{nonNegative(input.kerf), input.profileWidth < 1 ? 0 : input.profileWidth,
                    nonNegative(input.maxPiecesPerBar), nonNegative(input.maxGarbageWaste),
                    nonNegative(input.minReusedWaste)};
}

// The interval is open with a small margin; ExpandLinearPieces squares both ends of a kind when
// either angle falls outside it.
bool angleInRange(double a)
{
    return a > 0.000001 && a < 179.999999;
}

// Maps an angle and its supplement to the same slant between 0 and 90: 135 and 45 both give 45, 90
// stays 90.
double fold(double a)
{
    return a <= 90.0 ? a : 180.0 - a;
}

// The end that leads and the end that trails once a piece is turned.
struct Ends {
    double lead;
    double trail;
};

// The turns apply in a fixed order, first about x, then y, then z, each working on the ends the
// previous one left.
Ends turnedEnds(const LinearPieceRecord& p, const LinearBarPiece& laid)
{
    double a = p.angle1;
    double b = p.angle2;
    // Turning about x mirrors both ends: 45/90 becomes 135/90.
    if (laid.turnOx) {
        a = 180.0 - a;
        b = 180.0 - b;
    }
    // Turning about y reverses the piece and mirrors it: ends 90/45 become 135/90.
    if (laid.turnOy) {
        const double na = 180.0 - b;
        const double nb = 180.0 - a;
        a = na;
        b = nb;
    }
    // Turning about z only swaps which end leads.
    if (laid.turnOz)
        std::swap(a, b);
    return Ends{a, b};
}

// The saw cut between two neighbours runs at the trailing end's slant, so it
// is wider along the bar than the blade; the slanted ends overlap along the bar
// by the profile width over the tangent of the less slanted of the two.
struct Joint {
    double kerfAlong = 0.0;
    double allowance = 0.0;
};

Joint joint(double prevTrail, double nextLead, const Settings& s, double squareTolerance)
{
    const double e = fold(prevTrail);
    Joint j;
    // kerf / cos(90 - e) equals kerf / sin(e): a 4 blade behind a 45 degree end takes 4 / 0.7071 ≈
    // 5.657 along the bar, and a square end takes exactly the kerf.
    j.kerfAlong = s.kerf == 0 ? 0.0 : s.kerf / std::cos((90.0 - e) * kPi / 180.0);
    // The larger folded angle is the less slanted end and limits how far the two can overlap:
    // width 30 with ends of 45 and 60 gives 30 / tan 60 ≈ 17.32.
    const double m = std::max(e, fold(nextLead));
    // An end within the tolerance of square gets no allowance at all, so the tolerance passed in
    // changes the result only for ends lying between the two readings.
    if (std::fabs(m - 90.0) > squareTolerance)
        j.allowance = s.width / std::tan(m * kPi / 180.0);
    return j;
}

// Pieces and cuts along the bar, with the closing cut behind the last piece
// left out: it may run off the bar's end.
double usedLength(const std::vector<LinearPieceRecord>& parts, const std::vector<LinearBarPiece>& pieces,
                  const Settings& s, double squareTolerance)
{
    // Part indexes must be valid: callers filter them out beforehand or do not measure the bar at
    // all. Three square 300s with kerf 4 give 900 + 4 + 4 = 908.
    double used = 0.0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const LinearPieceRecord& p = parts[static_cast<size_t>(pieces[i].part)];
        used += p.length;
        // The first piece has no cut in front of it; every later one adds the cut it shares with
        // the piece before and subtracts their overlap.
        if (i == 0)
            continue;
        const LinearPieceRecord& q = parts[static_cast<size_t>(pieces[i - 1].part)];
        const Joint j = joint(turnedEnds(q, pieces[i - 1]).trail, turnedEnds(p, pieces[i]).lead, s, squareTolerance);
        used += j.kerfAlong - j.allowance;
    }
    return used;
}

// A slanted piece cut in a square block: the block holds the piece and its
// sharpest cut measured along the bar, rounded up to whole units (a remainder
// within the engine's tolerance is dropped), less the plain cut that separates
// the block from the next.
double squareBlockLength(const LinearPieceRecord& p, int32_t kerf)
{
    // Example: a 300 piece with ends 90/45 and kerf 4 has a sharpest slant of 45, a cut of 5.657
    // rounded up to 6, and a block of 300 + 6 - 4 = 302; a square piece's block is its own length,
    // since its cut is exactly 4.
    const double sharpest = std::min(fold(p.angle1), fold(p.angle2));
    double along = 0.0;
    if (kerf != 0) {
        along = kerf / std::cos((90.0 - sharpest) * kPi / 180.0);
        // trunc keeps the whole units, and any remainder above the coarse tolerance rounds up to
        // the next unit.
        const double whole = std::trunc(along);
        along = along - whole > kSquareToleranceCoarse ? whole + 1 : whole;
    }
    return p.length + along - kerf;
}

// Angles appear only for a piece with a slanted end, so square pieces read as plain lengths.
std::string describePiece(const std::vector<LinearPieceRecord>& parts, int32_t part)
{
    const LinearPieceRecord& p = parts[static_cast<size_t>(part)];
    std::string text = "piece " + std::to_string(part) + " (length " + std::to_string(p.length);
    if (p.angle1 != 90.0 || p.angle2 != 90.0)
        text += ", ends " + fmt(p.angle1) + "/" + fmt(p.angle2);
    return text + ")";
}

// The length is added only for an index inside the table, so a bar with a bad stock index can
// still be named.
std::string describeBar(const std::vector<LinearStockRecord>& stock, size_t position, int32_t stockIndex)
{
    std::string text = "bar " + std::to_string(position) + " (stock " + std::to_string(stockIndex);
    if (stockIndex >= 0 && stockIndex < static_cast<int32_t>(stock.size()))
        text += ", length " + std::to_string(stock[static_cast<size_t>(stockIndex)].length);
    return text + ")";
}

// Each entry reads part:length, then <angle1/angle2> for slanted pieces and {xyz} for the turns
// set, e.g. [0:300<90.000000/45.000000>{y}, ?7].
std::string pieceList(const std::vector<LinearPieceRecord>& parts, const std::vector<LinearBarPiece>& pieces)
{
    std::string text = "[";
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i)
            text += ", ";
        const int32_t part = pieces[i].part;
        // An index outside the demand is shown as ?index and never used to look up a record.
        if (part < 0 || part >= static_cast<int32_t>(parts.size())) {
            text += '?';
            text += std::to_string(part);
            continue;
        }
        const LinearPieceRecord& p = parts[static_cast<size_t>(part)];
        text += std::to_string(part) + ":" + std::to_string(p.length);
        if (p.angle1 != 90.0 || p.angle2 != 90.0) {
            text += '<';
            text += fmt(p.angle1);
            text += '/';
            text += fmt(p.angle2);
            text += '>';
        }
        if (pieces[i].turnOx || pieces[i].turnOy || pieces[i].turnOz) {
            text += "{";
            if (pieces[i].turnOx)
                text += "x";
            if (pieces[i].turnOy)
                text += "y";
            if (pieces[i].turnOz)
                text += "z";
            text += "}";
        }
    }
    return text + "]";
}

// Turn flags are compared as integers, so a value such as 2 is reported even though it would test
// true.
bool flagValid(int32_t f)
{
    return f == 0 || f == 1;
}

// Collects every rule a result breaks as a readable message instead of stopping at the first one;
// expanded piece and stock records are indexed just as the result indexes them.
class Checker {
public:
    // The input is expanded to one record per piece and per stock bar once, and every later check
    // indexes those records.
    Checker(const LinearInput& input, const LinearResult& result, const LinearCheckOptions& options)
        : m_input(input), m_result(result), m_options(options), m_settings(effectiveSettings(input)),
          m_parts(ExpandLinearPieces(input)), m_stock(ExpandLinearStock(input))
    {
    }

    // The order matters: checkBar fills m_cutOn, m_cutAt and m_stockBar, which checkPlacements and
    // checkUncut read, so the per-bar pass must run first and each table is reset to -1 before it.
    std::vector<std::string> run()
    {
        checkTables();
        m_cutOn.assign(m_parts.size(), -1);
        m_cutAt.assign(m_parts.size(), -1);
        m_stockBar.assign(m_stock.size(), -1);
        for (size_t b = 0; b < m_result.bars.size(); ++b)
            checkBar(b);
        checkStockKinds();
        checkTotals();
        checkPlacements();
        checkUncut();
        // The messages are moved out; an empty list means no rule was broken.
        return std::move(m_violations);
    }

private:
    // Only references are kept, so the input, result and options must outlive the checker;
    // CheckLinearLayout uses it as a temporary within one call.
    const LinearInput& m_input;
    const LinearResult& m_result;
    const LinearCheckOptions& m_options;
    Settings m_settings;
    std::vector<LinearPieceRecord> m_parts;
    std::vector<LinearStockRecord> m_stock;
    std::vector<int32_t> m_cutOn; // per piece: the bar it lies on, or -1
    std::vector<int32_t> m_cutAt; // per piece: its position on that bar
    std::vector<int32_t> m_stockBar; // per stock record: the first bar cut from it
    std::vector<std::string> m_violations;

    void report(std::string text) { m_violations.push_back(std::move(text)); }

    bool validPart(int32_t part) const { return part >= 0 && part < static_cast<int32_t>(m_parts.size()); }
    bool validStock(int32_t stock) const { return stock >= 0 && stock < static_cast<int32_t>(m_stock.size()); }

    // The tables survive a run unchanged, with the angles as the setters store them.
    void checkTables()
    {
        // Without tables read back from the engine there is nothing to compare;
        // CompleteLinearResult sets this flag.
        if (!m_result.tablesRead)
            return;
        if (m_result.demand.size() != m_parts.size()) {
            report("the engine holds " + std::to_string(m_result.demand.size()) + " demand records, the input gives " +
                   std::to_string(m_parts.size()));
        } else {
            for (size_t i = 0; i < m_parts.size(); ++i) {
                const LinearPieceRecord& want = m_parts[i];
                const LinearTablePiece& got = m_result.demand[i];
                if (want.length <= 0)
                    continue; // refused by the setter: nothing of it is kept
                // Lengths and data must match exactly, and angles within 1e-9, since the records
                // hold the angles after squaring out-of-range ends.
                if (got.length != want.length || std::fabs(got.angle1 - want.angle1) > 1e-9 ||
                    std::fabs(got.angle2 - want.angle2) > 1e-9 || got.data != want.data) {
                    report("demand record " + std::to_string(i) + " reads length " + std::to_string(got.length) +
                           ", ends " + fmt(got.angle1) + "/" + fmt(got.angle2) + ", data " + std::to_string(got.data) +
                           "; handed length " + std::to_string(want.length) + ", ends " + fmt(want.angle1) + "/" +
                           fmt(want.angle2) + ", data " + std::to_string(want.data));
                }
            }
        }
        if (m_result.stock.size() != m_stock.size()) {
            report("the engine holds " + std::to_string(m_result.stock.size()) + " stock records, the input gives " +
                   std::to_string(m_stock.size()));
        } else {
            for (size_t i = 0; i < m_stock.size(); ++i) {
                const LinearStockRecord& want = m_stock[i];
                const LinearTableStock& got = m_result.stock[i];
                // Stock records of no usable length are skipped, as with demand records.
                if (want.length <= 0)
                    continue;
                if (got.length != want.length || std::fabs(got.price - want.price) > 1e-9 || got.group != want.group ||
                    got.data != want.data) {
                    report("stock record " + std::to_string(i) + " reads length " + std::to_string(got.length) +
                           ", price " + fmt(got.price) + ", group " + std::to_string(got.group) + ", data " +
                           std::to_string(got.data) + "; handed length " + std::to_string(want.length) + ", price " +
                           fmt(want.price) + ", group " + std::to_string(want.group) + ", data " +
                           std::to_string(want.data));
                }
            }
        }
    }

    // Every bar's own fields are checked first; its geometry is measured only when its stock and
    // all its pieces resolve to usable records.
    void checkBar(size_t b)
    {
        const LinearBar& bar = m_result.bars[b];
        const std::string name = describeBar(m_stock, b, bar.stock);
        const bool stockOk = validStock(bar.stock);
        if (!stockOk) {
            report(name + ": stock index outside the stock table of " + std::to_string(m_stock.size()) + " bars");
        } else {
            const LinearStockRecord& s = m_stock[static_cast<size_t>(bar.stock)];
            if (bar.stockData != s.data)
                report(name + ": reports stock data " + std::to_string(bar.stockData) + ", the bar was handed " +
                       std::to_string(s.data));
            // The first bar cut from a stock record claims it; any later bar from the same record
            // is reported against that first one.
            int32_t& first = m_stockBar[static_cast<size_t>(bar.stock)];
            if (first >= 0)
                report(name + ": cut from the same stock bar as bar " + std::to_string(first));
            else
                first = static_cast<int32_t>(b);
        }

        // Each other getter's stock report must agree with the bar's own index.
        for (int32_t other : bar.stockReports)
            if (other != bar.stock)
                report(name + ": another bar getter reports stock " + std::to_string(other));
        if (bar.pieceCount != static_cast<int32_t>(bar.pieces.size()))
            report(name + ": reports " + std::to_string(bar.pieceCount) + " pieces but lists " +
                   std::to_string(bar.pieces.size()));
        if (bar.pieces.empty())
            report(name + ": holds no piece");
        // The limit applies only when positive; a limit of 3 reports a bar with 4 pieces.
        if (m_settings.maxPieces > 0 && static_cast<int32_t>(bar.pieces.size()) > m_settings.maxPieces)
            report(name + ": holds " + std::to_string(bar.pieces.size()) + " pieces, more than the limit of " +
                   std::to_string(m_settings.maxPieces) + " per bar");

        bool piecesOk = true;
        for (size_t i = 0; i < bar.pieces.size(); ++i) {
            const LinearBarPiece& laid = bar.pieces[i];
            const std::string where = name + " position " + std::to_string(i);
            if (!flagValid(laid.turnOx) || !flagValid(laid.turnOy) || !flagValid(laid.turnOz))
                report(where + ": turn flags " + std::to_string(laid.turnOx) + "/" + std::to_string(laid.turnOy) + "/" +
                       std::to_string(laid.turnOz) + " are not 0 or 1");
            if (laid.stock != bar.stock)
                report(where + ": the piece reports stock " + std::to_string(laid.stock) + ", the bar stock " +
                       std::to_string(bar.stock));
            if (laid.stockData != bar.stockData)
                report(where + ": the piece reports stock data " + std::to_string(laid.stockData) +
                       ", the bar stock data " + std::to_string(bar.stockData));
            // A piece with an index outside the demand cannot be measured, so it also blocks the
            // geometry check of its bar.
            if (!validPart(laid.part)) {
                report(where + ": part index " + std::to_string(laid.part) + " outside the demand of " +
                       std::to_string(m_parts.size()) + " pieces");
                piecesOk = false;
                continue;
            }
            const LinearPieceRecord& p = m_parts[static_cast<size_t>(laid.part)];
            if (laid.partData != p.data)
                report(where + ": " + describePiece(m_parts, laid.part) + " reports data " +
                       std::to_string(laid.partData) + ", it was handed " + std::to_string(p.data));
            // A zero or negative length marks a record the setter refused; cutting it is reported
            // and the bar's geometry is not measured.
            if (p.length <= 0) {
                report(where + ": " + describePiece(m_parts, laid.part) + " has no length and must stay uncut");
                piecesOk = false;
            }
            // A piece cut twice keeps its first bar and position, and the duplicate is reported
            // against them.
            int32_t& on = m_cutOn[static_cast<size_t>(laid.part)];
            if (on >= 0) {
                report(describePiece(m_parts, laid.part) + " is cut twice: bar " + std::to_string(on) + " position " +
                       std::to_string(m_cutAt[static_cast<size_t>(laid.part)]) + " and bar " + std::to_string(b) +
                       " position " + std::to_string(i));
            } else {
                on = static_cast<int32_t>(b);
                m_cutAt[static_cast<size_t>(laid.part)] = static_cast<int32_t>(i);
            }
        }
        // usedLength and squareBlockLength index the tables without checks, so a bar is measured
        // only when every index held.
        if (!stockOk || !piecesOk || bar.pieces.empty())
            return;
        checkGeometry(b, name);
    }

    // A bar is sound when one of the two ways of laying slanted pieces
    // accounts for it: nested ends with cuts measured along the bar, or every
    // piece in a square block that holds its sharpest cut (the figures a bar
    // keeps when it was planned on such blocks and not laid out again).
    void checkGeometry(size_t b, const std::string& name)
    {
        // Example: a 1000 bar with three square 300s and kerf 4 uses 908 and leaves 1000 - 908 - 4
        // = 88, the same under both readings and in square blocks.
        const LinearBar& bar = m_result.bars[b];
        const int32_t length = m_stock[static_cast<size_t>(bar.stock)].length;
        const double tol = lengthTolerance(length);
        const double k = m_settings.kerf;
        // The finer square tolerance credits more nesting, so it gives the
        // smaller of the two readings.
        const double usedLow = usedLength(m_parts, bar.pieces, m_settings, kSquareToleranceFine);
        const double usedHigh = usedLength(m_parts, bar.pieces, m_settings, kSquareToleranceCoarse);
        const double lo = std::min(usedLow, usedHigh);
        const double hi = std::max(usedLow, usedHigh);
        // The leftover subtracts the closing cut as well and is held at 0, so a bar whose last cut
        // runs off the end reads as no waste.
        const double leftoverLow = std::max(0.0, length - hi - k);
        const double leftoverHigh = std::max(0.0, length - lo - k);
        // Fitting compares the smaller reading without the closing cut, which may run off the
        // bar's end.
        const bool nestedFits = lo <= length + tol;
        // The reported waste may lie anywhere between the leftovers of the two readings, each
        // widened by the tolerance.
        const bool nestedMatches = bar.waste >= leftoverLow - tol && bar.waste <= leftoverHigh + tol;

        // Square blocks sit end to end with one plain kerf between neighbours: three 302 blocks
        // with kerf 4 take 906 + 8 = 914 and leave 82 on a 1000 bar.
        double blocks = (static_cast<double>(bar.pieces.size()) - 1) * k;
        for (const LinearBarPiece& laid : bar.pieces)
            blocks += squareBlockLength(m_parts[static_cast<size_t>(laid.part)], m_settings.kerf);
        const double blockLeftover = std::max(0.0, length - blocks - k);
        const bool blocksFit = blocks <= length + tol;
        const bool blocksMatch = std::fabs(bar.waste - blockLeftover) <= tol;

        const std::string pieces = pieceList(m_parts, bar.pieces);
        // Nesting is tried first, and only a bar accepted that way has its joints checked; a bar
        // accepted as square blocks has no nested ends to check.
        if (nestedFits && nestedMatches) {
            checkJoints(b, name, pieces);
        } else if (!(blocksFit && blocksMatch)) {
            // When neither way fits, the bar is reported as too full using the smaller of the two
            // figures, and its leftover limits are not checked.
            if (!nestedFits && !blocksFit) {
                report(name + ": pieces and saw cuts take " + fmt(std::min(lo, blocks)) + ", more than the bar's " +
                       std::to_string(length) + " " + pieces);
                return;
            }
            // Otherwise the waste fits neither reading; the nested leftover is reported, and the
            // block leftover beside it when it differs.
            std::string text = name + ": reports waste " + fmt(bar.waste) + ", its layout leaves " + fmt(leftoverHigh);
            if (std::fabs(blockLeftover - leftoverHigh) > tol)
                text += " (" + fmt(blockLeftover) + " in square blocks)";
            report(text + " " + pieces);
        }
        // Checked only when the options ask for it and at least one limit is set: with scrap 50
        // and remnant 300, a waste of 120 is reported, while 40 or 350 is not.
        if (m_options.leftoverLimits && (m_settings.scrap != 0 || m_settings.remnant != 0) &&
            bar.waste > m_settings.scrap + tol && bar.waste < m_settings.remnant - tol) {
            report(name + ": leftover " + fmt(bar.waste) + " lies between the scrap limit " +
                   std::to_string(m_settings.scrap) + " and the remnant limit " + std::to_string(m_settings.remnant));
        }
    }

    // Slanted ends nest only across a shared cut: the trailing end of one
    // piece and the leading end of the next must lean the same way along the
    // bar, i.e. lie on opposite sides of square as each piece sees them. And
    // no nesting may swallow a whole piece.
    void checkJoints(size_t b, const std::string& name, const std::string& pieces)
    {
        // Joints are checked between each piece and the one before it, with the turns applied to
        // both.
        const LinearBar& bar = m_result.bars[b];
        for (size_t i = 1; i < bar.pieces.size(); ++i) {
            const LinearPieceRecord& part = m_parts[static_cast<size_t>(bar.pieces[i].part)];
            const Ends prev = turnedEnds(m_parts[static_cast<size_t>(bar.pieces[i - 1].part)], bar.pieces[i - 1]);
            const Ends next = turnedEnds(part, bar.pieces[i]);
            const Joint j = joint(prev.trail, next.lead, m_settings, kSquareToleranceCoarse);
            // The coarse reading gives the smaller allowance; if even that swallows the piece,
            // e.g. a 20 piece with a 4 cut and an allowance of 30 gives 20 + 4 - 30 = -6, the
            // layout is impossible.
            if (part.length + j.kerfAlong - j.allowance <= 0.0)
                report(name + ": position " + std::to_string(i) + " nests " + fmt(j.allowance) +
                       " into its neighbour, more than the piece and its cut take " + pieces);
            // With the fine tolerance more ends count as slanted, so the direction check is
            // skipped only where the joint is square under the fine tolerance as well.
            if (joint(prev.trail, next.lead, m_settings, kSquareToleranceFine).allowance <= 0.0)
                continue;
            // A trailing 45 meeting a leading 135 can share a cut; 45 meeting 45, or 135 meeting
            // 135, cannot, yet both would have been given an allowance.
            const bool sameSide = (prev.trail < 90.0 && next.lead < 90.0) || (prev.trail > 90.0 && next.lead > 90.0);
            if (sameSide)
                report(name + ": positions " + std::to_string(i - 1) + " and " + std::to_string(i) +
                       " meet with ends " + fmt(prev.trail) + " and " + fmt(next.lead) +
                       ", which cannot share a cut, yet their slants are nested " + pieces);
        }
    }

    // Bars are counted per input kind through each record's kind, so the totals compare against
    // the counts the kinds were given.
    void checkStockKinds()
    {
        // Indexed by input kind rather than by record, so kinds with no records still have a zero
        // entry.
        std::vector<int32_t> used(m_input.stock.size(), 0);
        for (const LinearBar& bar : m_result.bars)
            if (validStock(bar.stock))
                ++used[static_cast<size_t>(m_stock[static_cast<size_t>(bar.stock)].kind)];
        for (size_t k = 0; k < used.size(); ++k) {
            // A negative count offers no bars, matching ExpandLinearStock, which creates no
            // records for it.
            const int32_t have = std::max(0, m_input.stock[k].count);
            if (used[k] > have)
                report("stock kind " + std::to_string(k) + " (length " + std::to_string(m_input.stock[k].length) +
                       ") has " + std::to_string(have) + " bars, " + std::to_string(used[k]) + " are cut from it");
        }
    }

    // The piece count must match exactly; the waste total may differ by the sum of the bars'
    // length tolerances plus 1e-6.
    void checkTotals()
    {
        int32_t pieces = 0;
        double waste = 0.0;
        double tol = 0.0;
        for (const LinearBar& bar : m_result.bars) {
            pieces += static_cast<int32_t>(bar.pieces.size());
            waste += bar.waste;
            // A bar with a bad stock index adds only the absolute part of the tolerance, as for a
            // zero-length bar.
            tol += lengthTolerance(validStock(bar.stock) ? m_stock[static_cast<size_t>(bar.stock)].length : 0);
        }
        // The count includes duplicate and out-of-range entries, since it adds up list sizes.
        if (m_result.cutPieces != pieces)
            report("the cut-piece count is " + std::to_string(m_result.cutPieces) + ", the bars hold " +
                   std::to_string(pieces));
        if (std::fabs(m_result.totalWaste - waste) > tol + 1e-6)
            report("the total waste is " + fmt(m_result.totalWaste) + ", the bars' wastes add up to " + fmt(waste));
    }

    // Each piece's placement must repeat where checkBar found it first, or report -1 for bar,
    // stock and stock data when it is on no bar.
    void checkPlacements()
    {
        // A list of the wrong size cannot be matched piece by piece, so the placement checks stop
        // after this one report.
        if (m_result.placements.size() != m_parts.size()) {
            report("placements are reported for " + std::to_string(m_result.placements.size()) + " pieces, the demand has " +
                   std::to_string(m_parts.size()));
            return;
        }
        for (size_t p = 0; p < m_parts.size(); ++p) {
            const LinearPlacement& got = m_result.placements[p];
            const std::string name = describePiece(m_parts, static_cast<int32_t>(p));
            if (got.partData != m_parts[p].data)
                report(name + ": its placement reports data " + std::to_string(got.partData) + ", it was handed " +
                       std::to_string(m_parts[p].data));
            // m_cutOn keeps the first bar a piece was found on, the same one CompleteLinearResult
            // records.
            const int32_t on = m_cutOn[p];
            if (on < 0) {
                if (got.bar != -1 || got.stock != -1 || got.stockData != -1)
                    report(name + " is on no bar, but its placement reports bar " + std::to_string(got.bar) +
                           ", stock " + std::to_string(got.stock) + ", stock data " + std::to_string(got.stockData));
                continue;
            }
            const LinearBar& bar = m_result.bars[static_cast<size_t>(on)];
            if (got.bar != on || got.stock != bar.stock || got.stockData != bar.stockData)
                report(name + " lies on bar " + std::to_string(on) + " (stock " + std::to_string(bar.stock) +
                       "), but its placement reports bar " + std::to_string(got.bar) + ", stock " +
                       std::to_string(got.stock) + ", stock data " + std::to_string(got.stockData));
        }
    }

    // A piece longer than every stock record must never be cut; an empty stock table gives 0 as
    // the longest length, so every cut piece is then reported.
    void checkUncut()
    {
        int32_t longest = 0;
        for (const LinearStockRecord& s : m_stock)
            longest = std::max(longest, s.length);
        for (size_t p = 0; p < m_parts.size(); ++p) {
            const int32_t on = m_cutOn[p];
            if (on >= 0 && m_parts[p].length > longest)
                report(describePiece(m_parts, static_cast<int32_t>(p)) + " is longer than every stock bar (longest " +
                       std::to_string(longest) + ") but is cut on bar " + std::to_string(on));
        }
        // Uncut pieces are reported only when the options require a complete result and neither
        // offcut limit is set.
        if (!m_options.requireComplete || m_settings.scrap != 0 || m_settings.remnant != 0)
            return;
        for (size_t p = 0; p < m_parts.size(); ++p) {
            if (m_cutOn[p] >= 0 || m_parts[p].length <= 0)
                continue;
            for (size_t s = 0; s < m_stock.size(); ++s) {
                // A piece is reported when some stock record with no bar cut from it is at least
                // as long; the kerf is not considered, and each piece is reported once through the
                // break.
                if (m_stockBar[s] < 0 && m_stock[s].length >= m_parts[p].length) {
                    report(describePiece(m_parts, static_cast<int32_t>(p)) + " is not cut although stock bar " +
                           std::to_string(s) + " (length " + std::to_string(m_stock[s].length) + ") stays unused");
                    break;
                }
            }
        }
    }
};

} // namespace

// Stands in for a demand record's data when none was handed, so each record still gets distinct
// nonzero data: record 3 gets 1000003.
intptr_t linearPieceData(int32_t record)
{
    return static_cast<intptr_t>(1000000) + record;
}

// Stock records get their own base, so record 3 gets 500000003, apart from demand data as long as
// there are fewer than 499,000,000 demand records.
intptr_t linearStockData(int32_t record)
{
    return static_cast<intptr_t>(500000000) + record;
}

// One record per unit of quantity, kind after kind, so kinds {300 x 2, 200 x 1} give records 0 and
// 1 of kind 0 and record 2 of kind 1; a quantity of 0 or less gives none.
std::vector<LinearPieceRecord> ExpandLinearPieces(const LinearInput& input)
{
    std::vector<LinearPieceRecord> records;
    for (size_t k = 0; k < input.pieces.size(); ++k) {
        const LinearPiece& piece = input.pieces[k];
        // The angle test applies to the kind as a whole: if either end is out of range, both ends
        // of all its records become square.
        const bool keep = angleInRange(piece.angle1) && angleInRange(piece.angle2);
        for (int32_t q = 0; q < piece.quantity; ++q) {
            LinearPieceRecord r;
            const int32_t index = static_cast<int32_t>(records.size());
            r.kind = static_cast<int32_t>(k);
            r.length = piece.length;
            r.angle1 = keep ? piece.angle1 : 90.0;
            r.angle2 = keep ? piece.angle2 : 90.0;
            // A negative weight is kept as 0; the value is copied unchanged.
            r.weight = piece.weight < 0 ? 0.0 : piece.weight;
            r.value = piece.value;
            r.data = piece.data != 0 ? piece.data : linearPieceData(index);
            records.push_back(r);
        }
    }
    return records;
}

// One record per stock bar of each kind, numbered in the same order the checker and the result
// use.
std::vector<LinearStockRecord> ExpandLinearStock(const LinearInput& input)
{
    std::vector<LinearStockRecord> records;
    for (size_t k = 0; k < input.stock.size(); ++k) {
        const LinearStock& stock = input.stock[k];
        for (int32_t q = 0; q < stock.count; ++q) {
            LinearStockRecord r;
            const int32_t index = static_cast<int32_t>(records.size());
            r.kind = static_cast<int32_t>(k);
            r.length = stock.usableLength();
            r.price = stock.price;
            r.group = stock.group;
            r.data = stock.data != 0 ? stock.data : linearStockData(index);
            records.push_back(r);
        }
    }
    return records;
}

// A temporary checker per call, so nothing carries over from one result to the next.
std::vector<std::string> CheckLinearLayout(const LinearInput& input, const LinearResult& result,
                                           const LinearCheckOptions& options)
{
    return Checker(input, result, options).run();
}

// Fills every field a result derives from its bars: stock and part data, piece counts, placements,
// the totals and the tables read back, so a result built by hand satisfies the checks that do not
// depend on its layout.
void CompleteLinearResult(const LinearInput& input, LinearResult& result)
{
    const std::vector<LinearPieceRecord> parts = ExpandLinearPieces(input);
    const std::vector<LinearStockRecord> stock = ExpandLinearStock(input);
    // Every placement starts at its default and receives its piece's data, so pieces left on no
    // bar keep the default bar and stock.
    result.placements.assign(parts.size(), LinearPlacement{});
    for (size_t p = 0; p < parts.size(); ++p)
        result.placements[p].partData = parts[p].data;
    std::vector<bool> placed(parts.size(), false);
    result.cutPieces = 0;
    result.totalWaste = 0.0;
    for (size_t b = 0; b < result.bars.size(); ++b) {
        LinearBar& bar = result.bars[b];
        // A bar with a bad stock index keeps whatever stock data it already had, and its pieces
        // copy that.
        if (bar.stock >= 0 && bar.stock < static_cast<int32_t>(stock.size()))
            bar.stockData = stock[static_cast<size_t>(bar.stock)].data;
        bar.pieceCount = static_cast<int32_t>(bar.pieces.size());
        for (LinearBarPiece& laid : bar.pieces) {
            laid.stock = bar.stock;
            laid.stockData = bar.stockData;
            if (laid.part < 0 || laid.part >= static_cast<int32_t>(parts.size()))
                continue;
            laid.partData = parts[static_cast<size_t>(laid.part)].data;
            // A piece listed twice keeps its first placement, the same one the checker expects.
            if (placed[static_cast<size_t>(laid.part)])
                continue;
            placed[static_cast<size_t>(laid.part)] = true;
            LinearPlacement& where = result.placements[static_cast<size_t>(laid.part)];
            where.bar = static_cast<int32_t>(b);
            where.stock = bar.stock;
            where.stockData = bar.stockData;
        }
        // Counts every entry, duplicates and out-of-range parts included, as checkTotals does.
        result.cutPieces += bar.pieceCount;
        result.totalWaste += bar.waste;
    }
    // The tables are copied from the expanded records, so checkTables finds them matching.
    result.tablesRead = true;
    result.demand.clear();
    for (const LinearPieceRecord& p : parts)
        result.demand.push_back(LinearTablePiece{p.length, p.angle1, p.angle2, p.data});
    result.stock.clear();
    for (const LinearStockRecord& s : stock)
        result.stock.push_back(LinearTableStock{s.length, s.price, s.group, s.data});
}

// Measures a layout the way the checker reads nested ends: a 1000 bar with two square 300s and
// kerf 4 uses 604 and leaves 1000 - 604 - 4 = 392.
LinearBarGeometry MeasureLinearBar(const LinearInput& input, int32_t barLength, const std::vector<LinearBarPiece>& pieces)
{
    const std::vector<LinearPieceRecord> parts = ExpandLinearPieces(input);
    std::vector<LinearBarPiece> valid;
    // Entries with a part index outside the demand are dropped rather than measured.
    for (const LinearBarPiece& laid : pieces)
        if (laid.part >= 0 && laid.part < static_cast<int32_t>(parts.size()))
            valid.push_back(laid);
    const Settings s = effectiveSettings(input);
    LinearBarGeometry g;
    // The fine tolerance gives the smaller of the two readings, the one crediting the most
    // nesting.
    g.used = usedLength(parts, valid, s, kSquareToleranceFine);
    g.leftover = std::max(0.0, barLength - g.used - s.kerf);
    return g;
}

// Totals for a result with each piece counted once, however often it is listed; bars with a bad
// stock index add no length.
LinearSummary SummarizeLinearResult(const LinearInput& input, const LinearResult& result)
{
    const std::vector<LinearPieceRecord> parts = ExpandLinearPieces(input);
    const std::vector<LinearStockRecord> stock = ExpandLinearStock(input);
    std::vector<bool> cut(parts.size(), false);
    LinearSummary sum;
    sum.bars = static_cast<int32_t>(result.bars.size());
    for (const LinearBar& bar : result.bars) {
        if (bar.stock >= 0 && bar.stock < static_cast<int32_t>(stock.size()))
            sum.barLength += stock[static_cast<size_t>(bar.stock)].length;
        sum.leftover += bar.waste;
        for (const LinearBarPiece& laid : bar.pieces) {
            // Out-of-range and repeated entries add nothing to the cut length or the piece count.
            if (laid.part < 0 || laid.part >= static_cast<int32_t>(parts.size()) || cut[static_cast<size_t>(laid.part)])
                continue;
            cut[static_cast<size_t>(laid.part)] = true;
            sum.cutLength += parts[static_cast<size_t>(laid.part)].length;
            ++sum.piecesCut;
        }
    }
    sum.piecesUncut = static_cast<int32_t>(parts.size()) - sum.piecesCut;
    // The waste share covers kerf and leftovers alike: one 1000 bar holding 300 + 300 gives 100 x
    // 400 / 1000 = 40 percent; with no bar length it stays at its default.
    if (sum.barLength > 0)
        sum.wastePercent = 100.0 * static_cast<double>(sum.barLength - sum.cutLength) / static_cast<double>(sum.barLength);
    return sum;
}

// Counting each piece with one kerf and the bar with one extra kerf turns n pieces and n - 1 cuts
// fitting in L into a plain sum: three 400s with kerf 5 on 1200 give 1215 over 1205, so at least 2
// bars.
int64_t LinearLowerBound(const LinearInput& input, int32_t barLength)
{
    const int64_t k = nonNegative(input.kerf);
    int64_t total = 0;
    // Pieces longer than the bar, or of no length, cannot be cut on it and are left out of the
    // bound.
    for (const LinearPieceRecord& p : ExpandLinearPieces(input))
        if (p.length > 0 && p.length <= barLength)
            total += p.length + k;
    // A capacity of 0 or less cannot hold anything, and 0 is returned rather than dividing by it.
    const int64_t capacity = barLength + k;
    if (capacity <= 0)
        return 0;
    // Ceiling division: 1215 and 1205 give (1215 + 1204) / 1205 = 2.
    return (total + capacity - 1) / capacity;
}

// The summary line reports the result's own totals, then one line per bar and the uncut pieces,
// with pieces that have bad indexes shown as ?index.
std::string FormatLinearResult(const LinearInput& input, const LinearResult& result)
{
    const std::vector<LinearPieceRecord> parts = ExpandLinearPieces(input);
    const std::vector<LinearStockRecord> stock = ExpandLinearStock(input);
    std::ostringstream out;
    out << result.bars.size() << " bars, " << result.cutPieces << " pieces cut, total waste " << fmt(result.totalWaste)
        << "\n";
    std::vector<bool> cut(parts.size(), false);
    for (size_t b = 0; b < result.bars.size(); ++b) {
        const LinearBar& bar = result.bars[b];
        out << "  " << describeBar(stock, b, bar.stock) << " waste " << fmt(bar.waste) << " "
            << pieceList(parts, bar.pieces) << "\n";
        for (const LinearBarPiece& laid : bar.pieces)
            if (laid.part >= 0 && laid.part < static_cast<int32_t>(parts.size()))
                cut[static_cast<size_t>(laid.part)] = true;
    }
    std::string uncut;
    // Every piece not marked cut is listed, including records of no length that no bar may take.
    for (size_t p = 0; p < parts.size(); ++p)
        if (!cut[p])
            uncut += (uncut.empty() ? "" : ", ") + std::to_string(p) + ":" + std::to_string(parts[p].length);
    if (!uncut.empty())
        out << "  uncut [" << uncut << "]\n";
    return out.str();
}
