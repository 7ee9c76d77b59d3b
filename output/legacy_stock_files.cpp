/*
 * Reads the older stock text file. The path reader loads the bytes and hands them to the text
 * reader, which scans the header and items with a LegacyTextScanner. Items are gathered in a local
 * vector, and the stock array is resized and filled only after the last announced item is read, so
 * every failure returns with the array unchanged. The result carries the version, the counts and,
 * on failure, the line, record and field.
 */
#include "output/legacy_stock_files.h"

#include "output/legacy_text_scanner.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cstdint>
#include <vector>

using legacytext::LegacyTextScanner;
using legacytext::TokenFault;

namespace {

// End of text means the file stopped early (Truncated); any other fault means a value of the wrong
// kind (Garbled).
LegacyReadStatus statusOf(TokenFault fault)
{
    return fault == TokenFault::EndOfText ? LegacyReadStatus::Truncated : LegacyReadStatus::Garbled;
}

} // namespace

LegacyReadResult ReadLegacyStockText(std::string_view bytes, stock_array_2d& stock)
{
    LegacyReadResult result;
    LegacyTextScanner in(bytes);
    // Each failure fills status, line and field and returns a copy; record keeps the index the
    // loop last set, or -1 while still in the header.
    auto fail = [&](TokenFault fault, const char* field) {
        result.status = statusOf(fault);
        result.line = in.line();
        result.field = field;
        return result;
    };

    std::string_view word;
    if (TokenFault f = in.readWord(word); f != TokenFault::None) return fail(f, "name");
    int32_t version = 0;
    if (TokenFault f = in.readInteger(version); f != TokenFault::None) return fail(f, "version");
    result.version = version;
    int32_t count = 0;
    if (TokenFault f = in.readInteger(count); f != TokenFault::None) return fail(f, "count");
    // A negative count is refused as a garbled count rather than read as zero items.
    if (count < 0) return fail(TokenFault::NotANumber, "count");
    result.announced = count;

    // Items are kept as they are read, so a count the file cannot back never
    // decides how much memory is taken.
    std::vector<stock_as_number_2d> read;
    for (int32_t i = 0; i < count; ++i) {
        result.record = i;
        stock_as_number_2d item;
        double length = 0.0, width = 0.0;
        if (TokenFault f = in.readNumber(length); f != TokenFault::None) return fail(f, "length");
        if (TokenFault f = in.readNumber(width); f != TokenFault::None) return fail(f, "width");
        item.length = length;
        item.width = width;
        if (TokenFault f = in.readInteger(item.quantity); f != TokenFault::None) return fail(f, "quantity");
        std::string_view text;
        // The first readLine takes the rest of the quantity's line; the second is the label line
        // itself.
        in.readLine(text);
        if (!in.readLine(text)) return fail(TokenFault::EndOfText, "label");
        item.label.text = platform::latin1ToUtf16(text);
        if (TokenFault f = in.readNumber(item.price); f != TokenFault::None) return fail(f, "price");
        read.push_back(item);
        result.read = i + 1;
    }
    result.record = -1;
    // Only now is the target changed; resizing to the vector's size keeps the array exactly as
    // large as the items read.
    stock.resize(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i) stock.items[i] = read[i];
    return result;
}

LegacyReadResult ReadLegacyStockFile(stock_array_2d& stock, const std::string& path)
{
    std::string bytes;
    if (!platform::readFile(path, bytes)) {
        LegacyReadResult result;
        result.status = LegacyReadStatus::CannotOpen;
        return result;
    }
    return ReadLegacyStockText(bytes, stock);
}
