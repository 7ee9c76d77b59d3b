// The room a text of many lines takes is the room Qt's own layout of the
// whole text gives it, to the pixel, whatever mixes of lines and fonts it
// holds: lines in a taller fallback font, lines of another script or
// direction before lines that begin with figures, blank lines and lines
// ending in a blank.

#include "platform/gui/text_lines.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace gui {
namespace {

const QString kChinese = QString::fromUtf8("\u4f59\u6599");       // "offcut"
const QString kHebrew = QString::fromUtf8("\u05de\u05d3\u05e3 12"); // "shelf 12"

QString piece(int i)
{
    return QStringLiteral("%1x - %2x%3").arg(1 + i % 7).arg(100 + i % 1000).arg(50 + i / 1000);
}

QString lines(int count, const std::function<QString(int)>& line)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << line(i);
    return all.join(QLatin1Char('\n'));
}

QSize wholeLayout(const QFont& font, const QString& text)
{
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, text)
        .size();
}

TEST(TextLines, ManyLinesTakeTheRoomTheWholeLayoutGivesThem)
{
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"pieces", lines(400, piece)},
        {"the widest line among alike ones",
         lines(300, [](int i) { return i == 150 ? QStringLiteral("1x - 596x176-WWWWWW") : piece(i); })},
        {"the widest line first and last",
         lines(300, [](int i) { return i == 0 || i == 299 ? QStringLiteral("12x - 5960x1760-Wide") : piece(i); })},
        {"Chinese labels here and there and last",
         lines(300, [](int i) { return i % 17 == 5 || i == 299 ? piece(i) + u'-' + kChinese : piece(i); })},
        {"a Chinese line, then lines that begin with figures",
         lines(120, [](int i) { return i % 40 == 0 ? kChinese : piece(i); })},
        {"a Hebrew line first, then figures",
         lines(120, [](int i) { return i == 0 ? kHebrew : piece(i); })},
        {"Hebrew lines between", lines(120, [](int i) { return i % 30 == 3 ? kHebrew : piece(i); })},
        {"only Chinese lines", lines(60, [](int i) { return kChinese + QString::number(i); })},
        {"blank lines, figures alone and a blank at the end",
         lines(200,
               [](int i) {
                   switch (i % 23) {
                   case 3: return QString();
                   case 9: return QStringLiteral("1234");
                   case 15: return piece(i) + u' ';
                   default: return piece(i);
                   }
               })},
        {"a line break at the end", lines(100, piece) + u'\n'},
        {"labels with letters that kern", lines(200, [](int i) { return piece(i) + QStringLiteral("-AVTo Wa.y"); })},
    };
    QFont italic(QStringLiteral("DejaVu Sans"));
    italic.setPixelSize(13);
    italic.setItalic(true);
    QFont dejaVu(QStringLiteral("DejaVu Sans"));
    dejaVu.setPixelSize(12);
    QFont chinese(QStringLiteral("WenQuanYi Micro Hei"));
    chinese.setPixelSize(12);
    for (const QFont& font : {QFont(), dejaVu, italic, chinese}) {
        SCOPED_TRACE(font.toString().toStdString());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(linesBoundingSize(font, c.text), wholeLayout(font, c.text));
        }
    }
}

} // namespace
} // namespace gui
