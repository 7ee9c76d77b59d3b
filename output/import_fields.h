#pragma once
// The fields a column of an imported demand or stock table can feed: their
// codes (kept per column as the import order of `project`), the captions the
// import dialog shows in its header row (text slots of the current
// language), the entries of the import maps of `project`, and the kind of
// cell each field is.
//
// A column's field is known only by its header caption, compared exactly
// with the captions of the current language.

#include "model/column_kinds.h"
#include "model/record_fields.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

enum class ImportKind { Demand, Stock };

struct ImportField {
    int32_t code = 0;     // the field code kept in the import order
    int32_t mapEntry = -1; // its entry in DemandImportColumns / StockImportColumns
    // The kind its column has in the grid the field feeds
    // (model/column_kinds.h): its cells are checked and read by it, as a
    // typed cell of that column is.
    ColumnKind kind;
};

// The fields of a kind in the order a header is matched against them; a
// caption that two fields share (never in the built-in languages) goes to
// the first.
const std::vector<ImportField>& importFields(ImportKind kind);

// The caption of a field code in the current language: its field's title
// (model/record_fields.h); empty for a code that names no field of the kind
// (0, -1, the angle codes 16 and 17).
QString importFieldCaption(ImportKind kind, int32_t code);

// A field's title in the current language, the side joined by a hyphen.
QString fieldTitleText(FieldTitle title);

// The field whose caption the header text is, exactly (case-sensitive);
// null for an empty header or one that names no field.
const ImportField* importFieldOfHeader(ImportKind kind, const QString& header);

// The items of the header's list of fields, the empty item (no field) first.
// Demand: Rotation, or Grain in grain mode; stock: Grain in grain mode only.
QStringList importFieldChoices(ImportKind kind, bool grainMode);

// The field of a code, or of a map entry; null for none.
const ImportField* importFieldOfCode(ImportKind kind, int32_t code);
const ImportField* importFieldOfEntry(ImportKind kind, int32_t mapEntry);

// A stored field code as the mode's header shows it: the demand's Rotation
// and Grain both name the fifth column of the grid, which holds the grain
// in grain mode and the rotation otherwise, so each becomes the one the
// mode has. Every other code is itself.
int32_t importCodeForMode(ImportKind kind, int32_t code, bool grainMode);

// The number of entries of the kind's import map and the entry of the check
// column (always 0).
int32_t importMapSize(ImportKind kind);
inline constexpr int32_t kImportCheckEntry = 0;
// The stock map's Defects entry, which the import leaves as it is.
inline constexpr int32_t kStockDefectsEntry = 12;
