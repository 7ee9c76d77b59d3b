#pragma once
// The stock file of the earlier generation of the program
// ("TAVRENOS2D.XTX" in the working folder). It is read, never written.
//
// A first word (ignored), the version (not used) and the count of items;
// per item the length and width (numbers), the quantity with the rest of
// its line, the label line (single bytes) and the price.
//
// A file that ends before its items are complete, or holds something else
// where a number belongs, is refused as a whole: the array is replaced only
// by a file read to its last item.

#include "model/stock_as_number_2d.h"
#include "output/legacy_read_result.h"

#include <string>
#include <string_view>

inline constexpr const char* kLegacyStockFileName = "TAVRENOS2D.XTX";

// Reads the file at path into stock (see ReadLegacyStockText).
LegacyReadResult ReadLegacyStockFile(stock_array_2d& stock, const std::string& path);

// Reads the bytes of a file. On Ok the array holds exactly the items read
// (none for a count of 0); on any other outcome it is untouched.
LegacyReadResult ReadLegacyStockText(std::string_view bytes, stock_array_2d& stock);
