#pragma once
// The English texts of the per-piece dialogs and the defects manager. They
// stand in one place so that the language slots can take them over.

#include <QString>

namespace dlgtext {

// The piece inserted into a sheet plan.
inline QString infoAboutTheInsertedDemandPiece() { return QStringLiteral("Info about the inserted Demand piece"); }
inline QString length() { return QStringLiteral("Length"); }
inline QString width2() { return QStringLiteral("Width"); }
inline QString label() { return QStringLiteral("Label"); }
inline QString rotation() { return QStringLiteral("Rotation"); }
inline QString customer() { return QStringLiteral("Customer"); }
inline QString bandsForEdges() { return QStringLiteral("Bands for edges"); }
inline QString grinding() { return QStringLiteral("Grinding"); }
inline QString theLengthMustBeAReal() { return QStringLiteral("The length must be a real number!"); }
inline QString theWidthMustBeAReal() { return QStringLiteral("The width must be a real number!"); }

// The per-side dialogs.
inline QString setEdgeBand() { return QStringLiteral("Set edge band"); }
inline QString sameForAll() { return QStringLiteral("Same for all"); }
inline QString setTheCuttingForDefectsOf() { return QStringLiteral("Set the cutting for defects of edges"); }

// The defects manager.
inline QString manageDefects() { return QStringLiteral("Manage defects"); }
inline QString top() { return QStringLiteral("Top"); }
inline QString left() { return QStringLiteral("Left"); }
inline QString bottom() { return QStringLiteral("Bottom"); }
inline QString right() { return QStringLiteral("Right"); }
inline QString theTopCoordinateOfTheDefect() { return QStringLiteral("The top coordinate of the defect."); }
inline QString theLeftCoordinateOfTheDefect() { return QStringLiteral("The left coordinate of the defect"); }
inline QString theBottomCoordinateOfTheDefect() { return QStringLiteral("The bottom coordinate of the defect"); }
inline QString coordinatesOfTheDefectFromRight() { return QStringLiteral("Coordinates of the defect from right"); }

} // namespace dlgtext
