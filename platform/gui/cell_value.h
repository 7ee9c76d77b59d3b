#pragma once
// What a grid cell holds: nothing at all (unset), a text (possibly empty), an
// integer or a real number. Unset and empty text are different states: a row
// whose cells were never written is empty, one holding empty texts is not.

#include <QString>

#include <optional>
#include <variant>

namespace gui {

class CellValue {
public:
    enum class Kind { Unset, Text, Integer, Real };

    CellValue() = default;
    CellValue(const QString& text) : m_value(text) {}           // NOLINT: a text is a value
    CellValue(const char* text) : m_value(QString::fromUtf8(text)) {} // NOLINT
    static CellValue fromInt(qint64 value);
    static CellValue fromReal(double value);
    // A number a person entered, put back into a grid (a price read from a
    // file): shown with every digit it needs to read as itself, so a price
    // typed with 16 digits shows as typed and an edit of the cell keeps it.
    static CellValue fromEnteredReal(double value);

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isUnset() const { return kind() == Kind::Unset; }
    bool isText() const { return kind() == Kind::Text; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Real; }
    // Unset, or a text that is empty once blanks are trimmed.
    bool isBlank() const;

    // The shown text: empty for unset, integers in decimal, reals in the
    // shortest form of up to 15 significant digits with the user's decimal
    // separator (an entered one with all the digits it needs).
    QString text() const;
    // A number held as such, or a text (trimmed) that reads entirely as one,
    // with '.' or the user's decimal separator; nothing otherwise.
    std::optional<double> toNumber() const;
    std::optional<qint64> toInteger() const;

    bool operator==(const CellValue& other) const { return m_value == other.m_value; }
    bool operator!=(const CellValue& other) const { return !(*this == other); }

private:
    std::variant<std::monostate, QString, qint64, double> m_value;
    bool m_entered = false; // how a real shows; the value is the same
};

// Reads a number typed by the person: trimmed, '.' or the user's decimal
// separator, nothing else around it.
std::optional<double> parseCellNumber(const QString& text);
QString formatCellReal(double value);
// The fewest digits that read back as the number, however many, with the
// user's decimal separator: an entered number as it was typed.
QString formatEnteredReal(double value);

// The text without blanks and control characters at either end, as the
// grids' readers trim a cell.
QString trimBlanksAndControls(const QString& text);

// Control characters (C0, DEL and C1) are no part of any cell: a NUL cuts a
// text where a reader stops, a line break splits a row where it is copied.
bool isControlCharacter(QChar c);
// The first control character of the text, or -1.
qsizetype firstControlCharacter(const QString& text);
// The text as a message quotes what was typed or read (platform::visibleText):
// a control character by its sign (U+2400 for NUL, and so on), so that the
// message is never cut at it, and a character that shows nothing of its own
// (a zero-width space, U+FFFF, half a surrogate pair) by its code.
QString showControlCharacters(const QString& text);

} // namespace gui
