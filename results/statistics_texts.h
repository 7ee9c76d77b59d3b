/*
 * Gives the statistics grids their English titles as inline functions in namespace restext, each
 * building a QString from a fixed literal on every call. No function takes arguments or keeps
 * state, so they can be called in any order from any file that includes this header.
 */
#pragma once
// The English titles of the statistics grids. They stand in one place so
// that the language tables can take them over later.

#include <QString>

namespace restext {

inline QString length() { return QStringLiteral("Length"); }
inline QString width() { return QStringLiteral("Width"); }
inline QString material() { return QStringLiteral("Material"); }
inline QString quantity() { return QStringLiteral("Quantity"); }
inline QString label() { return QStringLiteral("Label"); }
inline QString cuts() { return QStringLiteral("Cuts"); }
inline QString parts() { return QStringLiteral("PARTS"); }
inline QString waste() { return QStringLiteral("Waste"); }
inline QString totalUsedArea() { return QStringLiteral("Total used area"); }
inline QString totalUsedLength() { return QStringLiteral("Total used length"); }
inline QString reusedWaste() { return QStringLiteral("Reused waste"); }
inline QString disposedWastes() { return QStringLiteral("Disposed wastes"); }
// Each text is returned exactly as spelled, trailing full stops and the lower-case running time
// included, so any comparison with a grid cell must use these same spellings.
inline QString areaOfUsedSheets() { return QStringLiteral("Area of used sheets."); }
inline QString sizeOfUsedBars() { return QStringLiteral("Size of used bars"); }
inline QString theLengthOfTheCut() { return QStringLiteral("The length of the cut."); }
inline QString price() { return QStringLiteral("Price"); }
inline QString numberOfUtilizedParts() { return QStringLiteral("Number of utilized parts"); }
inline QString parameter() { return QStringLiteral("Parameter"); }
inline QString value() { return QStringLiteral("Value"); }
inline QString allRecycledWaste() { return QStringLiteral("All recycled waste."); }
inline QString allDiscardedWaste() { return QStringLiteral("All discarded waste."); }
inline QString runningTime() { return QStringLiteral("running time"); }
// The same in every language.
inline QString cnc() { return QStringLiteral("CNC"); }

} // namespace restext
