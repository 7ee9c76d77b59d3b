#pragma once
// The demand files of the earlier generation of the program (".TVR",
// ".TVR5", versions 1 to 8). They are read, never written.
//
// Header: the version (1 when the file does not begin with an integer);
// versions 3 and 4 one unused integer, 5 to 8 two, 7 and 8 one more; the
// count of parts; the rest of that line. Per part: length and width (numbers
// below version 8, fraction lines in version 8), quantity with the material
// as the rest of its line, rotation (low byte) with the rest of its line,
// the label line; from version 2 the four edge-band name lines (top, left,
// bottom, right), then in versions 2 and 3 four thickness numbers, from
// version 4 one integer, each with the rest of the line, and from version 5
// the customer line. Texts are single bytes up to version 5 (edge bands
// from version 5 and all texts from version 6 are UTF-8).
//
// A file that ends before the announced parts are read, or holds something
// else where a number belongs, is refused as a whole: the array is replaced
// only by a file read to its last announced part.

#include "model/part_as_number_2d.h"
#include "output/legacy_read_result.h"

#include <string>
#include <string_view>

// Reads the file at path into parts (see ReadLegacyDemandFile).
LegacyReadResult OpenLegacyDemandFile(const std::string& path, parts_array_2d& parts);

// Reads the bytes of a file. On Ok the array holds the parts read; a count
// of 0 leaves it as it was. On any other outcome the array is untouched.
LegacyReadResult ReadLegacyDemandFile(std::string_view bytes, parts_array_2d& parts);

// The message to show for an outcome: the newer-version text, the read
// error text for a file that could not be read through, empty otherwise
// (an unopenable demand file is passed over in silence).
std::u16string legacyDemandMessage(const LegacyReadResult& result);
