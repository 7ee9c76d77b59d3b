#pragma once
// One defect of a stock sheet: a rectangle that no piece may cover, given by
// its left, top, right and bottom coordinates on the sheet. The origin is the
// sheet's top-left corner, the trims are part of the sheet (a defect at left
// 0 touches the sheet's left edge, inside any left trim), x runs along the
// sheet's length and y along its width, as in the sheet plans.
//
// XML: a record with defects makes one "defects" element holding one
// "defect" element per defect, with the children "left", "top", "right" and
// "bottom" (fractions). A record without defects writes no element, so files
// without defects look as they always did.

#include "model/fractional_double.h"

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

class hole {
public:
    fractional_double left;
    fractional_double top;
    fractional_double right;
    fractional_double bottom;

    // The four coordinates equal (fraction equality).
    bool operator==(const hole& other) const;
    bool operator!=(const hole& other) const { return !(*this == other); }
};

// The most defects one record reads from a file; the rest are skipped.
inline constexpr int32_t kMaxDefectsPerSheet = 10000;

// Nothing for no defects.
void WriteDefectsXml(pugi::xml_node record, const hole* defects, int32_t count);
// The defects of the record's "defects" element, in file order; none when
// it has no such element.
std::vector<hole> ReadDefectsXml(pugi::xml_node record);
