#include "platform/gui/text_lines.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace gui {
namespace {

QSize laidOut(const QFontMetrics& metrics, const QString& text)
{
    return metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, text).size();
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Lines of printable ASCII, every character drawn by the font's own face,
// with a letter and no blank at the end. Qt ends its runs of a text at each
// line break, so such a line is as tall as that face wherever it stands,
// and as wide as its characters and the kerning of their pairs where the
// line before it ends in a letter of the same kind. Its letter makes what
// follows it Latin, as the line after a plain one always finds it; a blank
// at the end counts differently at the end of the text's widest line.
class PlainLines {
public:
    explicit PlainLines(const QFont& font)
        : m_metrics(font)
        , m_face(QRawFont::fromFont(font))
    {
        m_drawn.fill(0);
        m_advance.fill(kUnknown);
        m_pairs.assign(static_cast<size_t>(kChars) * kChars, kUnknown);
    }

    bool isPlain(QStringView line)
    {
        if (line.isEmpty() || line.back() == u' ' || !m_face.isValid())
            return false;
        bool letter = false;
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            if (u < kFirst || u > kLast || !drawn(u))
                return false;
            letter = letter || isAsciiLetter(u);
        }
        return letter;
    }

    // The width Qt lays a plain line out in: its characters' advances, each
    // pair's kerning, and the overhang of its last character.
    qreal width(QStringView line)
    {
        qreal width = advance(line[0].unicode());
        for (qsizetype i = 1; i < line.size(); ++i) {
            const char16_t before = line[i - 1].unicode();
            width += pair(before, line[i].unicode()) - advance(before);
        }
        return width + std::max<qreal>(0, -m_metrics.rightBearing(line.back()));
    }

private:
    static constexpr char16_t kFirst = 0x20;
    static constexpr char16_t kLast = 0x7E;
    static constexpr int kChars = kLast - kFirst + 1;
    static constexpr qreal kUnknown = -1e9;

    bool drawn(char16_t c)
    {
        signed char& known = m_drawn[c - kFirst];
        if (known == 0)
            known = m_face.supportsCharacter(QChar(c)) ? 1 : -1;
        return known > 0;
    }
    qreal advance(char16_t c)
    {
        qreal& known = m_advance[c - kFirst];
        if (known == kUnknown)
            known = m_metrics.horizontalAdvance(QString(QChar(c)));
        return known;
    }
    // The two characters side by side, kerned as Qt shapes them.
    qreal pair(char16_t a, char16_t b)
    {
        qreal& known = m_pairs[static_cast<size_t>(a - kFirst) * kChars + (b - kFirst)];
        if (known == kUnknown) {
            const QChar both[2] = {QChar(a), QChar(b)};
            known = m_metrics.horizontalAdvance(QString(both, 2));
        }
        return known;
    }

    QFontMetricsF m_metrics;
    QRawFont m_face;
    std::array<signed char, kChars> m_drawn;
    std::array<qreal, kChars> m_advance;
    std::vector<qreal> m_pairs;
};

// Printable ASCII with a letter and no blank at the end: what a plain line
// is, short of the font's drawing every character. Read from the end, where
// a label in another script stands.
bool mayBePlain(QStringView line)
{
    if (line.isEmpty() || line.back() == u' ')
        return false;
    bool letter = false;
    for (qsizetype i = line.size(); i-- > 0;) {
        const char16_t u = line[i].unicode();
        if (u < 0x20 || u > 0x7E)
            return false;
        letter = letter || isAsciiLetter(u);
    }
    return letter;
}

// Whether the text has three lines in a row that may be plain: only a plain
// line between two others is measured on its own, so a text without such a
// run (a list in Chinese, say) goes to Qt's layout whole, as it would
// without this file, after no more than this one pass over it.
bool mayHavePlainRun(QStringView text)
{
    int run = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        run = mayBePlain(text.sliced(start, end - start)) ? run + 1 : 0;
        if (run >= 3)
            return true;
        start = end + 1;
    }
    return false;
}

// How many of the widest plain lines are laid out to check their widths
// worked out from pairs: a font that shapes beyond pairs (a ligature, a
// kerning that looks further) shows itself there, and the text is then
// laid out whole.
constexpr int kCheckedLines = 8;

} // namespace

QSize linesBoundingSize(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    if (!mayHavePlainRun(text))
        return laidOut(metrics, text);
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    const size_t count = static_cast<size_t>(lines.size());
    PlainLines plain(font);
    std::vector<char> isPlain(count);
    for (size_t i = 0; i < count; ++i)
        isPlain[i] = plain.isPlain(lines[static_cast<qsizetype>(i)]);

    // Of each run of plain lines the first and the last are laid out with
    // the rest of the text: the first meets whatever the line before it
    // leaves (a script its leading digits join, a direction), the last
    // hands on a letter as every plain line does. Each line between adds a
    // plain line's height, and only its width, worked out from pairs, can
    // make the text wider.
    QString kept;
    std::vector<qreal> widths(count, -1);
    qreal widest = -1;
    qsizetype between = 0;
    QStringView sample;
    for (size_t i = 0; i < count; ++i) {
        const QStringView line = lines[static_cast<qsizetype>(i)];
        if (isPlain[i] && i > 0 && isPlain[i - 1] && i + 1 < count && isPlain[i + 1]) {
            widths[i] = plain.width(line);
            widest = std::max(widest, widths[i]);
            if (between++ == 0)
                sample = line;
            continue;
        }
        if (i > 0)
            kept += u'\n';
        kept += line;
    }
    if (between == 0)
        return laidOut(metrics, text);

    int checked = 0;
    for (size_t i = 0; i < count && checked < kCheckedLines; ++i) {
        if (widths[i] < 0 || widths[i] < widest - 1)
            continue;
        if (laidOut(metrics, lines[static_cast<qsizetype>(i)].toString()).width() !=
            static_cast<int>(std::ceil(widths[i])))
            return laidOut(metrics, text);
        ++checked;
    }

    // Qt sets each line on a whole pixel below the one before, so a line
    // that is not the last adds the same whole pixels wherever it stands.
    const QString one = sample.toString();
    const int plainHeight = laidOut(metrics, one + u'\n' + one).height() - laidOut(metrics, one).height();
    const QSize room = laidOut(metrics, kept);
    return {std::max(room.width(), static_cast<int>(std::ceil(widest))),
            room.height() + static_cast<int>(between) * plainHeight};
}

} // namespace gui
