/*
 * Checks how sheet plans are printed. SheetsToPrint turns a print range and the active sheet into
 * the zero-based indices of the plans to draw. PrintSheetPlans lays those plans out in cells,
 * pages and margins and writes them through a QPrinter. Each PlanPrintingTest prints to a fresh
 * PDF in a temporary folder, then reads it back with poppler's pdfinfo and pdftotext to count the
 * pages and find the sheet sizes drawn as text. Tests that need those tools skip when they are not
 * on the path. Each test sets the fixture's print options before its call.
 */
#include "output/plan_printing.h"

#include "platform/files.h"
#include "pdf_pixels.h"
#include "plan_test_support.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace output;
using output::test::samplePlan;

namespace {

TEST(SheetsToPrint, RangesPickTheSheetPlansOnly)
{
    // The active sheet matters only for Selection. Expected lists the zero-based plan indices for
    // a run of 5 sheets.
    struct Case {
        PrintRangeChoice range;
        int active;
        std::vector<int> expected;
    };
    // With 5 sheets, pages 3..10 keep only indices 2..4 and pages 0..2 give 0 and 1. Pages 6..7
    // lie wholly past the end and give nothing. AllPages ignores its numbers. Selection gives the
    // active sheet alone, or nothing when the active index 7 is past the last sheet.
    const Case cases[] = {
        {{PrintRangeKind::PageNumbers, 3, 10}, 0, {2, 3, 4}},
        {{PrintRangeKind::PageNumbers, 0, 2}, 0, {0, 1}},
        {{PrintRangeKind::PageNumbers, 6, 7}, 0, {}},
        {{PrintRangeKind::AllPages, 1, 1}, 0, {0, 1, 2, 3, 4}},
        {{PrintRangeKind::Selection, 1, 1}, 3, {3}},
        {{PrintRangeKind::Selection, 1, 1}, 7, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SheetsToPrint(c.range, 5, c.active), c.expected);
}

class PlanPrintingTest : public ::testing::Test {
protected:
    // Each test gets its own plans.pdf, so page counts never mix between tests. PdfFormat with an
    // output file name turns the job into a file write, so no printer is needed. The 150 dpi set
    // here replaces the resolution the member was built with.
    void SetUp() override
    {
        output::test::ensureGuiApplication();
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("plans.pdf"));
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_file);
        m_printer.setResolution(150);
        m_options.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    }

    // Returns an empty string when the tool does not finish within 20 seconds, which the callers
    // then read as no pages or no text.
    static QString run(const QString& tool, const QStringList& args)
    {
        QProcess p;
        p.start(tool, args);
        if (!p.waitForFinished(20000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    bool havePoppler() const
    {
        // Both tools must be found: pdfinfo for the page count, pdftotext for the page text.
        return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }
    int pageCount() const
    {
        // Takes the number after the six characters of "Pages:". It returns -1 when no such line
        // comes back, as when the tool failed or timed out.
        const QString info = run(QStringLiteral("pdfinfo"), {m_file});
        for (const QString& line : info.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Pages:")))
                return line.mid(6).trimmed().toInt();
        return -1;
    }
    QString pageText(int page) const
    {
        // Pages are 1-based. The same number for -f and -l extracts one page, and "-" sends the
        // text to standard output.
        const QString n = QString::number(page);
        return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, m_file,
                                                 QStringLiteral("-")});
    }

    QTemporaryDir m_dir;
    QString m_file;
    QPrinter m_printer{QPrinter::HighResolution};
    PlanPrintOptions m_options;
    results::PlanPictureView m_view;
    results::PlanDisplayOptions m_display;
};

TEST_F(PlanPrintingTest, TwoPlansOnePerPageGiveTwoPagesWithTheirSizes)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    const Solution2D a = samplePlan(2437, 1213, u"Alpha");
    const Solution2D b = samplePlan(1789, 947, u"Beta");
    // The result is the number of plans drawn, 2 here. The job name is set on the printer.
    const int printed = PrintSheetPlans(m_printer, {&a, &b}, {PrintRangeKind::AllPages, 1, 2}, 0, m_options, m_view,
                                        m_display);
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(m_printer.docName(), QStringLiteral("Sawrill - Results"));
    ASSERT_EQ(pageCount(), 2);
    const QString first = pageText(1);
    const QString second = pageText(2);
    // On failure the extracted page text is printed, to show what was drawn instead.
    EXPECT_TRUE(first.contains(QLatin1String("2437"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QLatin1String("1789")));
    EXPECT_TRUE(second.contains(QLatin1String("1789"))) << second.toStdString();
}

TEST_F(PlanPrintingTest, SeveralPlansShareAPageAndTheLastEndsTheJob)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    const Solution2D a = samplePlan(2437, 1213);
    const Solution2D b = samplePlan(1789, 947);
    const Solution2D c = samplePlan(3061, 1500);
    // Two cells per page: plans a and b share page 1, and c alone starts page 2. That gives 2
    // pages for 3 plans.
    m_options.sheetsAcross = 2;
    m_options.sheetsDown = 1;
    EXPECT_EQ(PrintSheetPlans(m_printer, {&a, &b, &c}, {PrintRangeKind::AllPages, 1, 3}, 0, m_options, m_view,
                              m_display),
              3);
    ASSERT_EQ(pageCount(), 2);
    const QString first = pageText(1);
    EXPECT_TRUE(first.contains(QLatin1String("2437")) && first.contains(QLatin1String("1789")))
        << first.toStdString();
    EXPECT_TRUE(pageText(2).contains(QLatin1String("3061")));
}

TEST_F(PlanPrintingTest, UsedPartIsPrintedWithItsExtentAndThePlanKeepsItsSize)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    const Solution2D a = samplePlan(2400, 1200); // piece to (1200, 600), cut at x 1205 across the sheet
    // The cut at x 1205 is the right edge of the used part, so that number shows up in the printed
    // text.
    m_options.printOnlyUsablePart = true;
    ASSERT_EQ(PrintSheetPlans(m_printer, {&a}, {PrintRangeKind::Selection, 1, 1}, 0, m_options, m_view, m_display),
              1);
    ASSERT_EQ(pageCount(), 1);
    EXPECT_TRUE(pageText(1).contains(QLatin1String("1205")));
    // Printing only the used part leaves the plan passed in at its full length of 2400.
    EXPECT_DOUBLE_EQ(FractionToDouble(a.length), 2400.0);
}

TEST_F(PlanPrintingTest, RangeWithoutPlansStartsNoJob)
{
    const Solution2D a = samplePlan(2437, 1213);
    // Pages 2..3 of a single sheet map to no plan. The call returns 0 and no PDF file is created.
    // This needs no poppler, since it only checks whether the file exists.
    EXPECT_EQ(PrintSheetPlans(m_printer, {&a}, {PrintRangeKind::PageNumbers, 2, 3}, 0, m_options, m_view, m_display),
              0);
    EXPECT_FALSE(platform::fileExists(m_file.toStdString()));
}

// Every choice the print options allow draws each plan: the margins are the
// page's and the cells share what they leave, however many there are.
TEST_F(PlanPrintingTest, EveryMarginAndGridTheOptionsAllowDrawsEveryPlan)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    const Solution2D a = samplePlan(2437, 1213);
    const Solution2D b = samplePlan(1789, 947);
    struct Case {
        int across, down, margin;
    };
    // Cells per page are 3, 81, 1 and 6, with margins from 20 to 50. Every case overwrites the
    // same plans.pdf.
    for (const Case c : {Case{3, 1, 20}, Case{9, 9, 50}, Case{1, 1, 50}, Case{2, 3, 35}}) {
        SCOPED_TRACE(testing::Message() << c.across << " x " << c.down << ", margins " << c.margin);
        m_options.sheetsAcross = c.across;
        m_options.sheetsDown = c.down;
        m_options.topMargin = m_options.leftMargin = m_options.rightMargin = m_options.bottomMargin = c.margin;
        const int perPage = c.across * c.down;
        ASSERT_EQ(PrintSheetPlans(m_printer, {&a, &b}, {PrintRangeKind::AllPages, 1, 2}, 0, m_options, m_view,
                                  m_display),
                  2);
        // Two plans fit on one page when a page has at least 2 cells. Only the 1 x 1 case needs 2
        // pages.
        ASSERT_EQ(pageCount(), perPage >= 2 ? 1 : 2);
        // With one page, page 1 is read twice, which is harmless for the contains checks.
        const QString text = pageText(1) + pageText(perPage >= 2 ? 1 : 2);
        EXPECT_TRUE(text.contains(QLatin1String("2437"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("1789"))) << text.toStdString();
        // Dark pixels on page 1 show that something was drawn, not only the text layer.
        EXPECT_GT(output::test::pdfDarkPixels(m_file, 1, m_dir.path()), 0);
    }
}

TEST_F(PlanPrintingTest, AJobThatCannotOpenIsReportedAsFailed)
{
    const Solution2D a = samplePlan(2437, 1213);
    bool failed = false;
    // A job to a writable file leaves failed false.
    PrintSheetPlans(m_printer, {&a}, {PrintRangeKind::AllPages, 1, 1}, 0, m_options, m_view, m_display, &failed);
    EXPECT_FALSE(failed);
    // The "missing" subfolder does not exist, so the PDF cannot be opened and the call reports it
    // through failed.
    m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("missing/plans.pdf")));
    PrintSheetPlans(m_printer, {&a}, {PrintRangeKind::AllPages, 1, 1}, 0, m_options, m_view, m_display, &failed);
    EXPECT_TRUE(failed);
}

} // namespace
