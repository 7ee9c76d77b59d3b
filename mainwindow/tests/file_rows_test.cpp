// What a demand or stock file holds reaches the grid or is said: a row the
// grid cannot keep (no size, a quantity of 0, nothing but a quantity) is
// named in the load's one message, from every kind of file; a demand keeps
// both its flags in every file that has their columns, in either mode; and
// a table without titles says what its flag column was read as.
// All through the window's own commands and the import dialog.

#include "mainwindow/grid_rows.h"
#include "mainwindow/program.h"
#include "model/demand_files.h"
#include "model/fractional_text.h"
#include "model/stock_history_files.h"
#include "model/project_settings.h"
#include "output/exchange_files.h"
#include "output/import_data.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/spreadsheet.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "import_answers.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <string>
#include <vector>

namespace {

using mwtest::confirmImport;
using mwtest::failOnSurprise;
using mwtest::StartedProgramTest;

enum class Format { Csv, Xlsx, Xls, Xml };

const char* extensionOf(Format f)
{
    switch (f) {
    case Format::Csv: return "csv";
    case Format::Xlsx: return "xlsx";
    case Format::Xls: return "xls";
    case Format::Xml: return "xml";
    }
    return "";
}

// The cells of a file's row, in the columns the import maps: demand
// length, width, quantity, material, rotation, customer; stock length,
// width, quantity, material, price, label.
using FileRow = std::vector<std::u16string>;

class FileRows : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        folder = home->path() + "/files/";
        platform::makeFolders(folder);
        const int32_t demandOrder[] = {0, 1, 2, 3, 4, 5, 18};
        const int32_t stockOrder[] = {0, 1, 2, 3, 4, 12, 6};
        project.set_import_parts_order(demandOrder, 7);
        project.set_import_stock_order(stockOrder, 7);
        ResetGridToOneRow(parts());
        ResetStockGridToOneRow(stock(), project);
        if (!f2D->cbCustomerName->isChecked())
            QTest::mouseClick(f2D->cbCustomerName, Qt::LeftButton, {}, f2D->cbCustomerName->rect().center());
        f2D->DemandChanged = f2D->StockChanged = false;
    }
    void TearDown() override
    {
        if (f2D) {
            f2D->DemandChanged = f2D->StockChanged = false;
            project.InventoryPathAndFileName = platform::utf8ToUtf16(workingDir()) + u"stock2d.xml";
            project.InventoryPathAndFileNameNonXML.clear();
            closeQuietly();
        }
        StartedProgramTest::TearDown();
    }

    // The Grain box, clicked as a person clicks it.
    void setGrainMode(bool on)
    {
        gui::CheckBox* grain = f2D->cbDemandGrainDirection;
        if (grain->isChecked() != on)
            QTest::mouseClick(grain, Qt::LeftButton, {}, grain->rect().center());
        ASSERT_EQ(f2D->cbDemandGrainDirection->isChecked(), on);
    }

    static QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

    // The rows as a table file holds them: a delimited text or a workbook.
    void writeTable(const std::string& file, Format format, const std::vector<FileRow>& rows)
    {
        if (format == Format::Csv) {
            const QChar sep = QLatin1Char(platform::listSeparator());
            QString text;
            for (const FileRow& row : rows) {
                QStringList cells;
                for (const std::u16string& cell : row)
                    cells << q(cell);
                text += cells.join(sep) + QStringLiteral("\r\n");
            }
            ASSERT_TRUE(platform::writeFileAtomic(file, text.toStdString()));
            return;
        }
        platform::SpreadsheetTable table(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty())
                    table.setText(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
        ASSERT_TRUE(platform::writeXlsx(file, table));
    }

    static fractional_double size(const std::u16string& text) { return ParseFraction(text.empty() ? u"0" : text); }
    static int32_t count(const std::u16string& text) { return text.empty() ? 1 : std::stoi(platform::utf16ToUtf8(text)); }

    void writeDemandXml(const std::string& file, const std::vector<FileRow>& rows)
    {
        parts_array_2d parts;
        parts.resize(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            part_as_number_2d& p = parts.items[i];
            p.length = size(rows[i][0]);
            p.width = size(rows[i][1]);
            p.quantity = count(rows[i][2]);
            p.material = my_w_string(rows[i][3]);
            p.allow_rotation = rows[i][4] == u"0" ? 0 : 1;
            p.grain = 0;
            p.customer = my_w_string(rows[i][5]);
        }
        ASSERT_TRUE(SaveDemandXmlFile(platform::utf8ToUtf16(file), parts, nullptr));
    }

    void writeStockXml(const std::string& file, const std::vector<FileRow>& rows)
    {
        stock_array_2d sheets;
        sheets.resize(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            stock_as_number_2d& s = sheets.items[i];
            s.length = size(rows[i][0]);
            s.width = size(rows[i][1]);
            s.quantity = count(rows[i][2]);
            s.material = my_w_string(rows[i][3]);
            s.price = rows[i][4].empty() ? 0.0 : std::stod(platform::utf16ToUtf8(rows[i][4]));
            s.label = my_w_string(rows[i][5]);
            s.grain = 0;
        }
        ASSERT_TRUE(SaveStockXmlFile(sheets, platform::utf8ToUtf16(file)));
    }

    // Opens the file with the demand's Open or the stock's Load, the import
    // dialog confirmed as shown, a mapped stock not kept as the export
    // copy. The texts of the messages shown, in order.
    QStringList open(bool demand, const std::string& file, Format format)
    {
        gui::ScriptedResponder script([](const QString&) {});
        script.expectOpenFile(QString::fromStdString(file));
        if (format != Format::Xml)
            confirmImport(script);
        if (demand) {
            mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
        } else {
            f2D->miLoadRepository->trigger();
        }
        QStringList told;
        for (const gui::Request& r : script.asked())
            if (r.kind == gui::RequestKind::Message)
                told << r.text;
        return told;
    }

    std::string folder;
};

// Every row of the file is in the grid or in the one message that names
// it, with its row in the file and what it held: a row with no size (with
// texts, or with nothing but its quantity) and a row of quantity 0, for the
// demand and the stock, from a delimited text, both kinds of workbook and an
// XML file.
TEST_F(FileRows, EveryRowLeftOutIsNamedWithWhatItHeld)
{
    setGrainMode(false);
    const std::vector<FileRow> demandRows = {
        {u"500", u"300", u"1", u"Oak", u"1", u"ACME"},
        {u"", u"", u"3", u"Pine", u"1", u"NOSIZE"},
        {u"600", u"400", u"0", u"Ash", u"1", u"Jones"},
        {u"", u"", u"5", u"", u"", u""},
        {u"700", u"200", u"2", u"Birch", u"0", u""},
    };
    const std::vector<FileRow> stockRows = {
        {u"2800", u"2070", u"1", u"Oak", u"10", u"A"},
        {u"", u"", u"3", u"Pine", u"5", u"NOSIZE"},
        {u"2440", u"1220", u"0", u"Ash", u"5", u"B"},
        {u"", u"", u"5", u"", u"", u""},
        {u"2500", u"1250", u"2", u"Birch", u"0", u""},
    };
    const QStringList named = {
        QStringLiteral("2: 0 | 0 | 3 | Pine | NOSIZE"),
        QStringLiteral("4: 0 | 0 | 5"),
    };
    for (const bool demand : {true, false}) {
        for (const Format format : {Format::Csv, Format::Xlsx, Format::Xls, Format::Xml}) {
            SCOPED_TRACE(std::string(demand ? "demand " : "stock ") + extensionOf(format));
            const std::string file = folder + (demand ? "demand." : "stock.") + extensionOf(format);
            const std::vector<FileRow>& rows = demand ? demandRows : stockRows;
            // No writer of ours makes an .xls: the same rows made once
            // (tests/data/make_rows_workbooks.py).
            if (format == Format::Xls)
                ASSERT_TRUE(platform::copyFile(std::string(SAWRILL_TEST_DATA) + (demand ? "/demand_rows.xls"
                                                                                          : "/stock_rows.xls"),
                                               file, false));
            else if (format != Format::Xml)
                writeTable(file, format, rows);
            else if (demand)
                writeDemandXml(file, rows);
            else
                writeStockXml(file, rows);
            const QStringList told = open(demand, file, format);
            const QString message = told.filter(QStringLiteral("were left out")).join(QLatin1Char('\n'));
            EXPECT_EQ(told.filter(QStringLiteral("were left out")).size(), 1) << told.join('\n').toStdString();
            EXPECT_TRUE(message.contains(QString::fromStdString(file))) << message.toStdString();
            for (const QString& row : named)
                EXPECT_TRUE(message.contains(row)) << row.toStdString() << "\n" << message.toStdString();
            const QString zero = demand ? QStringLiteral("3: 600 | 400 | 0 | Ash | Jones")
                                        : QStringLiteral("3: 2440 | 1220 | 0 | Ash | B");
            EXPECT_TRUE(message.contains(zero)) << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("Oak")) || message.contains(QStringLiteral("Birch")))
                << message.toStdString();
            gui::DataGrid& grid = demand ? parts() : stock();
            const int materialCol = demand ? project.parts_material_col : project.stock_material_col;
            ASSERT_EQ(grid.dataRowCount(), 2);
            EXPECT_EQ(grid.cellText(materialCol, grid.firstDataRow()), QStringLiteral("Oak"));
            EXPECT_EQ(grid.cellText(materialCol, grid.firstDataRow() + 1), QStringLiteral("Birch"));
            f2D->DemandChanged = f2D->StockChanged = false;
        }
    }
}

// A demand named on the command line is a file opened too: the rows the
// grid cannot keep are named, as Open names them.
TEST_F(FileRows, ADemandFromTheCommandLineNamesTheRowsLeftOut)
{
    const std::string file = folder + "start.xml";
    writeDemandXml(file, {{u"500", u"300", u"1", u"Oak", u"1", u""}, {u"", u"", u"3", u"Pine", u"1", u"NOSIZE"}});
    SetCommandLineArguments({QString::fromStdString(file)});
    f2D->FirstStart = 0;
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectMessage(QStringLiteral("were left out"));
        f2D->FormShow();
        script.verifyDone();
        ASSERT_FALSE(script.asked().empty());
        EXPECT_TRUE(script.asked().back().text.contains(QStringLiteral("2: 0 | 0 | 3 | Pine | NOSIZE")))
            << script.asked().back().text.toStdString();
    }
    SetCommandLineArguments({});
    ASSERT_EQ(parts().dataRowCount(), 1);
    EXPECT_FALSE(f2D->DemandChanged);
}

// Both flags of every piece as the person left them, through the window:
// rotations pasted with the Grain box off, grains pasted over the same rows
// with it on, and rows made with the box on (pasted, typed into a row added
// by the Down key) whose hidden Rotation is ticked as a new piece's is, not
// left blank to read as "may not turn". Saved in either mode as XML, CSV
// and a workbook, and opened in either mode: the XML keeps both flags; a
// table keeps the one the mode showed, and opened in the other mode says
// that the file holds none of what the box shows, whose pieces take its
// default (no grain direction; free to turn).
TEST_F(FileRows, EachDemandFileKeepsTheFlagsAsTheGridHoldsThem)
{
    gui::DataGrid& grid = parts();
    const int first = grid.firstDataRow();
    const int grainCol = project.parts_grain_col;
    const int rotationCol = project.parts_rotation_col;
    auto pasteAt = [&](int col, int row, const QString& block) {
        QGuiApplication::clipboard()->setText(block);
        ASSERT_TRUE(grid.setFocusCell(col, row));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    };
    auto grains = [&] {
        std::vector<qint64> g;
        for (int row = first; row < grid.rowCount(); ++row)
            g.push_back(grid.cellData(grainCol, row));
        return g;
    };
    auto rotations = [&] {
        std::vector<bool> r;
        for (int row = first; row < grid.rowCount(); ++row)
            r.push_back(grid.isChecked(rotationCol, row));
        return r;
    };
    auto lengths = [&] {
        QStringList l;
        for (int row = first; row < grid.rowCount(); ++row)
            l << grid.cellText(project.parts_length_col, row);
        return l;
    };
    {
        gui::ScriptedResponder script(failOnSurprise);
        setGrainMode(false);
        pasteAt(project.parts_length_col, first,
                QStringLiteral("500\t300\t1\tOak\t0\n600\t300\t1\tOak\t1\n700\t300\t1\tOak\t0\n"
                               "800\t300\t1\tOak\t1"));
        setGrainMode(true);
        pasteAt(grainCol, first, QStringLiteral("1\n2\n0\n0"));
        // With the box on: a row pasted over keeps its hidden Rotation, a
        // row the paste adds and a row typed into a row the Down key added
        // take its default.
        pasteAt(project.parts_length_col, first + 3, QStringLiteral("800\t300\t1\tOak\t0\n900\t300\t1\tOak\t2"));
        ASSERT_TRUE(grid.setFocusCell(project.parts_length_col, grid.rowCount() - 1));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Down);
        ASSERT_EQ(grid.rowCount(), first + 6);
        mwtest::type(grid, project.parts_length_col, first + 5, QStringLiteral("1000"));
        mwtest::type(grid, project.parts_width_col, first + 5, QStringLiteral("300"));
        script.expectSaveFile(QString::fromStdString(folder + "made.xml"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
        script.verifyDone();
    }
    const QStringList lengthsMade = lengths();
    ASSERT_EQ(lengthsMade.size(), 6);
    const std::vector<qint64> grainsMade{1, 2, 0, 0, 2, 0};
    const std::vector<bool> rotationsMade{false, true, false, true, true, true};
    EXPECT_EQ(grains(), grainsMade);
    setGrainMode(false);
    EXPECT_EQ(rotations(), rotationsMade);

    for (const bool savedInGrainMode : {true, false}) {
        for (const Format format : {Format::Xml, Format::Csv, Format::Xlsx}) {
            const std::string file = folder + (savedInGrainMode ? "grains." : "rotations.") + extensionOf(format);
            SCOPED_TRACE(file);
            // The demand as made, saved with the box as the case has it.
            {
                gui::ScriptedResponder script(failOnSurprise);
                setGrainMode(true);
                ResetGridToOneRow(grid);
                f2D->DemandChanged = false;
                script.expectOpenFile(QString::fromStdString(folder + "made.xml"));
                mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
                setGrainMode(savedInGrainMode);
                script.expectSaveFile(QString::fromStdString(file));
                // A table keeps the shown flag only, and says so: saved all
                // the same.
                if (format != Format::Xml)
                    script.expectQuestion(gui::Answer::No, QStringLiteral("keeps both"));
                mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
                script.verifyDone();
            }
            const bool table = format != Format::Xml;
            for (const bool openedInGrainMode : {true, false}) {
                SCOPED_TRACE(openedInGrainMode ? "opened with Grain" : "opened without Grain");
                setGrainMode(openedInGrainMode);
                ResetGridToOneRow(grid);
                f2D->DemandChanged = false;
                {
                    gui::ScriptedResponder script(failOnSurprise);
                    script.expectOpenFile(QString::fromStdString(file));
                    if (table)
                        confirmImport(script);
                    if (table && openedInGrainMode != savedInGrainMode)
                        script.expectMessage(savedInGrainMode ? QStringLiteral("may be turned")
                                                              : QStringLiteral("no grain directions"));
                    mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
                    script.verifyDone();
                }
                ASSERT_EQ(lengths(), lengthsMade);
                const bool grainsKept = !table || savedInGrainMode;
                const bool rotationsKept = !table || !savedInGrainMode;
                EXPECT_EQ(grains(), grainsKept ? grainsMade : std::vector<qint64>(6, 0));
                EXPECT_EQ(rotations(), rotationsKept ? rotationsMade : std::vector<bool>(6, true));
            }
        }
    }
    f2D->DemandChanged = false;
}

// A stock's grains are its sheets', in either mode: saved as each of its
// files with the Grain box off, every file opens with them in grain mode,
// the same from each; and the other way round.
TEST_F(FileRows, AStockOpensTheSameFromEachOfItsFilesInEitherMode)
{
    const int grainCol = project.stock_grain_col;
    auto shown = [&] {
        QStringList cells;
        for (int row = stock().firstDataRow(); row < stock().rowCount(); ++row)
            for (int col : {project.stock_length_col, project.stock_width_col, project.stock_quantity_col,
                            project.stock_material_col, project.stock_price_col})
                cells << stock().cellText(col, row);
        std::vector<qint64> grains;
        for (int row = stock().firstDataRow(); row < stock().rowCount(); ++row)
            grains.push_back(stock().cellData(grainCol, row));
        return std::make_pair(cells, grains);
    };
    for (const bool savedInGrainMode : {true, false}) {
        SCOPED_TRACE(savedInGrainMode ? "saved in grain mode" : "saved in rotation mode");
        setGrainMode(savedInGrainMode);
        stock_array_2d sheets;
        sheets.resize(3);
        for (int i = 0; i < 3; ++i) {
            stock_as_number_2d& s = sheets.items[i];
            s.length = 2800 - 100 * i;
            s.width = 2070;
            s.quantity = i + 1;
            s.material = my_w_string(u"Oak");
            s.price = 12.5;
            s.grain = static_cast<uint8_t>(i);
        }
        f2D->StockToMainStockGrid(&sheets);
        // Save As writes the stock file, always XML, and the copy chosen.
        const std::string name = folder + (savedInGrainMode ? "grains." : "rotations.");
        for (const Format format : {Format::Xlsx, Format::Csv}) {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectSaveFile(QString::fromStdString(name + extensionOf(format)),
                                  format == Format::Xlsx ? 1 : 2);
            mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsInventory);
            script.verifyDone();
        }
        ASSERT_TRUE(platform::copyFile(workingDir() + "stock2d.xml", name + "xml", false));
        setGrainMode(!savedInGrainMode);
        std::vector<std::pair<QStringList, std::vector<qint64>>> opened;
        for (const Format format : {Format::Csv, Format::Xlsx, Format::Xml}) {
            SCOPED_TRACE(extensionOf(format));
            gui::ScriptedResponder script(failOnSurprise);
            script.expectOpenFile(QString::fromStdString(name + extensionOf(format)));
            if (format != Format::Xml)
                confirmImport(script);
            f2D->miLoadRepository->trigger();
            script.verifyDone();
            ASSERT_EQ(stock().dataRowCount(), 3);
            opened.push_back(shown());
        }
        EXPECT_EQ(opened[0], opened[1]) << "csv and xlsx";
        EXPECT_EQ(opened[0], opened[2]) << "csv and xml";
        EXPECT_EQ(opened[0].second, (std::vector<qint64>{0, 1, 2}));
        f2D->StockChanged = false;
    }
}

// A demand table in this program's layout without its title row (an older
// version's file): its fifth column is read as the mode has it, and the
// load says which.
TEST_F(FileRows, AnUntitledFlagColumnIsSaidToBeReadAsTheModeHasIt)
{
    parts_array_2d demand;
    demand.resize(2);
    for (int i = 0; i < 2; ++i) {
        demand.items[i].length = 800;
        demand.items[i].width = 400 + i;
        demand.items[i].material = my_w_string(u"Oak");
        demand.items[i].grain = static_cast<uint8_t>(i);
        demand.items[i].allow_rotation = static_cast<uint8_t>(i);
    }
    for (const bool grainMode : {true, false}) {
        SCOPED_TRACE(grainMode ? "grain mode" : "rotation mode");
        setGrainMode(grainMode);
        std::string text;
        ASSERT_TRUE(partsText(demand, platform::listSeparator(), platform::decimalSeparator(), grainMode, text));
        const std::string file = folder + "old.csv";
        ASSERT_TRUE(platform::writeFileAtomic(file, text.substr(text.find('\n') + 1)));
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(file));
        confirmImport(script);
        script.expectMessage(QStringLiteral("has no title row, so its column 5 was read as ") +
                             (grainMode ? QStringLiteral("Grain") : QStringLiteral("Rotation")));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
        script.verifyDone();
        ASSERT_EQ(parts().dataRowCount(), 2);
        f2D->DemandChanged = false;
    }
}

} // namespace
