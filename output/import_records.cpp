#include "output/import_records.h"

#include "languages/own_text_file_details.h"
#include "model/column_kinds.h"
#include "model/fractional_text.h"
#include "model/record_fields.h"
#include "output/import_validation.h"
#include "platform/gui/data_grid.h"

#include <vector>

namespace {

// A conversion that failed: the row (as the preview numbers it) and what.
struct BuildError {
    std::string message;
};

QString withoutEdgeBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= u' ')
        ++b;
    while (e > b && s.at(e - 1).unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

// The name of a field in the message of a cell that does not convert.
const char* fieldName(DemandField f)
{
    switch (f) {
    case dfQuantity: return "quantity";
    case dfRotation: return "rotation";
    case dfGrain: return "grain";
    default: return "value";
    }
}

const char* fieldName(StockField f)
{
    switch (f) {
    case sfQuantity: return "quantity";
    case sfPriority: return "priority";
    case sfPrice: return "price";
    case sfGrain: return "grain";
    default: return "value";
    }
}

// One preview row on its way into a record: each field is read by the
// kind of its column (model/column_kinds.h), from the text the check left
// in its cell; a field without a column keeps the record's default, a
// blank cell stands for what its kind says.
template <typename Field, size_t N>
class RowReader {
public:
    RowReader(const gui::DataGrid& grid, int row, const int32_t (&columns)[N])
        : m_grid(grid), m_row(row), m_columns(columns)
    {
    }

    bool given(int32_t col) const { return col >= 0 && !text(col).isEmpty(); }

    // The field into the record member that holds it (model/record_fields.h).
    void read(Field f, const FieldPlace& place) const
    {
        if (place.size)
            read(f, *place.size);
        else if (place.text)
            read(f, *place.text);
        else if (place.whole)
            read(f, *place.whole);
        else if (place.number)
            read(f, *place.number);
        else if (place.flag)
            read(f, *place.flag);
    }

    // A size, a grinding, a trim.
    void read(Field f, fractional_double& target) const
    {
        if (given(m_columns[f]))
            target = ParseFraction(text(m_columns[f]).toStdU16String());
    }
    // A name, a label, a customer.
    void read(Field f, my_w_string& target) const
    {
        if (given(m_columns[f]))
            target = my_w_string(text(m_columns[f]).toStdU16String());
    }
    // A count.
    void read(Field f, int32_t& target) const
    {
        const int32_t col = m_columns[f];
        if (col < 0)
            return;
        if (!given(col))
            target = kindOf(f).blankValue();
        else if (!parseImportInteger(text(col), target))
            fail(f, col);
    }
    // A price.
    void read(Field f, double& target) const
    {
        const int32_t col = m_columns[f];
        if (col < 0)
            return;
        if (!given(col))
            target = kindOf(f).blankValue();
        else if (!parseImportNumber(text(col), target))
            fail(f, col);
    }
    // A grain or a check box: the low byte of the integer, so -1 is 255
    // (not set); no column 255.
    void read(Field f, uint8_t& target) const
    {
        const int32_t col = m_columns[f];
        int32_t v = 255;
        if (col >= 0 && !given(col))
            v = kindOf(f).blankValue();
        else if (col >= 0 && !parseImportInteger(text(col), v))
            fail(f, col);
        target = static_cast<uint8_t>(v & 0xFF);
    }

private:
    static ColumnKind kindOf(DemandField f) { return demandColumnKind(f); }
    static ColumnKind kindOf(StockField f) { return stockColumnKind(f); }

    QString text(int32_t col) const { return withoutEdgeBlanks(m_grid.cellText(col, m_row)); }

    [[noreturn]] void fail(Field f, int32_t col) const
    {
        throw BuildError{"Row " + std::to_string(m_row) + ", column " + std::to_string(col) + ": the " +
                         fieldName(f) + " '" + m_grid.cellText(col, m_row).toStdString() +
                         "' is not a valid number."};
    }

    const gui::DataGrid& m_grid;
    int m_row;
    const int32_t (&m_columns)[N];
};

template <size_t N>
bool columnsInGrid(const gui::DataGrid& grid, const int32_t (&columns)[N], size_t skip, std::string& error)
{
    for (size_t i = 0; i < N; ++i) {
        if (i == skip)
            continue;
        if (columns[i] >= grid.colCount()) {
            error = ownTextUtf8(ownTxtImportMapMissingColumn, {std::to_string(columns[i])});
            return false;
        }
    }
    return true;
}

// The rows that become records: checked, with something in a column a
// field reads. A row without a size becomes a record all the same: the
// grid's tidy-up leaves it out and names it with what it held, so that no
// row of the file goes without a word. A row that holds nothing in any
// mapped column is no row of the table's data.
template <size_t N>
std::vector<int> takenRows(const gui::DataGrid& grid, const int32_t (&columns)[N], size_t skip)
{
    const int32_t check = columns[0];
    std::vector<int> rows;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        if (check < 0 || (grid.hasCheckBox(check, row) && !grid.isChecked(check, row)))
            continue;
        bool held = false;
        for (size_t i = 1; i < N && !held; ++i)
            held = i != skip && columns[i] >= 0 && !withoutEdgeBlanks(grid.cellText(columns[i], row)).isEmpty();
        if (held)
            rows.push_back(row);
    }
    return rows;
}

} // namespace

bool PartsFromImportPreview(parts_array_2d& parts, const gui::DataGrid& pgData,
                            const int32_t (&m)[project::kDemandFieldCount], const edgebands_array& bands,
                            std::string& error)
{
    if (!columnsInGrid(pgData, m, size_t(-1), error))
        return false;
    const std::vector<int> rows = takenRows(pgData, m, size_t(-1));
    parts_array_2d built;
    built.resize(static_cast<int32_t>(rows.size()));
    try {
        for (size_t i = 0; i < rows.size(); ++i) {
            const RowReader<DemandField, project::kDemandFieldCount> r(pgData, rows[i], m);
            part_as_number_2d& p = built.items[i];
            p.source_row = rows[i];
            for (int f = 0; f < dfCount; ++f)
                r.read(DemandField(f), placeOf(p, DemandField(f)));
            bands.resolve_thicknesses(p.edge_band);
            p.useit = 1;
        }
    } catch (const BuildError& e) {
        error = e.message;
        return false;
    }
    parts = built;
    return true;
}

bool StockFromImportPreview(stock_array_2d& stock, const gui::DataGrid& pgData,
                            const int32_t (&m)[project::kStockFieldCount], std::string& error)
{
    // The Defects entry is no part of an import.
    if (!columnsInGrid(pgData, m, sfDefects, error))
        return false;
    const std::vector<int> rows = takenRows(pgData, m, sfDefects);
    stock_array_2d built;
    built.resize(static_cast<int32_t>(rows.size()));
    try {
        for (size_t i = 0; i < rows.size(); ++i) {
            const RowReader<StockField, project::kStockFieldCount> r(pgData, rows[i], m);
            stock_as_number_2d& s = built.items[i];
            s.source_row = rows[i];
            for (int f = 0; f < sfCount; ++f)
                r.read(StockField(f), placeOf(s, StockField(f)));
            s.useit = 1;
        }
    } catch (const BuildError& e) {
        error = e.message;
        return false;
    }
    stock = built;
    return true;
}
