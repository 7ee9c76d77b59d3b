// The statistics saved as a workbook through the Save command: the figures
// (lengths, areas, quantities) are number cells, while every label stays the
// text it was typed as, however much it looks like a number, on either
// desktop; and each table, in the workbook and the delimited text, has one
// header row whatever columns are shown.

#include "output/import_table_reader.h"
#include "platform/gui/spreadsheet.h"
#include "platform/locale.h"
#include "platform/tests/c_library_locale.h"
#include "platform/text.h"
#include "program_fixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

using mwtest::failOnSurprise;

class StatisticsWorkbook : public mwtest::EmptyJobTest {
protected:
    // F9 in the demand grid, then the 2D statistics tab shown.
    void runAndShowStatistics()
    {
        {
            gui::ScriptedResponder script(failOnSurprise);
            parts().setFocus();
            QTest::keyClick(&parts(), Qt::Key_F9);
            script.verifyDone();
        }
        const int statistics = f2D->PageC->indexOf(f2D->ts2D);
        ASSERT_GE(statistics, 0);
        f2D->PageC->setCurrentIndex(statistics);
        QCoreApplication::processEvents();
    }
    // The Save button with every table chosen; filter 1 delimited text, 2 a
    // workbook.
    void saveStatistics(const QString& path, int filter)
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
        script.expectSaveFile(path, filter);
        QTest::mouseClick(f2D->tbSaveDiagrams, Qt::LeftButton);
        script.verifyDone();
    }
};

TEST_F(StatisticsWorkbook, LabelsStayTextsAndFiguresAreNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German desktop" : "English desktop");
        platform::test::ScopedDesktop desktop(german);
        const QStringList labels = german ? QStringList{QStringLiteral("2,50"), QStringLiteral("0,50"),
                                                        QStringLiteral("1.10")}
                                          : QStringList{QStringLiteral("2.50"), QStringLiteral("0.50"),
                                                        QStringLiteral("1.10")};
        ResetGridToOneRow(parts());
        ResetStockGridToOneRow(stock(), project);
        const int row = parts().firstDataRow();
        mwtest::typeDemandRow(row, QStringLiteral("700"), QStringLiteral("300"), QStringLiteral("1"),
                              QStringLiteral("Oak"));
        mwtest::type(parts(), project.parts_label_col, row, labels[0]);
        mwtest::typeDemandRow(row + 1, QStringLiteral("400"), QStringLiteral("250"), QStringLiteral("2"),
                              QStringLiteral("Oak"));
        mwtest::type(parts(), project.parts_label_col, row + 1, labels[1]);
        mwtest::typeStockRow(stock().firstDataRow(), QStringLiteral("2800"), QStringLiteral("2070"),
                             QStringLiteral("1"), QStringLiteral("Oak"));
        mwtest::type(stock(), project.stock_label_col, stock().firstDataRow(), labels[2]);
        runAndShowStatistics();
        const QString path = dir.filePath(german ? QStringLiteral("de.xlsx") : QStringLiteral("en.xlsx"));
        saveStatistics(path, 2);
        const platform::SpreadsheetReadResult book = platform::readSpreadsheet(path.toStdString());
        ASSERT_TRUE(book.ok) << book.error;
        QStringList texts;
        std::vector<double> numbers;
        for (int r = 0; r < book.table.rowCount(); ++r) {
            for (int c = 0; c < book.table.columnCount(); ++c) {
                const platform::SpreadsheetCell& cell = book.table.cell(r, c);
                if (cell.kind == platform::SpreadsheetCell::Kind::Text)
                    texts << QString::fromStdU16String(cell.text);
                else if (cell.kind == platform::SpreadsheetCell::Kind::Number)
                    numbers.push_back(cell.number);
            }
        }
        // The used parts and the cutting list name the demand's labels, the
        // used stock and the cutting list the sheet's.
        for (const QString& label : labels)
            EXPECT_GE(texts.count(label), 1) << label.toStdString();
        for (const double looksAlike : {2.5, 0.5, 1.1})
            EXPECT_EQ(std::count(numbers.begin(), numbers.end(), looksAlike), 0) << looksAlike;
        for (const double figure : {700.0, 400.0, 2800.0})
            EXPECT_GE(std::count(numbers.begin(), numbers.end(), figure), 1) << figure;
    }
}

// The cells of a saved statistics file as read back, row by row: texts as
// they are, numbers in their plain form.
std::vector<QStringList> savedRows(const QString& path)
{
    platform::SpreadsheetTable table;
    std::string error;
    EXPECT_TRUE(ReadTableForImport(table, path.toStdString(), platform::listSeparator(), &error)) << error;
    std::vector<QStringList> rows;
    for (int r = 1; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < table.columnCount(); ++c) {
            const platform::SpreadsheetCell& cell = table.cell(r, c);
            if (cell.kind == platform::SpreadsheetCell::Kind::Number)
                cells << QString::fromStdString(platform::formatSpreadsheetNumber(cell.number));
            else
                cells << QString::fromStdU16String(cell.text);
        }
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        rows.push_back(cells);
    }
    return rows;
}

// Every table is its title alone on a row, one header row, then its data;
// in a table with a Length column (the used parts and sheets, the wastes)
// the first data row gives a length under that title. The header rows of
// those tables are returned.
QStringList checkOneHeaderRowPerTable(const std::vector<QStringList>& rows)
{
    QStringList headers;
    size_t r = 0;
    while (r < rows.size()) {
        if (rows[r].isEmpty()) {
            ++r;
            continue;
        }
        const size_t title = r;
        while (r < rows.size() && !rows[r].isEmpty())
            ++r;
        SCOPED_TRACE("table " + rows[title].value(0).toStdString());
        EXPECT_EQ(rows[title].size(), 1) << rows[title].join(QLatin1Char('|')).toStdString();
        if (r - title < 2)
            continue;
        const QStringList& header = rows[title + 1];
        const int length = header.indexOf(QStringLiteral("Length"));
        if (length < 0 || r - title < 3)
            continue;
        headers << header.join(QLatin1Char('|'));
        bool isNumber = false;
        EXPECT_GT(rows[title + 2].value(length).toDouble(&isNumber), 0.0)
            << rows[title + 2].join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(isNumber);
    }
    return headers;
}

TEST_F(StatisticsWorkbook, EachTableHasOneHeaderRowWhateverColumnsShow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int row = parts().firstDataRow();
    mwtest::typeDemandRow(row, QStringLiteral("700"), QStringLiteral("300"), QStringLiteral("1"),
                          QStringLiteral("Oak"));
    mwtest::typeDemandRow(row + 1, QStringLiteral("400"), QStringLiteral("250"), QStringLiteral("2"),
                          QStringLiteral("Oak"));
    mwtest::typeStockRow(stock().firstDataRow(), QStringLiteral("2800"), QStringLiteral("2070"),
                         QStringLiteral("1"), QStringLiteral("Oak"));
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "bands, grinding and trims shown" : "bands, grinding and trims hidden");
        for (gui::CheckBox* box : {f2D->cbCant, f2D->cbGrinding, f2D->cbTrim})
            if (box->isChecked() != shown)
                QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        runAndShowStatistics();
        for (const int filter : {1, 2}) {
            const QString path =
                dir.filePath(QStringLiteral("statistics%1.%2").arg(shown).arg(filter == 1 ? "csv" : "xlsx"));
            SCOPED_TRACE(path.toStdString());
            saveStatistics(path, filter);
            const QStringList headers = checkOneHeaderRowPerTable(savedRows(path));
            ASSERT_GE(headers.size(), 2) << headers.join(QLatin1Char('\n')).toStdString();
            // The columns under a group title are titled with both, in the
            // one row.
            for (const char* title : {"Bands for edges", "Grinding-Top", "Trim-Top", "Trim-Right"})
                EXPECT_EQ(headers.join(QLatin1Char('\n')).contains(QLatin1String(title)), shown) << title;
            EXPECT_EQ(headers.join(QLatin1Char('\n')).contains(QRegularExpression(QStringLiteral("\\|Top\\|"))), false);
        }
    }
}

} // namespace
