/*
 * Inline functions that each return a fixed English text as a new QString: the headers of the
 * grids, the captions of the option boxes, the messages for refused cell input and the question
 * asked before a piece is deleted. Several headers and captions are the same words, such as Grain,
 * Trim and Grinding, but each has its own function, so one can change without the other.
 */
#pragma once
// The English texts of the main window's grids and option boxes. They stand
// in one place so that the language tables can take them over later.

#include <QString>

namespace mwtext {

// Grid headers.
inline QString index() { return QStringLiteral("#"); }
inline QString length() { return QStringLiteral("Length"); }
inline QString width() { return QStringLiteral("Width"); }
inline QString quantity() { return QStringLiteral("Quantity"); }
inline QString material() { return QStringLiteral("Material"); }
inline QString rotation() { return QStringLiteral("Rotation"); }
inline QString grain() { return QStringLiteral("Grain"); }
inline QString label() { return QStringLiteral("Label"); }
inline QString bandsForEdges() { return QStringLiteral("Bands for edges"); }
inline QString name() { return QStringLiteral("Name"); }
inline QString top() { return QStringLiteral("Top"); }
inline QString left() { return QStringLiteral("Left"); }
inline QString bottom() { return QStringLiteral("Bottom"); }
inline QString right() { return QStringLiteral("Right"); }
inline QString grinding() { return QStringLiteral("Grinding"); }
inline QString angle() { return QStringLiteral("Angle"); }
inline QString customerName() { return QStringLiteral("Customer name"); }
inline QString price() { return QStringLiteral("Price"); }
inline QString trim() { return QStringLiteral("Trim"); }
inline QString priority() { return QStringLiteral("Priority"); }
inline QString defects() { return QStringLiteral("Defects"); }

// Option boxes above the grids.
inline QString optIndex() { return QStringLiteral("Index"); }
inline QString optGrain() { return QStringLiteral("Grain"); }
inline QString optEdgeBand() { return QStringLiteral("Edge band"); }
inline QString optGrinding() { return QStringLiteral("Grinding"); }
inline QString optAngles() { return QStringLiteral("Angles"); }
// The caption capitalises Name, while the customerName() header text writes it in lower case.
inline QString optCustomerName() { return QStringLiteral("Customer Name"); }
inline QString optTrim() { return QStringLiteral("Trim"); }
inline QString optPriority() { return QStringLiteral("Priority"); }
inline QString optDefects() { return QStringLiteral("Defects"); }

} // namespace mwtext

namespace mwtext {

// Refused cell input.
inline QString txtValueMustBeARealNumber()
{
    // The message names both decimal separators because a number typed with the other separator is
    // refused.
    return QStringLiteral("Value must be a real number. Maybe you have used , instead of . or viceversa. Please fix it!");
}
// This text allows zero and the next one refuses it, so they suit two different rules for a cell.
inline QString txtValueMustBeGreaterOrEqual() { return QStringLiteral("Value must be greater or equal to zero"); }
inline QString txtValueMustBeGreaterThanZero() { return QStringLiteral("Value must be greater than zero"); }
inline QString txtInvalidNumber() { return QStringLiteral("Invalid number"); }

} // namespace mwtext

namespace mwtext {

// The text is a question, so it is shown where the user can still say no.
inline QString txtDeleteThePiece() { return QStringLiteral("You want to delete the piece?"); }

} // namespace mwtext
