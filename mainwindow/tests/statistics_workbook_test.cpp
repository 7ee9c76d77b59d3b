// The statistics saved as a workbook through the Save command: the figures
// (lengths, areas, quantities) are number cells, while every label stays the
// text it was typed as, however much it looks like a number, on either
// desktop.

#include "platform/gui/spreadsheet.h"
#include "platform/tests/c_library_locale.h"
#include "program_fixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

using mwtest::failOnSurprise;

class StatisticsWorkbook : public mwtest::EmptyJobTest {};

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

        const QString path = dir.filePath(german ? QStringLiteral("de.xlsx") : QStringLiteral("en.xlsx"));
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectModal(gui::ModalResult::Ok, QStringLiteral("fPrintStatisticsOptions2D"));
            script.expectSaveFile(path, 2);
            QTest::mouseClick(f2D->tbSaveDiagrams, Qt::LeftButton);
            script.verifyDone();
        }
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

} // namespace
