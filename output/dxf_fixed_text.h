#pragma once
// The fixed parts of the DXF files that TDXFShapeWriter writes: everything
// of an empty metric AC1015 drawing except the viewport table and the
// entities. Lines end in '\n' here; the writer turns them into CR LF.

#include <string>

namespace dxf {

// The HEADER and CLASSES sections up to the value of $HANDSEED.
const std::string& headerBeforeHandseed();
// The rest of the header and the opening of the TABLES section; the
// viewport table comes next.
const std::string& headerAfterHandseed();
// The tables after the viewport table, the end of TABLES and the BLOCKS
// section.
const std::string& tablesAndBlocks();
// The OBJECTS section and the closing "0" / "EOF" (no line break after it).
const std::string& objects();

// The handle seed of the fixed header: above every fixed handle.
constexpr unsigned kHandseed = 0x1000;

} // namespace dxf
