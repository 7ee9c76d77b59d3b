#pragma once
// The columns of the program's own demand and stock tables (.csv and
// .xlsx), in their order, listed once: the writers write them in this order
// and the reader of the program's layout takes a table by it. Each column
// names the field it holds (model/column_kinds.h), whose kind says how its
// value is written and read, the import field (import_fields.h) whose
// caption titles it in the import dialog, and the title the file's own
// title row gives it.

#include "model/column_kinds.h"

#include <cstdint>
#include <string>
#include <vector>

struct ExchangeColumn {
    int32_t field = -1;    // a DemandField or a StockField
    int32_t titleCode = 0; // the import field code whose caption titles the column
    // The column's title in the file's title row, the same in every
    // language (a reader on any desktop compares it as it stands); empty
    // where the table has no title row (the stock).
    std::string fileTitle;
};

// The demand's 15 columns: length, width, quantity, material, the fifth
// column (the grain in grain mode, the Rotation otherwise), the label, the
// band names top/left/bottom/right, the grinding top/left/bottom/right and
// the customer. Its title row is what says whether the fifth column holds
// the grains ("Grain") or the rotations ("Rotation"): a reader in either
// mode takes the column for what its title names.
std::vector<ExchangeColumn> demandExchangeColumns(bool grainMode);

// The stock's columns: length, width, quantity, material, the grain where
// `withGrain`, the label, the price, the trims top/left/bottom/right and
// the priority. The writers always write the grain column; a workbook of
// an earlier version may lack it (11 columns). No title row: the count of
// the columns says whether the grain is there, and the grain means the same
// in either mode.
std::vector<ExchangeColumn> stockExchangeColumns(bool withGrain);
