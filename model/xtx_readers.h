#pragma once
// The catalogs of materials and edge bands as the earlier generation of the
// program kept them: plain text files ("materialstypes.xtx",
// "canttypes.xtx") that are read once, at a start that finds no XML
// catalog, and never written.
//
// Materials, one item after the other:
//     version             integer
//     count               integer, rest of the line ignored
//     per entry:  name    a line (single-byte text below version 2, else UTF-8)
//                 kind    integer: 0 colour, 1 picture
//                 kind 0: colour, integer, rest of the line ignored
//                 kind 1: the line end after the kind, then the picture file line
//
// Edge bands:
//     version, count      as above
//     per entry:  name       a line (single-byte below version 4, else UTF-8)
//                 thickness  a line: a decimal number with '.' taken as the
//                            whole part below version 5, else a fraction in
//                            the file form with the user's decimal separator
//                 price      version 3 and above: a decimal number
//                 kind, colour or picture  from version 2, as for materials
//
// Both readers accept LF and CR LF line ends, read a last line that has no
// line end, and stop at the end of the text: entries the text does not
// reach are not made, and an entry cut short keeps the defaults of the
// fields it lacks. A text that does not start with two integers gives no
// entries.

#include "model/materials_edgebands.h"

#include <string_view>

// Appends the entries of the text to the catalog.
void ReadLegacyMaterialsText(std::string_view text, materials_array_2d& catalog);
void ReadLegacyEdgeBandsText(std::string_view text, edgebands_array& catalog);
