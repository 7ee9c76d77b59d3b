/*
 * Holds a cell's variant value and turns it into shown text or numbers. Reals show through
 * formatCellReal, or through formatEnteredReal when the value came from fromEnteredReal. Both put
 * the user's decimal separator in place of '.', and parseCellNumber maps it back, so a shown
 * number reads back as a number. The remaining functions trim cell text and find or reveal control
 * characters in it.
 */
#include "platform/gui/cell_value.h"

#include "platform/gui/spreadsheet.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace gui {

CellValue CellValue::fromInt(qint64 value)
{
    CellValue v;
    v.m_value = value;
    return v;
}

CellValue CellValue::fromEnteredReal(double value)
{
    // Built on fromReal so the value is identical; only the flag changes how text() renders it.
    CellValue v = fromReal(value);
    v.m_entered = true;
    return v;
}

CellValue CellValue::fromReal(double value)
{
    CellValue v;
    v.m_value = value;
    return v;
}

bool CellValue::isBlank() const
{
    if (isUnset())
        return true;
    // Besides unset, only text can be blank: an integer or a real, even zero, never is.
    if (const QString* s = std::get_if<QString>(&m_value))
        return s->trimmed().isEmpty();
    return false;
}

QString CellValue::text() const
{
    switch (kind()) {
    case Kind::Unset: return {};
    case Kind::Text: return std::get<QString>(m_value);
    case Kind::Integer: return QString::number(std::get<qint64>(m_value));
    case Kind::Real:
        return m_entered ? formatEnteredReal(std::get<double>(m_value)) : formatCellReal(std::get<double>(m_value));
    }
    return {};
}

std::optional<double> CellValue::toNumber() const
{
    switch (kind()) {
    case Kind::Unset: return std::nullopt;
    case Kind::Text: return parseCellNumber(std::get<QString>(m_value));
    case Kind::Integer: return static_cast<double>(std::get<qint64>(m_value));
    case Kind::Real: return std::get<double>(m_value);
    }
    return std::nullopt;
}

std::optional<qint64> CellValue::toInteger() const
{
    switch (kind()) {
    case Kind::Integer: return std::get<qint64>(m_value);
    case Kind::Text: {
        bool ok = false;
        // Only base-10 digits after trimming count; a real, even 3.0, and a text such as "1.5"
        // give nothing.
        const qint64 n = std::get<QString>(m_value).trimmed().toLongLong(&ok, 10);
        if (ok)
            return n;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<double> parseCellNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    std::string s;
    s.reserve(static_cast<size_t>(trimmed.size()));
    const char separator = platform::decimalSeparator();
    for (QChar c : trimmed) {
        const char16_t u = c.unicode();
        // Any non-ASCII character, such as a non-breaking space among the digits, rejects the
        // whole text rather than being skipped.
        if (u > 0x7F)
            return std::nullopt;
        char ch = static_cast<char>(u);
        // Both '.' and the separator become '.', so with ',' as separator "1,5" reads as 1.5,
        // while "1,5.2" becomes "1.5.2" and fails the end check below.
        if (ch == separator)
            ch = '.';
        s.push_back(ch);
    }
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // std::from_chars takes no leading '+', so it is skipped here; s is never empty because
    // trimmed was not.
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Trailing characters, and out-of-range, infinite or NaN results, all give nothing.
    if (ec != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatCellReal(double value)
{
    // Infinity and NaN go to the spreadsheet formatter instead of plainNumberText.
    if (!std::isfinite(value))
        return QString::fromStdString(platform::formatSpreadsheetNumber(value));
    // The form every reader takes back, pasting included.
    QString text = QString::fromStdString(platform::plainNumberText(value));
    const char separator = platform::decimalSeparator();
    if (separator != '.')
        text.replace(QLatin1Char('.'), QLatin1Char(separator));
    return text;
}

QString formatEnteredReal(double value)
{
    if (!std::isfinite(value))
        return formatCellReal(value);
    QString text = QString::fromStdString(platform::exactNumberText(value));
    const char separator = platform::decimalSeparator();
    if (separator != '.')
        text.replace(QLatin1Char('.'), QLatin1Char(separator));
    return text;
}

QString trimBlanksAndControls(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Characters below 0x20 are trimmed even where isSpace would not take them; DEL and other
    // non-blank characters from 0x7F up stay, unlike isControlCharacter's range.
    while (first < last && (text.at(first).isSpace() || text.at(first).unicode() < 0x20))
        ++first;
    while (last > first && (text.at(last - 1).isSpace() || text.at(last - 1).unicode() < 0x20))
        --last;
    return text.mid(first, last - first);
}

bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    // C0 is below 0x20, DEL is 0x7F, and C1 runs from 0x80 to 0x9F.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

qsizetype firstControlCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isControlCharacter(text.at(i)))
            return i;
    return -1;
}

QString showControlCharacters(const QString& text)
{
    return QString::fromStdU16String(platform::visibleText(text.toStdU16String()));
}

} // namespace gui
