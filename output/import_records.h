#pragma once
// Records from the checked rows of the import preview, once the person has
// mapped its columns and the check has passed (import_validation.h). The
// maps are those of `project`: for each field, the preview column that feeds
// it, -1 for none.
//
// A row becomes a record when its check box is checked and a column that
// feeds a field holds something in it (a row without a size too: the
// grid's tidy-up names it as it leaves it out); a field without a column
// keeps the record's default. Each record remembers its preview row (source_row) and is in use.
//   sizes, grinding, trims  the fraction the cell's text reads as
//   Quantity                the integer; 1 when the cell is blank
//   Priority                the integer; 0 when blank
//   Price                   the number; 0 when blank
//   texts                   trimmed; band thicknesses from the catalog
//   Grain                   the integer's low byte (-1 is 255, not set);
//                           a blank cell 0; no column 255
//   Rotation                the same, a blank cell 1; no column 255 (the
//                           grid shows it ticked: the piece may turn)

#include "model/materials_edgebands.h"
#include "model/part_as_number_2d.h"
#include "model/project_settings.h"
#include "model/stock_as_number_2d.h"

#include <string>

namespace gui {
class DataGrid;
}

// True with the records in `parts`; false, `parts` untouched and `error`
// naming the row and field, when a cell does not convert (a cell the check
// passed always does) or a map entry names no column of the preview.
bool PartsFromImportPreview(parts_array_2d& parts, const gui::DataGrid& pgData,
                            const int32_t (&columns)[project::kDemandFieldCount], const edgebands_array& bands,
                            std::string& error);
bool StockFromImportPreview(stock_array_2d& stock, const gui::DataGrid& pgData,
                            const int32_t (&columns)[project::kStockFieldCount], std::string& error);
