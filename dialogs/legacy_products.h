#pragma once
// The simple products as the earlier generation of the program kept them:
// a plain text file ("products5.xtx", else "products.xtx") that is read and
// never written. Items follow one another:
//
//     version              integer: texts in the single-byte code page below
//                          3, UTF-8 from 3; sizes as numbers up to 3, as
//                          texts in the size notation from 4
//     product count        integer
//     per product:
//       name               a line
//       piece count        integer
//       per piece:         length, width (numbers, or size lines from 4),
//                          quantity (integer), material (a line),
//                          allow rotation (integer, 0 = no), label (a line),
//                          four edge-band lines top, left, bottom, right,
//                          four thicknesses (numbers, or size lines from 4),
//                          from version 2 one more integer, not used
//       component count    integer
//       per component:     name (a line), a line not used, quantity (number)
//
// A number skips blanks and line ends before it, and whatever else stands on
// its line is skipped before the next line is read. A line is the whole
// next line without its line end (LF or CR LF); a last line without a line
// end is read whole.
//
// Nothing is allocated from a count in the file: products, pieces and
// components are made as they are read, so a count the text cannot hold
// ends in an error at the end of the text.

#include "model/products.h"

#include <cstdint>
#include <string_view>

// Where the text stopped making sense: the 1-based line of the item that
// could not be read.
struct LegacyProductsError {
    int32_t line = 0;
};

// Replaces `products` by the products of the text and returns true; an
// empty text, or one that ends before the product count, or a count of 0
// or below, gives no products. Sizes from version 4 are rounded up to
// 1/`denominator`; thicknesses are not rounded. False, `products` untouched,
// when an item cannot be read (a number that is not one, a negative count,
// the text ending inside a product).
bool ReadLegacyProductsText(std::string_view text, int32_t denominator, products_array& products,
                            LegacyProductsError& error);
