// The .xls reader's outcome as bytes, from the child process that ran the
// library to the parent. Little-endian throughout:
//   "SXT1", status (1 byte),
//   cell count (4), per cell: row (4), column (4), kind (1: number, 2: text),
//     then the number's IEEE bits (8) or the text's UTF-16 unit count (4)
//     and its units (2 each),
//   formula cell count (4), per cell: row (4), column (4),
//   count of formula records outside the sheet (4),
//   "END."
// The parent trusts none of it: a child the file has taken over could send
// anything.

#include "platform/gui/spreadsheet_xls.h"

#include <algorithm>
#include <cstring>

namespace platform::xls {

namespace {

// Marks the start and end of a message; decode refuses bytes that lack either mark, and any bytes
// that follow the end mark.
constexpr std::string_view kMagic = "SXT1";
constexpr std::string_view kEnd = "END.";
// Kind bytes of a cell; decode refuses any other value.
constexpr std::uint8_t kNumber = 1;
constexpr std::uint8_t kText = 2;

// Appends v low byte first, so 0x01020304 becomes the bytes 04 03 02 01.
void put32(std::string& out, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// Low 32 bits first, then high, the order Input::u64 reads them back in.
void put64(std::string& out, std::uint64_t v)
{
    put32(out, static_cast<std::uint32_t>(v));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}

// A cursor over the received bytes. Each reader first checks that enough bytes remain. On a
// shortfall it returns false without advancing or writing its output; it advances only on success.
class Input {
public:
    explicit Input(std::string_view bytes) : m_bytes(bytes) {}

    size_t left() const { return m_bytes.size() - m_at; }

    bool take(std::string_view expected)
    {
        if (left() < expected.size() || m_bytes.substr(m_at, expected.size()) != expected) return false;
        m_at += expected.size();
        return true;
    }
    bool u8(std::uint8_t& v)
    {
        if (left() < 1) return false;
        v = static_cast<std::uint8_t>(m_bytes[m_at++]);
        return true;
    }
    bool u32(std::uint32_t& v)
    {
        if (left() < 4) return false;
        v = 0;
        // Each byte passes through unsigned char first, so a byte above 0x7F is not sign-extended
        // into the high bits.
        for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_at + k])) << (8 * k);
        m_at += 4;
        return true;
    }
    bool u64(std::uint64_t& v)
    {
        std::uint32_t low = 0, high = 0;
        if (!u32(low) || !u32(high)) return false;
        v = static_cast<std::uint64_t>(high) << 32 | low;
        return true;
    }
    bool units(std::uint32_t count, std::u16string& text)
    {
        // Dividing what is left, rather than doubling count, keeps a huge count from overflowing.
        // With 5 bytes left, 5 / 2 = 2 units fit, so a count of 3 is refused before the string is
        // resized.
        if (left() / 2 < count) return false;
        text.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(m_bytes[m_at]) | static_cast<unsigned char>(m_bytes[m_at + 1]) << 8);
            m_at += 2;
        }
        return true;
    }
    // A cell inside a sheet's limits.
    bool cell(SpreadsheetCellRef& ref)
    {
        std::uint32_t row = 0, column = 0;
        if (!u32(row) || !u32(column)) return false;
        // A row or column outside the sheet's limits is refused here, before it can reach the
        // table.
        if (row >= static_cast<std::uint32_t>(kSpreadsheetMaxRows) || column >= static_cast<std::uint32_t>(kSpreadsheetMaxColumns)) return false;
        ref = {static_cast<int>(row), static_cast<int>(column)};
        return true;
    }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
};

} // namespace

// Writes the outcome in the order the header gives. Only an Ok outcome contributes cells, formula
// cells and the stray count; any other status writes zero for all three.
std::string encode(const Outcome& outcome)
{
    std::string out(kMagic);
    out.push_back(static_cast<char>(outcome.status));
    const SpreadsheetTable& table = outcome.table;
    // Cells go to their own buffer because their count precedes them and is known only once the
    // empty cells have been skipped.
    std::string cells;
    std::uint32_t count = 0;
    if (outcome.status == Status::Ok) {
        for (int r = 0; r < table.rowCount(); ++r) {
            for (int c = 0; c < table.columnCount(); ++c) {
                const SpreadsheetCell& cell = table.cell(r, c);
                if (cell.isEmpty()) continue;
                put32(cells, static_cast<std::uint32_t>(r));
                put32(cells, static_cast<std::uint32_t>(c));
                if (cell.kind == SpreadsheetCell::Kind::Number) {
                    cells.push_back(static_cast<char>(kNumber));
                    std::uint64_t bits = 0;
                    // The double's bit pattern is written as it is, so negative zero and NaN
                    // payloads come back unchanged.
                    std::memcpy(&bits, &cell.number, sizeof bits);
                    put64(cells, bits);
                } else {
                    cells.push_back(static_cast<char>(kText));
                    // The length is in UTF-16 units, so a surrogate pair counts as two.
                    put32(cells, static_cast<std::uint32_t>(cell.text.size()));
                    for (char16_t unit : cell.text) {
                        cells.push_back(static_cast<char>(unit & 0xFF));
                        cells.push_back(static_cast<char>(unit >> 8));
                    }
                }
                ++count;
            }
        }
    }
    put32(out, count);
    out += cells;
    const auto& formulas = outcome.status == Status::Ok ? outcome.formulaCells : std::vector<SpreadsheetCellRef>();
    put32(out, static_cast<std::uint32_t>(formulas.size()));
    for (const SpreadsheetCellRef& ref : formulas) {
        put32(out, static_cast<std::uint32_t>(ref.row));
        put32(out, static_cast<std::uint32_t>(ref.column));
    }
    put32(out, outcome.status == Status::Ok ? outcome.strayFormulas : 0);
    out += kEnd;
    return out;
}

// Everything is read into a local Outcome, and outcome is assigned only after every check passes,
// so on false the caller's outcome is untouched.
bool decode(std::string_view bytes, Outcome& outcome)
{
    Input in(bytes);
    Outcome read;
    std::uint8_t status = 0;
    // The status byte must not exceed the value of Status::OutOfMemory before it is cast to
    // Status.
    if (!in.take(kMagic) || !in.u8(status) || status > static_cast<std::uint8_t>(Status::OutOfMemory)) return false;
    read.status = static_cast<Status>(status);

    std::uint32_t count = 0;
    // The smallest cell takes 9 bytes: a count beyond what is left is a lie.
    if (!in.u32(count) || count > in.left() / 9) return false;
    // The table's extent so far, kept as long long so that the product below cannot overflow int.
    long long rows = 0, columns = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        SpreadsheetCellRef ref;
        std::uint8_t kind = 0;
        if (!in.cell(ref) || !in.u8(kind)) return false;
        rows = std::max<long long>(rows, ref.row + 1);
        columns = std::max<long long>(columns, ref.column + 1);
        // Checked before setNumber or setText grows the table: a single cell at row 999, column
        // 999 already means 1000 × 1000 cells.
        if (rows * columns > kSpreadsheetMaxCells) return false;
        if (kind == kNumber) {
            std::uint64_t bits = 0;
            if (!in.u64(bits)) return false;
            double number = 0.0;
            std::memcpy(&number, &bits, sizeof number);
            read.table.setNumber(ref.row, ref.column, number);
        } else if (kind == kText) {
            std::uint32_t length = 0;
            std::u16string text;
            if (!in.u32(length) || !in.units(length, text)) return false;
            read.table.setText(ref.row, ref.column, std::move(text));
        } else {
            return false;
        }
    }

    // Each formula cell takes 8 bytes, so a count of 3 needs at least 24 bytes left. The check
    // also keeps reserve from allocating for a count the message cannot hold.
    if (!in.u32(count) || count > in.left() / 8) return false;
    read.formulaCells.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        SpreadsheetCellRef ref;
        if (!in.cell(ref)) return false;
        read.formulaCells.push_back(ref);
    }
    if (!in.u32(read.strayFormulas)) return false;
    // Any byte after the end mark makes the whole message invalid.
    if (!in.take(kEnd) || in.left() != 0) return false;
    outcome = std::move(read);
    return true;
}

} // namespace platform::xls
