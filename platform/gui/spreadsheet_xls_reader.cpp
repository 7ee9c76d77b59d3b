// Reads the first worksheet of an older binary (.xls) workbook through
// libfreexl, which hands texts over as UTF-8 and dates as ISO texts.

#include "platform/gui/spreadsheet.h"

#include "platform/files.h"
#include "platform/text.h"

#include <freexl.h>

namespace platform {

namespace {

struct FreexlCloser {
    const void* handle = nullptr;
    ~FreexlCloser()
    {
        if (handle) freexl_close(handle);
    }
};

} // namespace

SpreadsheetReadResult readXls(const std::string& path)
{
    SpreadsheetReadResult result;
    if (!fileExists(path)) {
        result.error = "Cannot open the file: " + path;
        return result;
    }
    FreexlCloser xls;
    const int opened = freexl_open(path.c_str(), &xls.handle);
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_FILE_NOT_FOUND) result.error = "Cannot open the file: " + path;
        else result.error = "The file is not a valid .xls workbook: " + path;
        return result;
    }
    unsigned int info = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        result.error = "The workbook is protected by a password: " + path;
        return result;
    }
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0) {
        result.error = "The file holds no worksheet: " + path;
        return result;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(xls.handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK) {
        result.error = "The workbook's first worksheet cannot be read: " + path;
        return result;
    }
    if (rows > static_cast<unsigned>(kSpreadsheetMaxRows) || columns > kSpreadsheetMaxColumns
        || static_cast<long long>(rows) * columns > kSpreadsheetMaxCells) {
        result.error = "The worksheet is too large to read: " + path;
        return result;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(xls.handle, r, c, &value) != FREEXL_OK) {
                result.table = SpreadsheetTable();
                result.error = "The workbook's first worksheet is damaged: " + path;
                return result;
            }
            const int row = static_cast<int>(r);
            const int column = static_cast<int>(c);
            switch (value.type) {
            case FREEXL_CELL_INT:
                result.table.setNumber(row, column, value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                result.table.setNumber(row, column, value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (value.value.text_value && *value.value.text_value)
                    result.table.setText(row, column, utf8ToUtf16(value.value.text_value));
                break;
            default:
                break;
            }
        }
    }
    result.ok = true;
    return result;
}

} // namespace platform
