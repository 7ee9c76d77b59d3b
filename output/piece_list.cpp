/*
 * Shows the placed pieces of one sheet plan in a grid with two header rows, and lets the user
 * print it or save it as a workbook. The constructor builds the grid, buttons and layout, sets the
 * texts and loads the saved column widths; fillPieces then refills the data rows for each plan,
 * and FormShow re-applies the texts and minimum widths before the rows are fitted. Column widths
 * are written to the registry key on destruction and read back at construction. The column
 * constants below tie the header merges, the texts and the fill loops together, so they must
 * change together.
 */
#include "output/piece_list.h"

#include "languages/own_text_windows.h"
#include "languages/slot_qstring.h"
#include "model/fractional_text.h"
#include "model/solution2d.h"
#include "output/print_options.h"
#include "output/printed_file.h"
#include "output/report_files.h"
#include "platform/gui/grid_painter.h"
#include "platform/gui/grid_print.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The two header rows: group titles on row 0, and side names under the band and grinding groups on
// row 1.
constexpr int kFixedRows = 2;
constexpr int kDefaultWidth = 70;
// Columns 5 to 8 hold the four band names and columns 9 to 12 the four grinding thicknesses, each
// in the order top, left, bottom, right; column 13 is the customer.
constexpr int kBandCol = 5;
constexpr int kGrindingCol = 9;
constexpr int kCustomerCol = 13;

QString fraction(const fractional_double& value)
{
    return QString::fromStdU16String(FormatFraction(value));
}

QString wide(const my_w_string& text)
{
    return QString::fromStdU16String(text.text);
}

} // namespace

TfDiagram::TfDiagram(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fDiagram"));
    pgDiagram = new gui::DataGrid(this);
    pgDiagram->setObjectName(QStringLiteral("pgDiagram"));
    pgDiagram->setColCount(kColumns);
    // One empty data row stands under the headers until fillPieces sets the real count.
    pgDiagram->setRowCount(kFixedRows + 1);
    pgDiagram->setFixedRows(kFixedRows);
    pgDiagram->setFixedCols(1);
    pgDiagram->setDefaultColWidth(64);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16); // a 19-pixel line with its leading
    pgDiagram->setFont(font);
    // Rows as tall as their lines: a row lower than its font cuts the
    // letters' tails ("glass" read "qlass").
    pgDiagram->setDefaultRowHeight(std::max(17, gui::oneLineRowHeight(font)));
    pgDiagram->setColSizing(true);
    pgDiagram->setWordWrap(true);
    pgDiagram->setSortOnTitleClick(true);
    pgDiagram->setEditingEnabled(false);
    // The sizes and the grinding are figures in a workbook; the material,
    // label, bands and customer stay the texts they are.
    for (int col : {1, 2, kGrindingCol, kGrindingCol + 1, kGrindingCol + 2, kGrindingCol + 3})
        pgDiagram->setColFigures(col, true);
    // The headers: single columns over both rows, the band and grinding
    // groups across their four sides.
    for (int col : {0, 1, 2, 3, 4, kCustomerCol})
        pgDiagram->mergeCells(col, 0, col, 1);
    // Row 0 of the band group spans columns 5 to 8, so the title set at column 5 covers all four
    // sides.
    pgDiagram->mergeCells(kBandCol, 0, kBandCol + 3, 0);
    pgDiagram->mergeCells(kGrindingCol, 0, kGrindingCol + 3, 0);

    // OK closes the form with an Ok result; Excel and Print are not auto-default, so Enter keeps
    // triggering OK even when they have focus.
    bbOk = new gui::Button(QStringLiteral("OK"), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbExcel = new gui::Button(QStringLiteral("Excel"), this);
    bbExcel->setAutoDefault(false);
    bbExcel->onClick = [this] { bbExcelClick(); };
    bbPrint = new gui::Button(QStringLiteral("Print"), this);
    bbPrint->setAutoDefault(false);
    bbPrint->onClick = [this] { bbPrintClick(); };

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbExcel);
    buttons->addWidget(bbPrint);
    buttons->addStretch();
    buttons->addWidget(bbOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgDiagram, 1);
    layout->addLayout(buttons);
    resize(900, 400);

    onShow = [this] { FormShow(); };
    applyLanguageTexts();
    // Loaded after the columns exist, since it walks colCount and applies the stored width to each
    // column.
    LoadFromRegistry(output::kRegistryKey);
}

TfDiagram::~TfDiagram()
{
    // The widths the form ends with are the ones LoadFromRegistry reads at the next construction.
    FormDestroy();
}

void TfDiagram::applyLanguageTexts()
{
    setWindowTitle(lt(txtPieces));
    bbPrint->setText(lt(txtPrint));
    gui::DataGrid& g = *pgDiagram;
    g.setCellText(0, 0, QStringLiteral("#"));
    g.setCellText(1, 0, lt(txtLength));
    g.setCellText(2, 0, lt(txtWidth_2));
    g.setCellText(3, 0, lt(txtMaterial));
    g.setCellText(4, 0, lt(txtLabel));
    g.setCellText(kBandCol, 0, lt(txtBandsForEdges));
    g.setCellText(kGrindingCol, 0, lt(txtGrinding));
    g.setCellText(kCustomerCol, 0, lt(txtCustomerName));
    // Both groups share the same side names on the second header row.
    for (int first : {kBandCol, kGrindingCol}) {
        g.setCellText(first, 1, lt(txtTop));
        g.setCellText(first + 1, 1, lt(txtLeft));
        g.setCellText(first + 2, 1, lt(txtBottom));
        g.setCellText(first + 3, 1, lt(txtRight));
    }
}

void TfDiagram::fillPieces(const Solution2D& plan, int sheetIndex, bool showEdgeBands, bool showGrinding)
{
    gui::DataGrid& g = *pgDiagram;
    // A null pieces pointer and a negative count both give zero data rows.
    const int count = plan.pieces ? std::max(plan.num_pieces, 0) : 0;
    // Only the header rows stay from the sheet shown before.
    g.setRowCount(kFixedRows);
    // Then one row per piece: piece i goes on row i + 2.
    g.setRowCount(count + kFixedRows);
    for (int i = 0; i < count; ++i) {
        const TFractionalPiece2D& p = plan.pieces[i];
        const int row = i + kFixedRows;
        // The number column counts pieces from 1.
        g.setCellInt(0, row, i + 1);
        g.setCellText(1, row, fraction(p.length));
        g.setCellText(2, row, fraction(p.width));
        g.setCellText(3, row, wide(plan.material));
        g.setCellText(4, row, wide(p.label));
        // The sides as the piece lies on the sheet: a turned piece shows its
        // left side on top.
        const cant& b = p.edge_band;
        const grinding_as_number_2d& gr = p.grinding;
        const my_w_string* bands[4] = {&b.top_name, &b.left_name, &b.bottom_name, &b.right_name};
        const fractional_double* grinds[4] = {&gr.top_thick, &gr.left_thick, &gr.bottom_thick, &gr.right_thick};
        // For a rotated piece, the Top column gets the left band, Left the bottom, Bottom the
        // right and Right the top, and the grinding follows the same mapping.
        if (p.rotated) {
            const my_w_string* turnedBands[4] = {&b.left_name, &b.bottom_name, &b.right_name, &b.top_name};
            const fractional_double* turnedGrinds[4] = {&gr.left_thick, &gr.bottom_thick, &gr.right_thick,
                                                        &gr.top_thick};
            std::copy(std::begin(turnedBands), std::end(turnedBands), std::begin(bands));
            std::copy(std::begin(turnedGrinds), std::end(turnedGrinds), std::begin(grinds));
        }
        for (int side = 0; side < 4; ++side) {
            g.setCellText(kBandCol + side, row, wide(*bands[side]));
            g.setCellText(kGrindingCol + side, row, fraction(*grinds[side]));
        }
        g.setCellText(kCustomerCol, row, wide(p.customer));
    }
    // Kept for the print header, which shows SheetIndex + 1.
    SheetIndex = sheetIndex;
    for (int side = 0; side < 4; ++side) {
        // The columns are hidden, not removed, so the column numbers used by the merges and texts
        // stay fixed.
        g.setColVisible(kBandCol + side, showEdgeBands);
        g.setColVisible(kGrindingCol + side, showGrinding);
    }
    // Fitted after the texts are in, since the row heights follow the wrapped text.
    fitRows();
}

void TfDiagram::fitRows()
{
    // A label or a customer longer than its column wraps onto more lines.
    for (int row = kFixedRows; row < pgDiagram->rowCount(); ++row)
        gui::fitRowHeightToLines(*pgDiagram, row);
}

// On every show the texts are set again and each column gets a 20-pixel minimum width, then the
// rows are refitted to the current widths.
void TfDiagram::FormShow()
{
    applyLanguageTexts();
    for (int col = 0; col < pgDiagram->colCount(); ++col)
        pgDiagram->setColMinWidth(col, 20);
    fitRows();
}

void TfDiagram::bbPrintClick()
{
    // Created on the first print only and kept from then on.
    if (!pdDate)
        pdDate = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!gui::Interaction::printDialog(*pdDate))
        return;
    output::PrintedFile file(*pdDate);
    if (!file.mayPrint())
        return;
    gui::GridPrintOptions options;
    options.title = windowTitle();
    // "Sheet3": the word and the number without a blank.
    options.headerLines = {lt(txtSheet) + QString::number(SheetIndex + 1)};
    options.headerDistance = 0.01;
    file.finish(gui::printGrid(*pgDiagram, *pdDate, options));
}

void TfDiagram::bbExcelClick()
{
    gui::FileDialogOptions dialog;
    // The pipe filter pairs the translated description with the xlsx pattern.
    dialog.filter = gui::filterFromPipes(lt(ownTxtFilterExcelFiles) + QStringLiteral(" (*.xlsx)|*.xlsx"));
    dialog.defaultSuffix = QStringLiteral("xlsx");
    dialog.writtenName = output::renamedWorkbook;
    dialog.folder = sdExcelFolder;
    const auto choice = gui::Interaction::saveFile(dialog);
    if (!choice)
        return;
    // workbookFileName may change the chosen name; the folder remembered is the folder of that
    // final path.
    const QString path = output::workbookFileName(choice->path);
    sdExcelFolder = QFileInfo(path).absolutePath();
    // The workbook is written only when mayReplaceUnderChangedName agrees for the name actually
    // used.
    if (output::mayReplaceUnderChangedName(choice->path, path))
        output::ExportGridToXlsxReported(*pgDiagram, path);
}

void TfDiagram::FormDestroy()
{
    SaveToRegistry(output::kRegistryKey);
}

void TfDiagram::SetDefaultValues()
{
    // Stopping at kColumns - 1 leaves the last column, the customer, at its current width.
    for (int col = 0; col < kColumns - 1; ++col)
        pgDiagram->setColWidth(col, kDefaultWidth);
}

void TfDiagram::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    // A missing key leaves the widths as the constructor set them.
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    // A registry error stops the reading at that column; widths already applied stay, and the key
    // is still closed.
    try {
        for (int col = 0; col < pgDiagram->colCount(); ++col) {
            // Value names are PiecesAsTable followed by the column index, e.g. PiecesAsTable13 for
            // the customer column.
            const std::string name = "PiecesAsTable" + std::to_string(col);
            if (registry.valueExists(name)) {
                // A stored width no column can take is left alone.
                const int32_t width = registry.readInteger(name);
                if (width >= 0 && width <= 10000)
                    pgDiagram->setColWidth(col, width);
            }
        }
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}

void TfDiagram::SaveToRegistry(const std::string& key)
{
    platform::Registry registry;
    // An error partway through leaves the earlier values written and the rest as they were.
    if (!registry.openKey(key, true))
        return;
    try {
        for (int col = 0; col < pgDiagram->colCount(); ++col)
            registry.writeInteger("PiecesAsTable" + std::to_string(col), pgDiagram->colWidth(col));
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}
