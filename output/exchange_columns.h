#pragma once
// The columns of the program's own demand and stock tables (.csv and
// .xlsx), in their order, listed once: the writers write them in this order
// and the reader of the program's layout takes a table by it. Each column
// names the field it holds (model/column_kinds.h), whose kind says how its
// value is written and read, and the import field (import_fields.h) whose
// caption titles it in the import dialog.

#include "model/column_kinds.h"

#include <cstdint>
#include <vector>

struct ExchangeColumn {
    int32_t field = -1;    // a DemandField or a StockField
    int32_t titleCode = 0; // the import field code whose caption titles the column
};

// The demand's 15 columns: length, width, quantity, material, the fifth
// column (the grain in grain mode, the Rotation otherwise, titled so), the
// label, the band names top/left/bottom/right, the grinding
// top/left/bottom/right and the customer.
std::vector<ExchangeColumn> demandExchangeColumns(bool grainMode);

// The stock's columns: length, width, quantity, material, the grain where
// `withGrain`, the label, the price, the trims top/left/bottom/right and
// the priority. The text line always has its grain column; the workbook
// has it in grain mode only (11 or 12 columns).
std::vector<ExchangeColumn> stockExchangeColumns(bool withGrain);
