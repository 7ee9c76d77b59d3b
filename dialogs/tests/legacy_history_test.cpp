/*
 * Tests reading the older plain-text history format in two ways: directly through
 * ReadLegacyHistory1DText against a table of byte strings, and through the 2D history dialog,
 * which loads such a file into its grid. Each table case gives the input bytes, the status and
 * stop line the reader must report, and the records it must have produced before it stopped. The
 * dialog fixture writes files under a temporary home and records the messages the dialog shows. A
 * message must therefore be expected before the call that shows it.
 */
#include "dialogs/legacy_history_text.h"

#include "dialogs/history_dialogs.h"
#include "languages/language_tables.h"
#include "model/fractional_double.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected record, in plain types so the table can be written as literals; used and waste are
// compared with the reader's fractions after FractionToDouble.
struct Row {
    std::u16string time, material;
    double used = 0.0, waste = 0.0;
    std::u16string file, comment;
};

struct LegacyCase {
    const char* name;
    std::string bytes;
    LegacyHistoryStatus status;
    int32_t line; // where a failed read stopped
    std::vector<Row> rows;
    // Lets gtest print a failing case by its name instead of dumping its bytes.
    friend void PrintTo(const LegacyCase& c, std::ostream* os) { *os << c.name; }
};

const LegacyCase kCases[] = {
    {"RecordsWithNumbersOnOneLineOrTwo",
     "2\n2017/1/2/10/5/0\nOak\n12.5 3\nplan.xml\nfirst\n2017/1/3/9/0/0\nPine\n7\n0.25 rest of the line\nplan2.xml\n\n",
     LegacyHistoryStatus::Ok, 0,
     {{u"2017/1/2/10/5/0", u"Oak", 12.5, 3, u"plan.xml", u"first"}, {u"2017/1/3/9/0/0", u"Pine", 7, 0.25, u"plan2.xml", u""}}},
    {"CrLfLinesAndALastCommentWithoutLineEnd", "2 ignored\r\nt1\r\nOak\r\n1 2\r\nf.xml\r\nlast comment here",
     LegacyHistoryStatus::Ok, 0, {{u"t1", u"Oak", 1, 2, u"f.xml", u"last comment here"}}},
    {"AnEmptyLineEndsTheRecords", "2\nt1\nOak\n1 2\nf\nc\n\nt2\nPine\n3 4\nf\nc\n", LegacyHistoryStatus::Ok, 0,
     {{u"t1", u"Oak", 1, 2, u"f", u"c"}}},
    {"AnEmptyCrLfLineEndsTheRecordsToo", "2\r\nt1\r\nOak\r\n1 2\r\nf\r\nc\r\n\r\nt2\r\n", LegacyHistoryStatus::Ok, 0,
     {{u"t1", u"Oak", 1, 2, u"f", u"c"}}},
    {"OnlyTheVersionLine", "2\n", LegacyHistoryStatus::Ok, 0, {}},
    {"AnEmptyLastCommentWithoutLineEnd", "2\nt1\nOak\n1 2\nf", LegacyHistoryStatus::Ok, 0,
     {{u"t1", u"Oak", 1, 2, u"f", u""}}},
    {"VersionOneTextIsSingleBytes", "1\nt1\nCh\xEAne\n1 2\nf\nc\n", LegacyHistoryStatus::Ok, 0,
     {{u"t1", u"Ch\u00EAne", 1, 2, u"f", u"c"}}},
    {"VersionTwoTextIsUtf8", "2\nt1\nCh\xC3\xAAne\n1 2\nf\nc\n", LegacyHistoryStatus::Ok, 0,
     {{u"t1", u"Ch\u00EAne", 1, 2, u"f", u"c"}}},
    {"AGarbledNumberKeepsTheRecordsBefore", "2\nt1\nOak\n1 2\nf\nc\nt2\nPine\nabc 2\nf\nc\n",
     LegacyHistoryStatus::NotANumber, 9, {{u"t1", u"Oak", 1, 2, u"f", u"c"}}},
    {"ANumberTooLargeIsGarbled", "2\nt1\nOak\n1e999 2\nf\nc\n", LegacyHistoryStatus::NotANumber, 4, {}},
    {"NoVersion", "history\nt1\nOak\n1 2\nf\nc\n", LegacyHistoryStatus::NoVersion, 1, {}},
    {"EmptyText", "", LegacyHistoryStatus::NoVersion, 1, {}},
    {"EndsBeforeTheNumbers", "2\nt1\nOak\n", LegacyHistoryStatus::Truncated, 4, {}},
    {"EndsBeforeTheMaterial", "2\nt1\nOak\n1 2\nf\nc\nt2", LegacyHistoryStatus::Truncated, 7,
     {{u"t1", u"Oak", 1, 2, u"f", u"c"}}},
};

// Parameterized over kCases; each instance is named by its case name.
class LegacyHistoryText : public ::testing::TestWithParam<LegacyCase> {};

TEST_P(LegacyHistoryText, ReadsTheRecordsItReaches)
{
    const LegacyCase& c = GetParam();
    what_to_save_to_history_1d_array rows;
    rows.resize(3); // replaced, not added to
    const LegacyHistoryReadResult result = ReadLegacyHistory1DText(c.bytes, rows);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.line, c.line);
    // ASSERT rather than EXPECT, so a wrong count stops before the loop indexes rows that were
    // never read.
    ASSERT_EQ(rows.count, static_cast<int32_t>(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const what_to_save_to_history_1d& r = rows.items[i];
        EXPECT_EQ(r.time.text, c.rows[i].time);
        EXPECT_EQ(r.material.text, c.rows[i].material);
        EXPECT_DOUBLE_EQ(FractionToDouble(r.total_used_length), c.rows[i].used);
        EXPECT_DOUBLE_EQ(FractionToDouble(r.garbage_waste), c.rows[i].waste);
        EXPECT_EQ(r.filename.text, c.rows[i].file);
        EXPECT_EQ(r.comment.text, c.rows[i].comment);
    }
}

// The generator uses each case's name as the test name, so the names must be unique and consist
// only of letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, LegacyHistoryText, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LegacyCase>& info) { return std::string(info.param.name); });

class LegacyHistoryDialog : public ::testing::Test {
protected:
    // The messages are compared as English text, so the English language tables are loaded once
    // for the whole suite.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }

    // Writes the bytes to a file in the temporary home and returns the path as UTF-16, the form
    // the dialog's loaders take.
    std::u16string file(const std::string& name, const std::string& bytes) const
    {
        const std::string path = home.file(name);
        EXPECT_TRUE(platform::writeFileAtomic(path, bytes));
        return QString::fromStdString(path).toStdU16String();
    }

    platform::test::TempHome home;
    gui::test::Answers answers;
};

TEST_F(LegacyHistoryDialog, AnOlderFileIsReadByItsExtensionIntoTheGrid)
{
    TfHistory2D dialog;
    gui::DataGrid& g = *dialog.pgHistory;
    const std::u16string path =
        file("history2d.xtx", "2\nt1\nOak\n12.5 0.5\nplan.xml\nnice\nt2\nPine\nx\nf\nc\n");
    answers.expectMessage(QStringLiteral("past line 9"));
    dialog.LoadHistoryFile(path);
    EXPECT_FALSE(dialog.historyFileUnreadable());
    ASSERT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.cellText(0, 0), QStringLiteral("t1"));
    // Columns 2 and 3 show the two fractions as decimal text; column 5 holds the comment.
    EXPECT_EQ(g.cellText(2, 0), QStringLiteral("12.5"));
    EXPECT_EQ(g.cellText(3, 0), QStringLiteral("0.5"));
    EXPECT_EQ(g.cellText(5, 0), QStringLiteral("nice"));
    ASSERT_FALSE(answers.asked().empty());
    EXPECT_TRUE(answers.asked().back().text.contains(QString::fromStdU16String(path)));

    // Only the version line: one empty row, no message.
    dialog.LoadLegacyHistoryFile(file("only.xtx", "2\n"));
    ASSERT_EQ(g.rowCount(), 1);
    EXPECT_TRUE(g.cellText(0, 0).isEmpty());
    // The row is written with empty text rather than left unset; the grid tells these two states
    // apart.
    EXPECT_FALSE(g.isCellUnset(0, 0));

    // A missing file reads nothing.
    g.setCellText(1, 0, QStringLiteral("kept"));
    dialog.LoadLegacyHistoryFile(QString::fromStdString(home.file("missing.xtx")).toStdU16String());
    EXPECT_EQ(g.cellText(1, 0), QStringLiteral("kept"));
}

} // namespace
