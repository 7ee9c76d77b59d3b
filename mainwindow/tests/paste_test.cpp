// Pasting into the demand and stock grids as a person does, Ctrl+V with a
// block on the clipboard, under a point and under a comma (the C library's
// numbers then under an installed German locale): each cell passes the check
// typing makes, a refused cell refuses the whole block with typing's message
// naming the cell, an empty line leaves its row alone, a number grouped in
// thousands is refused, never read as a smaller one, and good blocks land.
// A grain is pasted as the digit of its picture or refused, a Rotation box
// as 1 or 0 or refused, and a blank field clears its cell (a blank Rotation
// ticks its box, as the import reads it); Ctrl+C writes both as those
// digits, so copied rows paste back the same. A control character inside a
// text is refused, pasted or typed, and quoted visibly; pasted
// materials and bands join their catalogs as typed ones do, a catalog
// written once per paste (a failure told once).

#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"
#include "platform/tests/c_library_locale.h"
#include "program_fixture.h"
#include "ui_events.h"

#include "languages/language_text.h"
#include "languages/slot_qstring.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using mwtest::StartedProgramTest;
using mwtest::type;

struct Separators {
    const char* name;
    char decimal;
};

void PrintTo(const Separators& s, std::ostream* os)
{
    *os << s.name;
}

const Separators kPoint{"point", '.'};
const Separators kComma{"comma", ','};

const QString kNotAReal = QStringLiteral("Value must be a real number");
const QString kNotBelowZero = QStringLiteral("Value must be greater or equal to zero");
const QString kAboveZero = QStringLiteral("Value must be greater than zero");
const QString kInvalid = QStringLiteral("Invalid number");

// "12#5" with the decimal separator, "1%200" with the other mark, which
// groups thousands where the separator is the first.
QString with(const char* text, char decimal)
{
    const QChar group = QLatin1Char(decimal == ',' ? '.' : ',');
    return QString::fromLatin1(text).replace(QLatin1Char('#'), QLatin1Char(decimal)).replace(QLatin1Char('%'), group);
}

// The texts of the data rows' cells, a row a string: every cell, or the
// columns given.
std::vector<std::string> rowsOf(const gui::DataGrid& g, const std::vector<int>& cols = {})
{
    std::vector<std::string> rows;
    for (int r = g.firstDataRow(); r < g.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.colCount(); ++c)
            if (cols.empty() || std::find(cols.begin(), cols.end(), c) != cols.end())
                cells << g.cellText(c, r);
        rows.push_back(cells.join(QLatin1Char('|')).toStdString());
    }
    return rows;
}

class Paste : public StartedProgramTest, public ::testing::WithParamInterface<Separators> {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // Rows of our own, typed, in place of the sample the first start shows.
        for (gui::DataGrid* g : {&parts(), &stock()})
            g->setRowCount(g->fixedRows());
        d = GetParam().decimal;
        typeDemand(2, {"500", "0", "2", "glass"});
        typeDemand(3, {"1200", "100", "1", "glass"});
        type(parts(), project.parts_customer_col, 3, QStringLiteral("mike"));
        typeStock(2, {"2000", "1000", "4", "glass"});
        type(stock(), project.stock_label_col, 2, QStringLiteral("S1"));
        type(stock(), project.stock_price_col, 2, with("12#5", d));
        f2D->DemandChanged = f2D->StockChanged = false;
    }
    void TearDown() override
    {
        if (f2D) {
            f2D->StockChanged = false;
            closeQuietly();
        }
        StartedProgramTest::TearDown();
    }

    void typeDemand(int row, std::initializer_list<const char*> texts)
    {
        while (parts().rowCount() <= row)
            f2D->btnAdaugaBucataComandaClick();
        int i = 0;
        for (int col : {project.parts_length_col, project.parts_width_col, project.parts_quantity_col,
                        project.parts_material_col})
            type(parts(), col, row, QString::fromLatin1(texts.begin()[i++]));
    }
    void typeStock(int row, std::initializer_list<const char*> texts)
    {
        while (stock().rowCount() <= row)
            f2D->btnAdaugaBucataDepozitClick();
        int i = 0;
        for (int col : {project.stock_length_col, project.stock_width_col, project.stock_quantity_col,
                        project.stock_material_col})
            type(stock(), col, row, QString::fromLatin1(texts.begin()[i++]));
    }

    // Ctrl+V in the grid with the block on the clipboard, the focus on the cell.
    static void pasteAt(gui::DataGrid& grid, int col, int row, const QString& block)
    {
        QGuiApplication::clipboard()->setText(block);
        ASSERT_TRUE(grid.setFocusCell(col, row));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    }

    // Down on the last row adds a row, where copies go; its number.
    static int addRowByKey(gui::DataGrid& grid, int col)
    {
        EXPECT_TRUE(grid.setFocusCell(col, grid.rowCount() - 1));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Down);
        return grid.rowCount() - 1;
    }

    // Ctrl+C in the grid with the rectangle selected; what the clipboard holds.
    static QString copyOf(gui::DataGrid& grid, const gui::GridRect& cells)
    {
        EXPECT_TRUE(grid.setSelection(cells));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }

    // The C library's numbers and the program's separators of the desktop.
    platform::test::ScopedDesktop desktop{GetParam().decimal == ','};
    char d = '.';
};

// What a row holds in the columns given: each cell's text, with the number
// kept with it, its picture and its box where it has them.
std::string cellsOf(const gui::DataGrid& g, int row, const std::vector<int>& cols)
{
    std::string cells;
    for (int c : cols) {
        cells += g.cellText(c, row).toStdString();
        if (g.cellData(c, row) != 0)
            cells += "#" + std::to_string(g.cellData(c, row));
        if (g.hasPicture(c, row))
            cells += "(picture)";
        if (g.hasCheckBox(c, row))
            cells += g.isChecked(c, row) ? "[x]" : "[ ]";
        cells += "|";
    }
    return cells;
}

INSTANTIATE_TEST_SUITE_P(Locales, Paste, ::testing::Values(kPoint, kComma),
                         [](const ::testing::TestParamInfo<Separators>& info) { return std::string(info.param.name); });

TEST_P(Paste, ACellThatTypingRefusesRefusesTheWholeBlockWithTypingsMessage)
{
    gui::DataGrid& demand = parts();
    const int length = project.parts_length_col;
    EXPECT_EQ(demand.columnTitle(length), QStringLiteral("Length"));
    EXPECT_EQ(stock().columnTitle(project.stock_price_col), QStringLiteral("Price"));
    struct Case {
        const char* what;
        gui::DataGrid& grid;
        int col;
        QString block;
        QString named; // the row, the column and what was pasted
        QString why;
    };
    const Case cases[] = {
        {"a length that is no number", demand, length, "abc\t300\t2\tglass", "Row # 1, Length [abc]: ", kNotAReal},
        {"a width that is no number", demand, length, "500\txyz\t1\tglass", "Row # 1, Width [xyz]: ", kNotAReal},
        {"a quantity below zero, which the tidying would drop with its row", demand, length,
         "700\t200\t-3\tglass", "Row # 1, Quantity [-3]: ", kAboveZero},
        {"a quantity of zero", demand, length, "700\t200\t0\tglass", "Row # 1, Quantity [0]: ", kAboveZero},
        {"a quantity that is no whole number", demand, length, with("700\t200\t2#5\tglass", d),
         "Row # 1, Quantity [" + with("2#5", d) + "]: ", kInvalid},
        {"a length grouped in thousands with decimals", demand, length, with("1%200#5\t300\t1\tglass", d),
         "Row # 1, Length [" + with("1%200#5", d) + "]: ", kNotAReal},
        {"a length grouped in thousands", demand, length, with("1%200\t300\t1\tglass", d),
         "Row # 1, Length [" + with("1%200", d) + "]: ", kNotAReal},
        {"a bad cell in the last line, beyond the last row", demand, length,
         "800\t100\t1\tglass\n900\t100\t1\tglass\n-5\t100\t1\tglass\n", "Row # 3, Length [-5]: ", kNotBelowZero},
        {"a stock quantity that is no number", stock(), project.stock_length_col, "2000\t1000\tabc\tglass",
         "Row # 1, Quantity [abc]: ", kInvalid},
        {"a negative stock width", stock(), project.stock_length_col, "2000\t-1\t4\tglass",
         "Row # 1, Width [-1]: ", kNotBelowZero},
        {"a price grouped in thousands", stock(), project.stock_price_col, with("1%200#5", d),
         "Row # 1, Price [" + with("1%200#5", d) + "]: ", kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> demandBefore = rowsOf(demand);
        const std::vector<std::string> stockBefore = rowsOf(stock());
        gui::test::Answers answers;
        answers.expectMessage(c.named + c.why);
        pasteAt(c.grid, c.col, c.grid.firstDataRow(), c.block);
        answers.verifyDone();
        // Every row the block covers keeps what it held, and none is added.
        EXPECT_EQ(rowsOf(demand), demandBefore);
        EXPECT_EQ(rowsOf(stock()), stockBefore);
        EXPECT_FALSE(f2D->DemandChanged || f2D->StockChanged);
    }
}

TEST_P(Paste, AnEmptyLineLeavesTheRowItCoversAlone)
{
    gui::DataGrid& demand = parts();
    const std::vector<int> demandCols = {project.parts_length_col, project.parts_width_col,
                                         project.parts_quantity_col, project.parts_material_col,
                                         project.parts_label_col, project.parts_customer_col};
    const std::string secondRow = rowsOf(demand, demandCols).at(1);
    EXPECT_EQ(secondRow, "1200|100|1|glass||mike");
    {
        gui::test::Answers answers;
        pasteAt(demand, project.parts_length_col, demand.firstDataRow(), "999\t99\t1\tglass\n\n888\t88\t1\tglass\n");
    }
    ASSERT_EQ(demand.dataRowCount(), 3);
    EXPECT_EQ(rowsOf(demand, demandCols),
              (std::vector<std::string>{"999|99|1|glass||", secondRow, "888|88|1|glass||"}));
    EXPECT_TRUE(f2D->DemandChanged);

    // In the stock a spreadsheet's empty row (blanks between tabs) over the
    // sheet leaves it as it was, quantity, label and price included.
    gui::DataGrid& sheets = stock();
    const std::vector<int> stockCols = {project.stock_length_col, project.stock_width_col,
                                        project.stock_quantity_col, project.stock_material_col,
                                        project.stock_label_col, project.stock_price_col};
    const std::string sheet = rowsOf(sheets, stockCols).at(0);
    EXPECT_EQ(sheet, "2000|1000|4|glass|S1|" + with("12#5", d).toStdString());
    {
        gui::test::Answers answers;
        pasteAt(sheets, project.stock_length_col, sheets.firstDataRow(), "\t \t\t\n3000\t\t2\tglass");
    }
    EXPECT_EQ(rowsOf(sheets, stockCols), (std::vector<std::string>{sheet, "3000|0|2|glass||0"}));
}

TEST_P(Paste, AGoodBlockLandsAsTypedTextWouldAndPastedRowsStayInView)
{
    gui::DataGrid& demand = parts();
    const int first = demand.firstDataRow();
    demand.setChecked(project.parts_index_col, first + 1, false);
    {
        gui::test::Answers answers;
        // Sizes rounded up to sixteenths, texts trimmed, a blank quantity 1,
        // a decimal in the user's notation, and a line with no size, which
        // stays to be seen rather than vanish with the tidying.
        pasteAt(demand, project.parts_length_col, first,
                with(" 1 3/32 \t 20 \t\t Oak \n12#5\t300\t2\tPine\n\t\t3\tglass\n", d));
    }
    ASSERT_EQ(demand.dataRowCount(), 3);
    const QStringList shown[] = {
        {"1 1/8", "20", "1", "Oak"},
        {with("12#5", d), "300", "2", "Pine"},
        {"0", "0", "3", "glass"},
    };
    for (int i = 0; i < 3; ++i) {
        QStringList row;
        for (int col : {project.parts_length_col, project.parts_width_col, project.parts_quantity_col,
                        project.parts_material_col})
            row << demand.cellText(col, first + i);
        EXPECT_EQ(row, shown[i]) << i;
        EXPECT_TRUE(demand.isChecked(project.parts_index_col, first + i)) << i;
    }
    EXPECT_EQ(demand.cellText(project.parts_customer_col, first + 1), QStringLiteral("mike"));
    EXPECT_TRUE(f2D->DemandChanged);

    // Ctrl+C copies what is shown; pasted over the last row and one more,
    // the rows come back the same.
    ASSERT_TRUE(demand.setSelection(
        gui::GridRect{project.parts_length_col, first, project.parts_material_col, first + 1}));
    demand.setFocus();
    QTest::keyClick(&demand, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), with("1 1/8\t20\t1\tOak\n12#5\t300\t2\tPine\n", d));
    {
        gui::test::Answers answers;
        pasteAt(demand, project.parts_length_col, first + 2, QGuiApplication::clipboard()->text());
    }
    ASSERT_EQ(demand.dataRowCount(), 4);
    for (int col : {project.parts_length_col, project.parts_width_col, project.parts_quantity_col,
                    project.parts_material_col})
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(demand.cellText(col, first + 2 + i), demand.cellText(col, first + i)) << col << " " << i;
}

TEST_P(Paste, AGrainIsOneOfItsPicturesOrTheBlockIsRefused)
{
    const QString kGrain = QStringLiteral("The grain is given as 0 (none), 1 or 2.");
    struct Grid {
        gui::DataGrid& grid;
        int grain;
        int length;
    };
    for (const Grid& g : {Grid{parts(), project.parts_grain_col, project.parts_length_col},
                          Grid{stock(), project.stock_grain_col, project.stock_length_col}}) {
        SCOPED_TRACE(g.grid.objectName().toStdString());
        ASSERT_TRUE(g.grid.isColVisible(g.grain));
        const int first = g.grid.firstDataRow();
        // A spreadsheet's label one column off lands in Grain: refused, as
        // is a number that is no grain, and nothing of the block lands.
        for (const QString& bad : {QStringLiteral("Door"), QStringLiteral("3"), QStringLiteral("1.5")}) {
            const std::vector<std::string> before = rowsOf(g.grid);
            gui::test::Answers answers;
            answers.expectMessage("Row # 1, Grain [" + bad + "]: " + kGrain);
            pasteAt(g.grid, g.grain, first, bad);
            answers.verifyDone();
            EXPECT_EQ(rowsOf(g.grid), before);
        }
        {
            gui::test::Answers answers;
            pasteAt(g.grid, g.grain, first, QStringLiteral(" 2 \n1\n0\n-1"));
        }
        // Each lands as a choice in the grain list would: the picture, the
        // grain as data, no text; 0 has no grain, nor has -1, which files
        // write for a grain not set and the import reads so.
        ASSERT_GE(g.grid.dataRowCount(), 4);
        const qint64 grains[] = {2, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(g.grid.cellData(g.grain, first + i), grains[i]) << i;
            EXPECT_EQ(g.grid.hasPicture(g.grain, first + i), grains[i] != 0) << i;
            EXPECT_TRUE(g.grid.cellText(g.grain, first + i).isEmpty()) << i;
        }
        // A line that stops before the grain leaves it, as it leaves every
        // cell beyond its end; a blank grain field takes it away, as a blank
        // field clears a cell of any kind.
        {
            gui::test::Answers answers;
            pasteAt(g.grid, g.length, first, QStringLiteral("640\t320"));
        }
        EXPECT_EQ(g.grid.cellData(g.grain, first), 2);
        {
            gui::test::Answers answers;
            pasteAt(g.grid, g.length, first, QStringLiteral("900\t400\t1\tglass\t"));
        }
        EXPECT_EQ(g.grid.cellData(g.grain, first), 0);
        EXPECT_FALSE(g.grid.hasPicture(g.grain, first));
    }
    // The demand then saves, as it could not with a label in its grain.
    parts_array_2d read;
    ASSERT_NO_THROW(f2D->PartsFromMainDemandGrid(read));
    EXPECT_EQ(read.items[0].grain, 0);
    EXPECT_EQ(read.items[1].grain, 1);
}

TEST_P(Paste, ARefusedTextShowsEveryInvisibleCharacterInTheMessage)
{
    const QString nul = QStringLiteral("52") + QChar(0) + QStringLiteral("x");
    const QString kControl = QStringLiteral("The text holds a control character (shown here as %1), which no cell can keep.");
    gui::DataGrid& demand = parts();
    const int first = demand.firstDataRow();
    const std::vector<std::string> before = rowsOf(demand);
    // Each character is shown by its sign and named by its code; one that
    // shows nothing of its own (a zero-width space, a direction mark) or
    // looks like a space without being one (a no-break space) by its code
    // where it stands, so that a text refused for another reason
    // shows why it reads as no number.
    const QString kNoReal = QStringLiteral("Value must be a real number");
    struct Case {
        int col;
        QString block;
        QString named;
        QString why;
    };
    const Case cases[] = {
        {project.parts_length_col, "400\t500\t" + nul, QStringLiteral("Row # 1, Quantity [52\u2400x]: "),
         kControl.arg(QStringLiteral("\u2400 (U+0000)"))},
        {project.parts_label_col, QStringLiteral("Door") + QChar(0x1B) + QStringLiteral("[0m"),
         QStringLiteral("Row # 1, Label [Door\u241B[0m]: "), kControl.arg(QStringLiteral("\u241B (U+001B)"))},
        {project.parts_label_col, QStringLiteral("\"a\nb\""), QStringLiteral("Row # 1, Label [a\u240Ab]: "),
         kControl.arg(QStringLiteral("\u240A (U+000A)"))},
        {project.parts_label_col, QStringLiteral("a") + QChar(0x85) + QStringLiteral("b"),
         QStringLiteral("Row # 1, Label [a<U+0085>b]: "), kControl.arg(QStringLiteral("<U+0085>"))},
        {project.parts_length_col, QStringLiteral("3\u200B000"), QStringLiteral("Row # 1, Length [3<U+200B>000]: "),
         kNoReal},
        {project.parts_width_col, QStringLiteral("\u202E0051"), QStringLiteral("Row # 1, Width [<U+202E>0051]: "),
         kNoReal},
        {project.parts_length_col, QStringLiteral("3\u00A0" "000"), QStringLiteral("Row # 1, Length [3<U+00A0>000]: "),
         kNoReal},
        {project.parts_width_col, QStringLiteral("1\u202F" "250"), QStringLiteral("Row # 1, Width [1<U+202F>250]: "),
         kNoReal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        gui::test::Answers answers;
        answers.expectMessage(c.named + c.why);
        pasteAt(demand, c.col, first, c.block);
        answers.verifyDone();
        EXPECT_EQ(rowsOf(demand), before);
    }
    // Typed into a cell (a control character reaches an editor through its
    // own paste), the same check keeps the editor open with the same words.
    for (gui::DataGrid* grid : {&parts(), &stock()}) {
        const int col = grid == &parts() ? project.parts_label_col : project.stock_label_col;
        const QString kept = grid->cellText(col, grid->firstDataRow());
        gui::test::Answers answers;
        answers.expectMessage(kControl.arg(QStringLiteral("\u2400 (U+0000)")));
        ASSERT_TRUE(grid->setFocusCell(col, grid->firstDataRow()));
        ASSERT_TRUE(grid->beginEdit());
        grid->setEditorText(nul);
        EXPECT_FALSE(grid->commitEdit());
        answers.verifyDone();
        grid->cancelEdit();
        EXPECT_EQ(grid->cellText(col, grid->firstDataRow()), kept);
    }
    // Typed key by key, a number with a character that looks like nothing
    // or like a blank is quoted as its paste is, so the message shows what
    // the editor hides; the text waits in its editor.
    const struct {
        QString typed;
        QString said;
    } typedCases[] = {
        {QStringLiteral("3\u200B000"), QStringLiteral("Row # 1, Length [3<U+200B>000]: ") + kNoReal},
        {QStringLiteral("3\u00A0" "000"), QStringLiteral("Row # 1, Length [3<U+00A0>000]: ") + kNoReal},
        {QStringLiteral("3\u202F" "000"), QStringLiteral("Row # 1, Length [3<U+202F>000]: ") + kNoReal},
        {QStringLiteral("3\u3000" "000"), QStringLiteral("Row # 1, Length [3<U+3000>000]: ") + kNoReal},
    };
    for (const auto& c : typedCases) {
        SCOPED_TRACE(c.said.toStdString());
        ASSERT_TRUE(demand.setFocusCell(project.parts_length_col, first));
        gui::test::Answers answers;
        answers.expectMessage(c.said);
        mwtest::typeKeys(demand, c.typed);
        QTest::keyClick(mwtest::keyTarget(demand), Qt::Key_Return);
        answers.verifyDone();
        EXPECT_TRUE(demand.isEditing());
        EXPECT_EQ(demand.editorText(), c.typed);
        QTest::keyClick(mwtest::keyTarget(demand), Qt::Key_Escape);
        EXPECT_EQ(rowsOf(demand), before);
    }
}

// A block as wide as the stock with its trims shown, pasted while the Trim
// box hides them: its fields match no shown columns from the trims on, so
// nothing lands and the person is told which columns are hidden; with the
// trims shown the same block fills them.
TEST_P(Paste, ABlockWiderThanTheShownColumnsIsRefusedAndTheHiddenOnesNamed)
{
    gui::DataGrid& sheets = stock();
    const int row = sheets.firstDataRow();
    f2D->cbTrim->setChecked(true);
    // One field for every shown column from the length on, the trims 5 mm.
    QStringList fields;
    for (int visible = sheets.toVisibleCol(project.stock_length_col); visible < sheets.visibleColCount(); ++visible) {
        const int col = sheets.toAbsoluteCol(visible);
        fields << (col == project.stock_length_col  ? QStringLiteral("2500")
                   : col == project.stock_width_col  ? QStringLiteral("1250")
                   : col == project.stock_quantity_col ? QStringLiteral("3")
                   : col == project.stock_material_col ? QStringLiteral("glass")
                   : col >= project.stock_trim_top_col && col <= project.stock_trim_right_col ? QStringLiteral("5")
                                                                                             : QString());
    }
    const QString block = fields.join(QLatin1Char('\t'));
    f2D->cbTrim->setChecked(false);
    const std::vector<std::string> before = rowsOf(sheets);
    {
        gui::test::Answers answers;
        answers.expectMessage(QStringLiteral(
            "The pasted rows hold more fields than there are columns shown from the chosen one on (4 more). Nothing "
            "was pasted. Hidden columns: Trim Top, Trim Left, Trim Bottom, Trim Right, Priority. Show them to paste "
            "into them."));
        pasteAt(sheets, project.stock_length_col, row, block);
        answers.verifyDone();
    }
    EXPECT_EQ(rowsOf(sheets), before);
    EXPECT_FALSE(f2D->StockChanged);

    f2D->cbTrim->setChecked(true);
    {
        gui::test::Answers answers;
        pasteAt(sheets, project.stock_length_col, row, block);
        answers.verifyDone();
    }
    EXPECT_EQ(sheets.cellText(project.stock_length_col, row), QStringLiteral("2500"));
    for (int col : {project.stock_trim_top_col, project.stock_trim_left_col, project.stock_trim_bottom_col,
                    project.stock_trim_right_col})
        EXPECT_EQ(sheets.cellText(col, row), QStringLiteral("5")) << col;
    EXPECT_TRUE(f2D->StockChanged);
}

// The demand's hidden columns that no option shows (the angles; Rotation,
// which takes Grain's place) are never named: a block that only those, or
// fewer columns than it needs, could take is wider than the grid.
TEST_P(Paste, ABlockWiderThanTheDemandNamesOnlyColumnsThePersonCanShow)
{
    gui::DataGrid& demand = parts();
    const int row = demand.firstDataRow();
    const QString wider =
        QStringLiteral("Even with every column shown, the pasted rows are wider than the grid from the chosen column on.");
    struct Case {
        const char* name;
        bool bandsAndGrinding;
        int extra; // fields past the last shown column
        QString said;
        QString more;
    };
    const Case cases[] = {
        {"one field, bands and grinding hidden", false, 1, QStringLiteral("Hidden columns: "),
         QStringLiteral("(1 more)")},
        {"more fields than can be shown", false, 9, wider, QStringLiteral("(9 more)")},
        {"only the angles and Rotation hidden", true, 1, wider, QStringLiteral("(1 more)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (gui::CheckBox* box : {f2D->cbCant, f2D->cbGrinding})
            if (box->isChecked() != c.bandsAndGrinding)
                mwtest::pressThroughWindow(box);
        QStringList fields;
        for (int v = demand.toVisibleCol(project.parts_length_col); v < demand.visibleColCount() + c.extra; ++v)
            fields << QStringLiteral("1");
        const std::vector<std::string> before = rowsOf(demand);
        gui::test::Answers answers;
        answers.expectMessage(c.said);
        pasteAt(demand, project.parts_length_col, row, fields.join(QLatin1Char('\t')));
        answers.verifyDone();
        const QString said = answers.asked().back().text;
        EXPECT_TRUE(said.contains(c.more)) << said.toStdString();
        for (const QString& never : {lt(txtAngle), lt(txtRotation)})
            EXPECT_FALSE(said.contains(never)) << said.toStdString();
        EXPECT_EQ(rowsOf(demand), before);
    }
}

TEST_P(Paste, PastedMaterialsAndBandsJoinTheirCatalogsAsTypedOnes)
{
    f2D->cbCant->setChecked(true);
    gui::DataGrid& demand = parts();
    const int first = demand.firstDataRow();
    {
        gui::test::Answers answers;
        pasteAt(demand, project.parts_length_col, first, QStringLiteral("600\t400\t2\tWalnut\n500\t300\t1\twalnut\n"));
        pasteAt(demand, project.parts_band_top_col, first, QStringLiteral("PVC 2\tPVC 2"));
        pasteAt(stock(), project.stock_length_col, stock().firstDataRow(), QStringLiteral("2800\t2070\t3\tBirch"));
    }
    // Each name once, letter case aside, in the lists and in the files.
    EXPECT_EQ(f2D->cbTipuriMateriale->findNoCase(QStringLiteral("Walnut")) >= 0, true);
    EXPECT_EQ(f2D->cbTipuriMateriale->findNoCase(QStringLiteral("Birch")) >= 0, true);
    EXPECT_EQ(f2D->cbEdgeBand->findNoCase(QStringLiteral("PVC 2")) >= 0, true);
    int walnuts = 0;
    for (int i = 0; i < f2D->cbTipuriMateriale->count(); ++i)
        walnuts += f2D->cbTipuriMateriale->itemText(i).compare(QStringLiteral("walnut"), Qt::CaseInsensitive) == 0;
    EXPECT_EQ(walnuts, 1);
    ASSERT_FALSE(project.WorkingDir.empty());
    {
        const std::string dir = platform::utf16ToUtf8(project.WorkingDir);
        std::string materials;
        std::string bands;
        ASSERT_TRUE(platform::readFile(platform::joinPath(dir, "materials.xml"), materials));
        ASSERT_TRUE(platform::readFile(platform::joinPath(dir, "edgebands.xml"), bands));
        EXPECT_NE(materials.find("Walnut"), std::string::npos);
        EXPECT_NE(materials.find("Birch"), std::string::npos);
        EXPECT_NE(bands.find("PVC 2"), std::string::npos);
    }
}


TEST_P(Paste, ManyNewMaterialsWriteTheCatalogOnceAndAFailureIsToldOnce)
{
    ASSERT_FALSE(project.WorkingDir.empty());
    const std::filesystem::path file =
        std::filesystem::path(platform::utf16ToUtf8(project.WorkingDir)) / "materials.xml";
    // A folder in the catalog's place: no write can put the file there.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    ASSERT_TRUE(std::filesystem::create_directory(file));
    {
        gui::test::Answers answers;
        answers.expectMessage(QStringLiteral("materials.xml"), gui::MessageIcon::Error);
        pasteAt(stock(), project.stock_length_col, stock().firstDataRow(),
                QStringLiteral("2800\t2070\t3\tAsh\n2800\t2070\t3\tElm\n2800\t2070\t3\tTeak\n"));
        answers.verifyDone();
    }
    // Once the place is free, the next paste's write holds the names the
    // failed one kept in memory as well as its own.
    ASSERT_TRUE(std::filesystem::remove(file));
    {
        gui::test::Answers answers;
        pasteAt(parts(), project.parts_length_col, parts().firstDataRow(),
                QStringLiteral("600\t400\t2\tMaple\n500\t300\t1\tCherry\n"));
    }
    std::string written;
    ASSERT_TRUE(platform::readFile(file.string(), written));
    for (const char* name : {"Ash", "Elm", "Teak", "Maple", "Cherry"})
        EXPECT_NE(written.find(name), std::string::npos) << name;
}

TEST_P(Paste, CopiedRowsWriteTheGrainAsItsDigitAndPasteBackTheSame)
{
    struct Grid {
        gui::DataGrid& grid;
        int length;
        int grain;
    };
    for (const Grid& g : {Grid{parts(), project.parts_length_col, project.parts_grain_col},
                          Grid{stock(), project.stock_length_col, project.stock_grain_col}}) {
        SCOPED_TRACE(g.grid.objectName().toStdString());
        ASSERT_EQ(g.grid.toVisibleCol(g.grain), g.grid.toVisibleCol(g.length) + 4); // Length ... Material, Grain
        const int first = g.grid.firstDataRow();
        const QString block = QStringLiteral("1000\t500\t1\tglass\t1\n700\t300\t2\tglass\t2\n");
        {
            gui::test::Answers answers;
            pasteAt(g.grid, g.length, first, block);
        }
        ASSERT_EQ(g.grid.cellData(g.grain, first + 1), 2);
        // Length to Grain of both rows: the grains as the digits the paste
        // and the import read, not the empty text under their pictures.
        const QString copied = copyOf(g.grid, {g.length, first, g.grain, first + 1});
        EXPECT_EQ(copied, block);
        // Pasted below, the copies are the rows they came from.
        const int below = addRowByKey(g.grid, g.length);
        {
            gui::test::Answers answers;
            pasteAt(g.grid, g.length, below, copied);
        }
        ASSERT_EQ(g.grid.rowCount(), below + 2);
        std::vector<int> cols;
        for (int c = g.length; c <= g.grain; ++c)
            cols.push_back(c);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(cellsOf(g.grid, below + i, cols), cellsOf(g.grid, first + i, cols)) << i;
    }
    // The next run cuts the copies with their grain.
    parts_array_2d read;
    ASSERT_NO_THROW(f2D->PartsFromMainDemandGrid(read));
    ASSERT_EQ(read.count, 4);
    EXPECT_EQ(read.items[2].grain, 1);
    EXPECT_EQ(read.items[3].grain, 2);
}

TEST_P(Paste, WithoutGrainTheRotationBoxTakesWhatTheImportTakesAndCopiesAsADigit)
{
    gui::DataGrid& demand = parts();
    const int first = demand.firstDataRow();
    const int rotation = project.parts_rotation_col;
    const int length = project.parts_length_col;
    const int label = project.parts_label_col;
    // The person unticks the demand's Grain box: the fifth column is Rotation.
    gui::CheckBox* grainBox = f2D->cbDemandGrainDirection;
    ASSERT_TRUE(grainBox->isChecked());
    QTest::mouseClick(grainBox, Qt::LeftButton, {}, grainBox->rect().center());
    ASSERT_FALSE(grainBox->isChecked());
    ASSERT_TRUE(demand.isColVisible(rotation));
    ASSERT_EQ(demand.toVisibleCol(rotation), demand.toVisibleCol(length) + 4);
    EXPECT_EQ(demand.columnTitle(rotation), QStringLiteral("Rotation"));

    // A label one column off, or a number the import refuses, refuses the
    // block with typing's message naming row and column and the box's
    // values: no cell is passed over, so nothing shifts into the Label.
    for (const char* bad : {"LBL", "2", "1.5", "yes"}) {
        SCOPED_TRACE(bad);
        const std::vector<std::string> before = rowsOf(demand);
        const std::string boxesBefore = cellsOf(demand, first, {rotation});
        gui::test::Answers answers;
        answers.expectMessage(QStringLiteral("Row # 1, Rotation [%1]: ").arg(bad) +
                              QStringLiteral("The box is given as 1 (ticked) or 0 (not ticked); -1 ticks it as well."));
        pasteAt(demand, length, first, QStringLiteral("610\t410\t1\tglass\t%1\tCUST").arg(bad));
        answers.verifyDone();
        EXPECT_EQ(rowsOf(demand), before);
        EXPECT_EQ(cellsOf(demand, first, {rotation}), boxesBefore);
    }
    // What the import takes, read as the import reads it: 1, -1 (not set)
    // and a blank field tick the box, 0 unticks it; the Label takes its own
    // field.
    struct Case {
        const char* field;
        bool ticked;
    };
    for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"0", false}, Case{" -1 ", true}, Case{"0", false}, Case{"", true}}) {
        SCOPED_TRACE(c.field);
        {
            gui::test::Answers answers;
            pasteAt(demand, length, first, QStringLiteral("610\t410\t1\tglass\t%1\tCUST").arg(c.field));
        }
        EXPECT_EQ(demand.isChecked(rotation, first), c.ticked);
        EXPECT_EQ(demand.cellText(label, first), QStringLiteral("CUST"));
        EXPECT_TRUE(demand.cellText(rotation, first).isEmpty());
    }

    // Ctrl+C writes the boxes as 1 and 0; pasted below, the rows come back.
    const QString block = QStringLiteral("610\t410\t1\tglass\t1\tA\n620\t420\t2\tglass\t0\tB\n");
    {
        gui::test::Answers answers;
        pasteAt(demand, length, first, block);
    }
    const QString copied = copyOf(demand, {length, first, label, first + 1});
    EXPECT_EQ(copied, block);
    const int below = addRowByKey(demand, length);
    {
        gui::test::Answers answers;
        pasteAt(demand, length, below, copied);
    }
    ASSERT_EQ(demand.rowCount(), below + 2);
    const std::vector<int> cols = {length, project.parts_width_col, project.parts_quantity_col,
                                   project.parts_material_col, rotation, label};
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(cellsOf(demand, below + i, cols), cellsOf(demand, first + i, cols)) << i;
    parts_array_2d read;
    ASSERT_NO_THROW(f2D->PartsFromMainDemandGrid(read));
    ASSERT_EQ(read.count, 4);
    EXPECT_EQ(read.items[2].allow_rotation, 1);
    EXPECT_EQ(read.items[3].allow_rotation, 0);
}

} // namespace
