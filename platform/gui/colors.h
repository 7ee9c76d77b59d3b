#pragma once
// The windows keep colours as 24-bit numbers with red in the low byte, then
// green, then blue (0x0000FF is red); Qt keeps QColor.

#include <QColor>

namespace gui {

inline QColor colorFromBgr(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int colorToBgr(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace gui
