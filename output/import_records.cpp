#include "output/import_records.h"

#include "languages/own_text_file_details.h"
#include "model/fractional_text.h"
#include "output/import_validation.h"
#include "platform/gui/data_grid.h"

#include <vector>

namespace {

// A conversion that failed: the row (as the preview numbers it) and what.
struct BuildError {
    std::string message;
};

QString trimmedText(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= u' ')
        ++b;
    while (e > b && s.at(e - 1).unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

// One preview row on its way into a record.
class RowReader {
public:
    RowReader(const gui::DataGrid& grid, int row) : m_grid(grid), m_row(row) {}

    bool present(int32_t col) const { return col >= 0; }
    bool unset(int32_t col) const { return m_grid.isCellUnset(col, m_row); }
    QString text(int32_t col) const { return trimmedText(m_grid.cellText(col, m_row)); }
    bool given(int32_t col) const { return present(col) && !text(col).isEmpty(); }

    void fraction(int32_t col, fractional_double& target) const
    {
        if (given(col))
            target = ParseFraction(text(col).toStdU16String());
    }
    void words(int32_t col, my_w_string& target) const
    {
        if (given(col))
            target = my_w_string(text(col).toStdU16String());
    }
    void integer(int32_t col, int32_t& target, int32_t whenBlank, const char* what) const
    {
        if (!present(col))
            return;
        if (!given(col)) {
            target = whenBlank;
            return;
        }
        if (!parseImportInteger(text(col), target))
            fail(col, what);
    }
    void number(int32_t col, double& target, const char* what) const
    {
        if (!present(col))
            return;
        if (!given(col)) {
            target = 0.0;
            return;
        }
        if (!parseImportNumber(text(col), target))
            fail(col, what);
    }
    // Grain and rotation: the low byte of the integer, so -1 is 255 (not
    // set); no column 255; a cell without a value `whenBlank`.
    uint8_t flag(int32_t col, uint8_t whenBlank, const char* what) const
    {
        if (!present(col))
            return 255;
        if (!given(col))
            return whenBlank;
        int32_t v = 0;
        if (!parseImportInteger(text(col), v))
            fail(col, what);
        return static_cast<uint8_t>(v & 0xFF);
    }

private:
    [[noreturn]] void fail(int32_t col, const char* what) const
    {
        throw BuildError{"Row " + std::to_string(m_row) + ", column " + std::to_string(col) + ": the " + what +
                         " '" + m_grid.cellText(col, m_row).toStdString() + "' is not a valid number."};
    }

    const gui::DataGrid& m_grid;
    int m_row;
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

// The rows that become records: checked, with a length or a width.
std::vector<int> takenRows(const gui::DataGrid& grid, int32_t check, int32_t length, int32_t width)
{
    std::vector<int> rows;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        if (check < 0 || (grid.hasCheckBox(check, row) && !grid.isChecked(check, row)))
            continue;
        const RowReader r(grid, row);
        if (r.given(length) || r.given(width))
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
    const std::vector<int> rows = takenRows(pgData, m[0], m[1], m[2]);
    parts_array_2d built;
    built.resize(static_cast<int32_t>(rows.size()));
    try {
        for (size_t i = 0; i < rows.size(); ++i) {
            const RowReader r(pgData, rows[i]);
            part_as_number_2d& p = built.items[i];
            p.source_row = rows[i];
            r.fraction(m[1], p.length);
            r.fraction(m[2], p.width);
            r.integer(m[3], p.quantity, 1, "quantity");
            r.words(m[4], p.material);
            r.words(m[5], p.label);
            r.words(m[6], p.edge_band.top_name);
            r.words(m[7], p.edge_band.left_name);
            r.words(m[8], p.edge_band.bottom_name);
            r.words(m[9], p.edge_band.right_name);
            bands.resolve_thicknesses(p.edge_band);
            r.fraction(m[10], p.grinding.top_thick);
            r.fraction(m[11], p.grinding.left_thick);
            r.fraction(m[12], p.grinding.bottom_thick);
            r.fraction(m[13], p.grinding.right_thick);
            r.words(m[16], p.customer);
            p.allow_rotation = r.flag(m[17], 1, "rotation");
            p.grain = r.flag(m[18], 0, "grain");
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
    if (!columnsInGrid(pgData, m, 12, error))
        return false;
    const std::vector<int> rows = takenRows(pgData, m[0], m[1], m[2]);
    stock_array_2d built;
    built.resize(static_cast<int32_t>(rows.size()));
    try {
        for (size_t i = 0; i < rows.size(); ++i) {
            const RowReader r(pgData, rows[i]);
            stock_as_number_2d& s = built.items[i];
            s.source_row = rows[i];
            r.fraction(m[1], s.length);
            r.fraction(m[2], s.width);
            r.integer(m[3], s.quantity, 1, "quantity");
            r.words(m[4], s.material);
            r.words(m[5], s.label);
            r.fraction(m[6], s.trim.top_thick);
            r.fraction(m[7], s.trim.left_thick);
            r.fraction(m[8], s.trim.bottom_thick);
            r.fraction(m[9], s.trim.right_thick);
            r.integer(m[10], s.priority, 0, "priority");
            r.number(m[11], s.price, "price");
            s.grain = r.flag(m[13], 0, "grain");
            s.useit = 1;
        }
    } catch (const BuildError& e) {
        error = e.message;
        return false;
    }
    stock = built;
    return true;
}
