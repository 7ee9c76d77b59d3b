#pragma once
// The room a text of many lines (a sheet's pieces, one a line, by the ten
// thousand) takes as Qt lays it out, found without laying out every line.

#include <QSize>

class QFont;
class QString;

namespace gui {

// The size QFontMetrics(font).boundingRect gives the text drawn from a
// corner without wrapping: its widest line by the height of its lines, each
// line as tall as the fonts it is drawn in, fallbacks included. The same
// figures, to the pixel; the work grows with the lines that are not plain
// ASCII in the font's own face rather than with all of them.
QSize linesBoundingSize(const QFont& font, const QString& text);

} // namespace gui
