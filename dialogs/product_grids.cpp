/*
 * Moves products, their pieces and their extra components between the model records and three
 * DataGrids. The products grid keeps a copy of each product as the object of its row's first cell.
 * The definition grid spreads each piece over the columns the project settings assign. The
 * components grid holds a name and a quantity per row. Writers fill rows from records, readers
 * rebuild records from every data row, and the Normalize functions tidy a grid in place, dropping
 * rows that would make no usable record. The helpers in the unnamed namespace skip any column the
 * grid lacks, so a settings position outside the grid is neither read nor written.
 */
#include "dialogs/product_grids.h"

#include "dialogs/paste_checks.h"
#include "dialogs/product_texts.h"
#include "model/column_kinds.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/products.h"
#include "model/project_settings.h"
#include "platform/gui/data_grid.h"
#include "platform/text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Fixed columns of the products grid (name, label) and of the components grid (name, quantity);
// the definition grid takes its columns from the settings instead.
constexpr int kNameCol = 0;
constexpr int kLabelCol = 1;
constexpr int kComponentNameCol = 0;
constexpr int kComponentQuantityCol = 1;

QString qs(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// True only for a column index inside the grid; every helper below checks it before touching a
// cell.
bool has(const gui::DataGrid& grid, int col)
{
    return col >= 0 && col < grid.colCount();
}

// The cell's text with the white space around it cut off by platform::trim.
QString trimmedText(const gui::DataGrid& grid, int col, int row)
{
    return qs(platform::trim(grid.cellText(col, row).toStdU16String()));
}

// A cell counts as blank when it was never set or when it holds only white space.
bool isBlank(const gui::DataGrid& grid, int col, int row)
{
    return grid.isCellUnset(col, row) || trimmedText(grid, col, row).isEmpty();
}

// Parses the trimmed text with ParseFraction; callers test isBlank first wherever a blank cell
// must keep a default.
fractional_double fractionOf(const gui::DataGrid& grid, int col, int row)
{
    return ParseFraction(trimmedText(grid, col, row).toStdU16String());
}

// The quantity as a piece takes it: an integer, a typed number rounded to
// the nearest one, anything else (text that missed the cell check) as 1.
int32_t quantityOf(const gui::DataGrid& grid, int col, int row)
{
    if (!has(grid, col) || isBlank(grid, col, row))
        return 1;
    // Text that does not read as a finite number falls back to 1.
    const std::optional<double> value = grid.cellValue(col, row).toNumber();
    if (!value || !std::isfinite(*value))
        return 1;
    // std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Values beyond the
    // int32_t range clamp to its ends, so 1e12 becomes 2147483647.
    const double rounded = std::round(*value);
    if (rounded > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (rounded < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

// Grid positions of each piece field, copied from the project so that one lookup serves a whole
// pass. The four-element arrays run top, left, bottom, right, the order that writePiece and
// readPiece pair with the band names and grinding thicknesses.
struct PieceColumns {
    int index, length, width, quantity, material, label, customer, rotation, grain, a1, a2;
    int band[4];     // top, left, bottom, right
    int grinding[4]; // top, left, bottom, right
};

PieceColumns piecesColumns(const class project& p)
{
    return {p.parts_index_col,
            p.parts_length_col,
            p.parts_width_col,
            p.parts_quantity_col,
            p.parts_material_col,
            p.parts_label_col,
            p.parts_customer_col,
            p.parts_rotation_col,
            p.parts_grain_col,
            p.parts_a1_col,
            p.parts_a2_col,
            {p.parts_band_top_col, p.parts_band_left_col, p.parts_band_bottom_col, p.parts_band_right_col},
            {p.parts_grinding_top_col, p.parts_grinding_left_col, p.parts_grinding_bottom_col,
             p.parts_grinding_right_col}};
}

// This setter and the ones below write only where has() allows, so a field without a column is
// dropped without notice.
void setText(gui::DataGrid& grid, int col, int row, const QString& text)
{
    if (has(grid, col))
        grid.setCellText(col, row, text);
}

void setFraction(gui::DataGrid& grid, int col, int row, const fractional_double& value)
{
    setText(grid, col, row, qs(FormatFraction(value)));
}

// Creates the check box only on first use and then sets its state, so the alignment takes effect
// only when the box is created.
void setBox(gui::DataGrid& grid, int col, int row, bool checked, Qt::Alignment alignment)
{
    if (!has(grid, col))
        return;
    if (!grid.hasCheckBox(col, row))
        grid.setCellCheckBox(col, row, true, alignment);
    grid.setChecked(col, row, checked);
}

// Draws the grain through showGrain with the pictures made by MakeProductGrainPictures.
void setGrain(gui::DataGrid& grid, int col, int row, uint8_t grain, const QList<QPixmap>& pictures)
{
    if (!has(grid, col))
        return;
    showGrain(grid, col, row, grain, pictures);
}

// Fills one row from a piece. Texts go in as stored and sizes through FormatFraction. The row's
// font colour follows useit, so a piece not in use shows red.
void writePiece(const part_as_number_2d& part, gui::DataGrid& grid, int row, const PieceColumns& c,
                const QList<QPixmap>& grainPictures)
{
    setFraction(grid, c.length, row, part.length);
    setFraction(grid, c.width, row, part.width);
    if (has(grid, c.quantity))
        grid.setCellInt(c.quantity, row, part.quantity);
    setText(grid, c.material, row, qs(part.material.text));
    setText(grid, c.label, row, qs(part.label.text));
    setText(grid, c.customer, row, qs(part.customer.text));
    const cant& b = part.edge_band;
    // Pointer tables let one loop cover the four sides, in the same order as the PieceColumns
    // arrays.
    const my_w_string* names[4] = {&b.top_name, &b.left_name, &b.bottom_name, &b.right_name};
    const grinding_as_number_2d& g = part.grinding;
    const fractional_double* grinding[4] = {&g.top_thick, &g.left_thick, &g.bottom_thick, &g.right_thick};
    for (int side = 0; side < 4; ++side) {
        setText(grid, c.band[side], row, qs(names[side]->text));
        setFraction(grid, c.grinding[side], row, *grinding[side]);
    }
    setBox(grid, c.rotation, row, part.allow_rotation == 255 || part.allow_rotation != 0, Qt::AlignCenter);
    setGrain(grid, c.grain, row, part.grain, grainPictures);
    setBox(grid, c.index, row, part.useit != 0, Qt::AlignLeft | Qt::AlignVCenter);
    SetProductRowFontColor(grid, row, part.useit != 0);
}

// Builds a piece from one row, starting from a default part_as_number_2d. A blank size or an unset
// text cell keeps the default. A missing rotation or use box means 1. A grain cell holding
// anything other than 1 or 2 gives 0.
part_as_number_2d readPiece(const gui::DataGrid& grid, int row, const PieceColumns& c, const class project& settings)
{
    part_as_number_2d part;
    part.source_row = row;
    auto fraction = [&](int col, fractional_double& target) {
        if (has(grid, col) && !isBlank(grid, col, row))
            target = fractionOf(grid, col, row);
    };
    auto text = [&](int col, my_w_string& target) {
        // An unset cell keeps the default, but a set cell holding only spaces gives an empty text.
        if (has(grid, col) && !grid.isCellUnset(col, row))
            target.text = trimmedText(grid, col, row).toStdU16String();
    };
    fraction(c.length, part.length);
    fraction(c.width, part.width);
    part.quantity = quantityOf(grid, c.quantity, row);
    text(c.material, part.material);
    text(c.label, part.label);
    text(c.customer, part.customer);
    cant& b = part.edge_band;
    my_w_string* names[4] = {&b.top_name, &b.left_name, &b.bottom_name, &b.right_name};
    grinding_as_number_2d& g = part.grinding;
    fractional_double* grinding[4] = {&g.top_thick, &g.left_thick, &g.bottom_thick, &g.right_thick};
    for (int side = 0; side < 4; ++side) {
        text(c.band[side], *names[side]);
        fraction(c.grinding[side], *grinding[side]);
    }
    // Runs after the band names are read, because the catalog fills in the thicknesses from those
    // names.
    settings.edge_band_catalog.resolve_thicknesses(b);
    if (has(grid, c.grain)) {
        const qint64 data = grid.cellData(c.grain, row);
        part.grain = (data == 1 || data == 2) ? static_cast<uint8_t>(data) : 0;
    }
    if (has(grid, c.rotation))
        part.allow_rotation = grid.hasCheckBox(c.rotation, row) ? (grid.isChecked(c.rotation, row) ? 1 : 0) : 1;
    part.useit = (has(grid, c.index) && grid.hasCheckBox(c.index, row)) ? (grid.isChecked(c.index, row) ? 1 : 0) : 1;
    return part;
}

// Joins a column's two title rows into one cell, when the grid has both rows.
void mergeBoth(gui::DataGrid& grid, int col)
{
    if (has(grid, col) && grid.rowCount() > 1)
        grid.mergeCells(col, 0, col, 1);
}

void mergeGroup(gui::DataGrid& grid, const int (&cols)[4])
{
    // Both ends start at cols[0] and widen to give the span. Band columns 10, 11, 12 and 13 give
    // 10..13, a difference of 3, so row 0 is merged across them. Columns 10, 11, 12 and 15 differ
    // by 5 and stay apart. A single missing column cancels the merge.
    int first = cols[0];
    int last = cols[0];
    for (int col : cols) {
        if (!has(grid, col))
            return;
        first = std::min(first, col);
        last = std::max(last, col);
    }
    // Only four neighbouring columns form a group title.
    if (last - first == 3 && grid.rowCount() > 0)
        grid.mergeCells(first, 0, last, 0);
}

} // namespace

// --- the products grid ---

product* ProductOfRow(const gui::DataGrid& grid, int row)
{
    // Null for a title row, or when the grid has no column 0.
    if (!grid.isDataRow(row) || !has(grid, kNameCol))
        return nullptr;
    return grid.cellObject<product>(kNameCol, row);
}

void SetProductOfRow(gui::DataGrid& grid, int row, const product& value)
{
    // A copy always has its components list, empty or not.
    grid.setCellObject(kNameCol, row, std::make_shared<product>(value));
}

// A count of 0 or less leaves the grid untouched. Otherwise the row count becomes exactly the
// title rows plus one row per product: surplus old rows go, and rows that stay have their name,
// label and object overwritten.
void ProductsToGrid(const products_array& products, gui::DataGrid& grid)
{
    if (products.count <= 0)
        return;
    grid.setRowCount(grid.fixedRows() + products.count);
    for (int32_t i = 0; i < products.count; ++i) {
        const int row = grid.fixedRows() + i;
        const product& p = products.items[i];
        grid.setCellText(kNameCol, row, qs(p.name.text));
        grid.setCellText(kLabelCol, row, qs(p.label.text));
        SetProductOfRow(grid, row, p);
    }
}

// Reads every data row, blank rows included. Where a row holds a product object, that copy
// replaces the name and label just read, so edits to those cells count only for rows without an
// object. The array is resized to the row count before it is filled.
void ProductsFromGrid(products_array& products, const gui::DataGrid& grid)
{
    std::vector<product> read;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        product p;
        const QString name = trimmedText(grid, kNameCol, row);
        if (!name.isEmpty())
            p.name.text = name.toStdU16String();
        if (has(grid, kLabelCol)) {
            const QString label = trimmedText(grid, kLabelCol, row);
            if (!label.isEmpty())
                p.label.text = label.toStdU16String();
        }
        if (const product* held = ProductOfRow(grid, row))
            p = *held;
        read.push_back(p);
    }
    products.resize(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i)
        products.items[i] = read[i];
}

// --- the definition grid ---

void PiecesToProductGrid(const parts_array_2d& parts, gui::DataGrid& grid, const class project& settings,
                         const QList<QPixmap>& grainPictures)
{
    // With no pieces the grid keeps one blank row rather than none.
    if (parts.count <= 0) {
        ResetProductGridToOneRow(grid, settings);
        return;
    }
    // Cut back first, so that nothing of the rows shown before stays.
    grid.setRowCount(grid.fixedRows());
    grid.setRowCount(grid.fixedRows() + parts.count);
    const PieceColumns c = piecesColumns(settings);
    for (int32_t i = 0; i < parts.count; ++i)
        writePiece(parts.items[i], grid, grid.fixedRows() + i, c, grainPictures);
    // Numbers every row from 1 once all rows are filled.
    RenumberProductRows(grid, grid.firstDataRow(), settings);
}

void PiecesFromProductGrid(parts_array_2d& parts, const gui::DataGrid& grid, const class project& settings)
{
    const PieceColumns c = piecesColumns(settings);
    std::vector<part_as_number_2d> read;
    // Every data row becomes a piece, blank rows too; NormalizeProductGrid is what removes rows
    // without a size or quantity.
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        read.push_back(readPiece(grid, row, c, settings));
    parts.resize(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i)
        parts.items[i] = read[i];
}

void NormalizeProductGrid(gui::DataGrid& grid, const class project& settings, int32_t denominator)
{
    const PieceColumns c = piecesColumns(settings);
    // The size and text columns by the kinds of the demand layout.
    const DemandColumnMap map = mainDemandColumns(settings);
    // Each size column keeps the rounding direction of its ColumnKind; text columns are only
    // trimmed.
    std::vector<std::pair<int, SizeRounding>> sizes;
    std::vector<int> texts;
    for (int f = 0; f < dfCount; ++f) {
        const ColumnKind kind = demandColumnKind(DemandField(f));
        if (kind.kind == CellKind::Size)
            sizes.emplace_back(map.col[f], kind.rounding);
        else if (kind.kind == CellKind::Text)
            texts.push_back(map.col[f]);
    }
    // The index advances only when a row stays, because deleteRow moves the next row into the same
    // index.
    for (int row = grid.firstDataRow(); row < grid.rowCount();) {
        for (const auto& [col, rounding] : sizes)
            if (has(grid, col) && isBlank(grid, col, row))
                grid.setCellInt(col, row, 0);
        if (has(grid, c.quantity) && isBlank(grid, c.quantity, row))
            grid.setCellInt(c.quantity, row, 1);
        for (int col : texts)
            if (has(grid, col) && !grid.isCellUnset(col, row))
                grid.setCellText(col, row, trimmedText(grid, col, row));
        const fractional_double length = has(grid, c.length) ? fractionOf(grid, c.length, row) : fractional_double();
        const fractional_double width = has(grid, c.width) ? fractionOf(grid, c.width, row) : fractional_double();
        // A row goes when both sizes are 0 or less, or when its quantity is. Length 0 with width
        // 300 stays; length 0 with width 0 goes, and so does a quantity of -2. A quantity that is
        // no number reads as 1 and keeps its row.
        if ((length <= 0.0 && width <= 0.0) || quantityOf(grid, c.quantity, row) <= 0) {
            grid.deleteRow(row);
            continue;
        }
        // What the piece will hold, also for a quantity that is no number.
        if (has(grid, c.quantity))
            grid.setCellInt(c.quantity, row, quantityOf(grid, c.quantity, row));
        // Each size is rounded with the given denominator, in the direction its column kind sets,
        // and written back as fraction text.
        for (const auto& [col, rounding] : sizes) {
            if (!has(grid, col))
                continue;
            fractional_double value = fractionOf(grid, col, row);
            if (rounding == SizeRounding::Down)
                RoundFractionDown(value, denominator);
            else
                RoundFractionUp(value, denominator);
            setFraction(grid, col, row, value);
        }
        ++row;
    }
}

// Each row's number is the number above it plus 1, and the first data row gets 1. A value above
// that is not an integer counts as 0, so numbering restarts at 1. A firstRow outside the data rows
// does nothing. Example: firstRow 4 below a row numbered 2 gives 3, 4, 5 down the grid.
void RenumberProductRows(gui::DataGrid& grid, int firstRow, const class project& settings)
{
    const int col = settings.parts_index_col;
    if (!has(grid, col) || firstRow < grid.firstDataRow() || firstRow >= grid.rowCount())
        return;
    for (int row = firstRow; row < grid.rowCount(); ++row) {
        qint64 number = 1;
        if (row > grid.firstDataRow())
            number = grid.cellValue(col, row - 1).toInteger().value_or(0) + 1;
        grid.setCellInt(col, row, number);
    }
}

// Colours every non-fixed column of a data row; title rows are left alone.
void SetProductRowFontColor(gui::DataGrid& grid, int row, bool inUse)
{
    if (!grid.isDataRow(row))
        return;
    const QColor color = inUse ? QColor(Qt::black) : QColor(Qt::red);
    for (int col = grid.fixedCols(); col < grid.colCount(); ++col)
        grid.setCellFontColor(col, row, color);
}

// Cutting back to the title rows and then adding one drops every earlier data row, so the new row
// is empty apart from its two boxes.
void ResetProductGridToOneRow(gui::DataGrid& grid, const class project& settings)
{
    grid.setRowCount(grid.fixedRows());
    grid.setRowCount(grid.fixedRows() + 1);
    const int row = grid.firstDataRow();
    setBox(grid, settings.parts_index_col, row, true, Qt::AlignLeft | Qt::AlignVCenter);
    setBox(grid, settings.parts_rotation_col, row, true, Qt::AlignCenter);
    SetProductRowFontColor(grid, row, true);
    RenumberProductRows(grid, row, settings);
}

void SetupProductDefinitionColumns(gui::DataGrid& grid, const class project& settings)
{
    // Makes room for every demand field; a grid with more columns keeps them.
    if (grid.colCount() < project::kDemandFieldCount)
        grid.setColCount(project::kDemandFieldCount);
    // Two title rows need a data row below them, so the grid grows to three rows before the fixed
    // count changes.
    if (grid.fixedRows() != 2) {
        if (grid.rowCount() < 3)
            grid.setRowCount(3);
        grid.setFixedRows(2);
    }
    const PieceColumns c = piecesColumns(settings);
    // Both title rows of every column are unmerged before merging again, so moved columns leave no
    // old merge behind. Only the grain column is hidden.
    for (int col = 0; col < grid.colCount(); ++col) {
        grid.unmergeCell(col, 0);
        grid.unmergeCell(col, 1);
        grid.setColVisible(col, col != c.grain);
    }
    // Single fields span both title rows. The band and grinding columns instead share a group
    // title in row 0 above per-side titles in row 1.
    for (int col : {c.index, c.length, c.width, c.quantity, c.material, c.grain, c.label, c.customer, c.a1, c.a2})
        mergeBoth(grid, col);
    mergeGroup(grid, c.band);
    mergeGroup(grid, c.grinding);
    WriteProductDefinitionTitles(grid, settings);
}

void WriteProductDefinitionTitles(gui::DataGrid& grid, const class project& settings)
{
    const PieceColumns c = piecesColumns(settings);
    // Titles and hints go only to a column the grid has, and only into a title row.
    auto title = [&](int col, int row, const QString& text) {
        if (has(grid, col) && row < grid.fixedRows())
            grid.setCellText(col, row, text);
    };
    auto hint = [&](int col, int row, const QString& text) {
        if (has(grid, col) && row < grid.fixedRows())
            grid.setCellHint(col, row, text);
    };
    title(c.index, 0, prodtext::indexTitle());
    title(c.length, 0, lt(txtLength));
    title(c.width, 0, lt(txtWidth_2));
    title(c.quantity, 0, lt(txtQuantity));
    title(c.material, 0, lt(txtMaterial));
    title(c.rotation, 0, lt(txtAllowRotation));
    title(c.grain, 0, lt(txtGrain));
    title(c.label, 0, lt(txtLabel));
    title(c.customer, 0, lt(txtCustomer));
    // The angle titles belong to the lower row; their two rows are merged
    // and a merged header shows its upper cell, so that one gets them too.
    for (int row : {1, 0}) {
        title(c.a1, row, lt(txtAngle) + QStringLiteral("1"));
        title(c.a2, row, lt(txtAngle) + QStringLiteral("2"));
    }
    const QString sides[4] = {lt(txtTop), lt(txtLeft), lt(txtBottom), lt(txtRight)};
    const QString bandHints[4] = {lt(txtTypeOfBandThatWillBeAppliedToTheTop), lt(txtTypeOfBandThatWillBeAppliedToTheLeft),
                                  lt(txtTypeOfBandThatWillBeAppliedToTheBottom),
                                  lt(txtTypeOfBandThatWillBeAppliedToTheRight)};
    // The group title and hint go to the top-side column of each group. Row 1 gets the side names,
    // and each band column also gets a hint for its side.
    title(c.band[0], 0, lt(txtBandsForEdges));
    hint(c.band[0], 0, lt(txtEdgeBandsThatWillBeApplied));
    title(c.grinding[0], 0, lt(txtGrinding));
    hint(c.grinding[0], 0, lt(txtGrinding));
    for (int side = 0; side < 4; ++side) {
        title(c.band[side], 1, sides[side]);
        hint(c.band[side], 1, bandHints[side]);
        title(c.grinding[side], 1, sides[side]);
    }
}

// Makes three 16 by 16 pictures, in the order of the grain values 0, 1 and 2 that readPiece keeps.
// The first is a plain frame, the second has lines across at y 3, 7, 11 and 15, and the third has
// lines down at the same x positions.
QList<QPixmap> MakeProductGrainPictures()
{
    QList<QPixmap> pictures;
    for (int kind = 0; kind < 3; ++kind) {
        QPixmap pm(16, 16);
        pm.fill(Qt::white);
        QPainter painter(&pm);
        painter.setPen(QColor(120, 80, 40));
        for (int i = 3; i < 16; i += 4) {
            if (kind == 1)
                painter.drawLine(1, i, 14, i);
            else if (kind == 2)
                painter.drawLine(i, 1, i, 14);
        }
        painter.setPen(Qt::gray);
        painter.drawRect(0, 0, 15, 15);
        // The painter is ended before the pixmap is copied into the list.
        painter.end();
        pictures.append(pm);
    }
    return pictures;
}

// --- the components grid ---

void ComponentsToProductGrid(const TSimpleExtraComponentsList* components, gui::DataGrid& grid)
{
    // Clears the data rows first, so a null list leaves only the title rows.
    grid.setRowCount(grid.fixedRows());
    if (!components)
        return;
    // Walks the linked list from its head; a node without data adds no row.
    for (const TListaNode* node = components->head; node; node = node->next) {
        const simple_extra_component* c = TSimpleExtraComponentsList::NodeData(node);
        if (!c)
            continue;
        const int row = grid.appendRow();
        grid.setCellText(kComponentNameCol, row, qs(c->name.text));
        grid.setCellReal(kComponentQuantityCol, row, c->quantity);
    }
}

// Appends to the list without clearing it. Rows with a blank name are skipped, and a quantity that
// is no finite number becomes 1.
void ComponentsFromProductGrid(TSimpleExtraComponentsList& components, const gui::DataGrid& grid)
{
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        const QString name = trimmedText(grid, kComponentNameCol, row);
        if (name.isEmpty())
            continue;
        auto component = std::make_unique<simple_extra_component>();
        component->name.text = name.toStdU16String();
        const std::optional<double> quantity = grid.cellValue(kComponentQuantityCol, row).toNumber();
        component->quantity = (quantity && std::isfinite(*quantity)) ? *quantity : 1.0;
        // release hands the component to the list; the unique_ptr guards it only until then.
        components.Append(component.release());
    }
}

// A row without a name is deleted without advancing the index. A kept row gets a trimmed name, 1
// for a blank quantity and a trimmed text quantity; a numeric quantity is left as it is.
void NormalizeProductComponentGrid(gui::DataGrid& grid)
{
    for (int row = grid.firstDataRow(); row < grid.rowCount();) {
        if (isBlank(grid, kComponentNameCol, row)) {
            grid.deleteRow(row);
            continue;
        }
        grid.setCellText(kComponentNameCol, row, trimmedText(grid, kComponentNameCol, row));
        if (isBlank(grid, kComponentQuantityCol, row))
            grid.setCellInt(kComponentQuantityCol, row, 1);
        else if (grid.cellValue(kComponentQuantityCol, row).isText())
            grid.setCellText(kComponentQuantityCol, row, trimmedText(grid, kComponentQuantityCol, row));
        ++row;
    }
}
