// Builds the basic CNC program of a sequenced sheet layout: one step per cut,
// with the parent and closing moves a saw needs inserted, positions made
// relative to the previous line of the same direction.

#include "engine2d/cnc_text.h"
#include "engine2d/cut_lines.h"

#include <string>
#include <vector>

namespace {
int32_t startOf(const sheet_cut& c)
{
    return isHorizontal(c) ? c.y1 : c.x1;
}

bool sameParity(int32_t a, int32_t b)
{
    return ((a - b) % 2) == 0;
}

// An inserted move: no cut of the layout behind it.
sheet_cut insertedMove(int32_t level, bool horizontalLine, int32_t position, int32_t from, int32_t to)
{
    sheet_cut m;
    if (horizontalLine) {
        m.x1 = from;
        m.x2 = to;
        m.y1 = m.y2 = position;
    } else {
        m.x1 = m.x2 = position;
        m.y1 = from;
        m.y2 = to;
    }
    m.level = level;
    m.thickness = 0;
    m.inserted = 1;
    return m;
}

struct PendingStep {
    CncStep step;
    sheet_cut move;
    int32_t owner = 0;
};

class CncBuilder {
public:
    explicit CncBuilder(const Cut2DXChromosome& layout) : m_layout(layout) {}

    void build()
    {
        const int32_t n = m_layout.cutCount;
        for (int32_t i = 0; i < n; ++i) {
            const sheet_cut& c = m_layout.cuts[i];
            const int32_t level = c.level;
            if (level == 1 || level == 2) {
                appendParentIfMissing(c);
                appendCut(i);
            } else {
                if (level == 0 && !m_steps.empty() && m_steps.back().level < 2) closeFirstStage(c.y2);
                appendCut(i);
            }
            if (level >= 2) closeGroup(i);
        }
        if (!m_steps.empty() && m_steps.back().level < 2) closeFirstStage(m_layout.height);
    }

    std::vector<CncStep>& steps() { return m_steps; }
    std::vector<sheet_cut>& moves() { return m_moves; }

private:
    const Cut2DXChromosome& m_layout;
    std::vector<CncStep> m_steps;
    std::vector<sheet_cut> m_moves;
    std::vector<PendingStep> m_pending;

    void append(const CncStep& step, const sheet_cut& move)
    {
        m_steps.push_back(step);
        m_moves.push_back(move);
    }

    void appendCut(int32_t i)
    {
        const sheet_cut& c = m_layout.cuts[i];
        sheet_cut move = c;
        move.inserted = 0;
        append(CncStep{c.level, positionOf(c), i}, move);
    }

    void appendInserted(int32_t level, int32_t position, const sheet_cut& move)
    {
        append(CncStep{level, position, -1}, move);
    }

    // The first piece, in table order, that holds the point (borders count).
    const sheet_piece* pieceAt(int32_t x, int32_t y) const
    {
        for (int32_t i = 0; m_layout.pieces && i < m_layout.pieceCount; ++i) {
            const sheet_piece& p = m_layout.pieces[i];
            if (p.x1 <= x && x <= p.x2 && p.y1 <= y && y <= p.y2) return &p;
        }
        return nullptr;
    }

    // A cut of level 1 or 2 needs the line it hangs from: unless a step one
    // level up lies where the cut ends, before the search reaches two levels
    // up, that line is inserted.
    void appendParentIfMissing(const sheet_cut& c)
    {
        const int32_t level = c.level;
        const bool vertical = !isHorizontal(c);
        const int32_t q = vertical ? c.y2 : c.x2;
        for (size_t k = m_steps.size(); k-- > 0;) {
            if (m_steps[k].level == level - 2) break;
            if (m_steps[k].level == level - 1 && m_steps[k].position == q) return;
        }
        const sheet_cut move = vertical ? insertedMove(level - 1, true, q, 0, m_layout.width)
                                        : insertedMove(level - 1, false, q, 0, m_layout.height);
        appendInserted(level - 1, q, move);
    }

    // When a piece reaches the bottom of the sheet just before the last
    // first-stage line, the strip is closed by a move along the bottom.
    void closeFirstStage(int32_t moveLineY)
    {
        const CncStep* k = nullptr;
        for (size_t i = m_steps.size(); i-- > 0;)
            if (m_steps[i].level == 0) {
                k = &m_steps[i];
                break;
            }
        if (!k) return;
        const int32_t h = m_layout.height;
        const int32_t kPosition = k->position;
        if (!pieceAt(kPosition - 1, h - 1)) return;
        appendInserted(1, h, insertedMove(1, true, moveLineY, 0, m_layout.width));
    }

    bool lastOfGroup(int32_t i) const
    {
        const sheet_cut& c = m_layout.cuts[i];
        const bool horizontal = isHorizontal(c);
        for (int32_t j = i + 1; j < m_layout.cutCount; ++j) {
            const sheet_cut& d = m_layout.cuts[j];
            if (d.level < c.level) return true;
            if (d.level == c.level && isHorizontal(d) == horizontal &&
                (horizontal ? d.x1 == c.x1 : d.y1 == c.y1))
                return false;
        }
        return true;
    }

    // The cut after which a closing step of cut i is written: the one before
    // the first later cut that is shallower or reaches beyond i's start.
    int32_t ownerOf(int32_t i) const
    {
        const sheet_cut& c = m_layout.cuts[i];
        const bool horizontal = isHorizontal(c);
        for (int32_t j = i + 1; j < m_layout.cutCount; ++j) {
            const sheet_cut& d = m_layout.cuts[j];
            if (d.level < c.level || (horizontal ? d.y2 > c.y1 : d.x2 > c.x1)) return j - 1;
        }
        return m_layout.cutCount - 1;
    }

    void closeGroup(int32_t i)
    {
        const sheet_cut& c = m_layout.cuts[i];
        const int32_t level = c.level;
        const int32_t start = startOf(c);
        const CncStep* k = nullptr;
        for (size_t s = m_steps.size(); s-- > 0;) {
            const CncStep& step = m_steps[s];
            if (step.level < level && sameParity(step.level, level) && step.position > start) {
                k = &m_steps[s];
                break;
            }
        }
        if (!k || !lastOfGroup(i)) return;
        const int32_t kPosition = k->position;

        const bool vertical = !isHorizontal(c);
        const sheet_piece* p = vertical ? pieceAt(kPosition - 1, c.y1 + 1) : pieceAt(c.x1 + 1, kPosition - 1);
        if (p) {
            PendingStep closing;
            if (vertical) {
                closing.step = CncStep{level, p->x2, -1};
                closing.move = insertedMove(level, false, p->x2, c.y1, c.y2);
            } else {
                closing.step = CncStep{level, p->y2, -1};
                closing.move = insertedMove(level, true, p->y2, c.x1, c.x2);
            }
            const int32_t n = m_layout.cutCount;
            if (i < n - 1 && m_layout.cuts[i + 1].level > level) {
                closing.owner = ownerOf(i);
                m_pending.push_back(closing);
            } else {
                appendInserted(closing.step.level, closing.step.position, closing.move);
            }
        }
        while (!m_pending.empty() && m_pending.back().owner == i) {
            const PendingStep top = m_pending.back();
            m_pending.pop_back();
            appendInserted(top.step.level, top.step.position, top.move);
        }
    }
};
} // namespace

void BuildBasicCncText(Cut2DXChromosome& layout, MyAnsiString& text, int32_t stages)
{
    text.SetText("");
    if (!layout.cuts || layout.cutCount <= 0) return;

    CncBuilder builder(layout);
    builder.build();
    std::vector<CncStep>& steps = builder.steps();
    const std::vector<sheet_cut>& moves = builder.moves();

    const int32_t count = static_cast<int32_t>(steps.size());
    layout.reserveMoves(count);
    for (int32_t i = 0; i < count; ++i) layout.cnc_moves[i] = moves[static_cast<size_t>(i)];
    layout.number_of_cnc_moves = count;

    // In place, so that each position ends as the distance from the line
    // before it of the same direction within its group.
    for (int32_t i = 0; i < count; ++i) {
        const CncStep& si = steps[static_cast<size_t>(i)];
        for (int32_t j = i + 1; j < count; ++j) {
            CncStep& sj = steps[static_cast<size_t>(j)];
            if (sj.level < si.level) break;
            if (sameParity(sj.level, si.level) && sj.position > si.position) sj.position -= si.position;
        }
    }

    std::string out;
    for (const CncStep& s : steps) {
        if (s.level > stages) continue;
        out += 'L';
        out += std::to_string(s.level);
        out += 'C';
        out += std::to_string(s.position);
        out += s.cutIndex < 0 ? 'V' : 'N';
    }
    text.SetText(out.c_str());
}
