// The program ended from outside over a changed demand: SIGTERM when the
// desktop session ends, SIGHUP when its terminal goes, also while the
// close's question about the demand is up. Nobody is there to answer, so
// the demand is neither written over its file nor dropped: it is kept in a
// file of its own in the working folder, and the rest of the close goes on
// as an ordinary close. The next start on that folder offers it back.

#include "close_questions_fixture.h"

#include "mainwindow/termination.h"
#include "platform/gui/dialog_responder.h"
#include "platform/file_writes.h"
#include "platform/localtime.h"
#include "platform/own_folders.h"

#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace sessionend {
namespace {

using mwtest::failOnSurprise;
using mwtest::readAll;
using mwtest::type;

const QString kDemandChanged = QStringLiteral("The parts have been changed");
const QString kKeptIn = QStringLiteral("They were kept in");
const QString kKeptStays = QStringLiteral("The kept demand stays in");
const QString kChangedElsewhere = QStringLiteral("was changed by another program");

// The program's own box for the demand question of a close; once it is up,
// the signals come. Every other request goes to the script.
class SignalsWhileAsked : public mwtest::InFrontOfTheScript {
public:
    // `kind` and `at`: the box the signals wait for.
    explicit SignalsWhileAsked(std::vector<int> numbers, gui::RequestKind kind = gui::RequestKind::Question,
                               QString at = kDemandChanged)
        : m_signals(std::move(numbers)), m_kind(kind), m_at(std::move(at))
    {
    }

    int shown() const { return m_shown; }
    const QString& said() const { return m_said; }

    gui::Answer message(const gui::Request& r) override
    {
        if (m_shown > 0 || r.kind != m_kind || !r.text.contains(m_at))
            return script().message(r);
        m_said = r.text;
        ++m_shown;
        QTimer::singleShot(0, [numbers = m_signals] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no box is up";
            // A box nobody took away fails, and is answered so that
            // nothing waits.
            QTimer::singleShot(10000, box, [box] {
                ADD_FAILURE() << "the box stayed up";
                box->done(QMessageBox::Yes);
            });
            for (const int number : numbers)
                ASSERT_EQ(std::raise(number), 0);
        });
        return m_boxes.message(r);
    }

private:
    std::vector<int> m_signals;
    gui::RequestKind m_kind;
    QString m_at;
    QString m_said;
    gui::DialogResponder m_boxes;
    int m_shown = 0;
};

class SessionEndTest : public mwtest::StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        InstallTerminationHandler();
        jobs = home->path() + "/jobs/";
        ASSERT_TRUE(platform::makeFolders(jobs));
    }

    std::string jobFile() const { return jobs + "job.xml"; }

    // A demand of two pieces saved as job.xml, then its quantity typed anew
    // (7); a stock length typed too.
    void typeChangedDemandOfAFile()
    {
        saveDemandOfAFile();
        const int row = parts().firstDataRow();
        type(parts(), project.parts_quantity_col, row, QStringLiteral("7"));
        type(stock(), project.stock_length_col, stock().firstDataRow(), QStringLiteral("2750"));
        ASSERT_TRUE(f2D->DemandChanged);
    }

    // A demand of two pieces saved as job.xml, unchanged since.
    void saveDemandOfAFile()
    {
        ResetGridToOneRow(parts());
        const int row = parts().firstDataRow();
        type(parts(), project.parts_length_col, row, QStringLiteral("700"));
        type(parts(), project.parts_width_col, row, QStringLiteral("300"));
        type(parts(), project.parts_quantity_col, row, QStringLiteral("2"));
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectSaveFile(QString::fromStdString(jobFile()));
            f2D->miSaveAsDemandClick();
            script.verifyDone();
        }
        ASSERT_FALSE(f2D->DemandChanged);
        saved = readAll(jobFile());
    }

    // The stock saved, a stock length typed (`length`), and the stock file
    // then saved by another program, past this window's own writer: the
    // session's end may not write the stock into it. What the file holds
    // then.
    std::string typeStockOverAFileChangedSince(const char* length)
    {
        [&] { ASSERT_TRUE(f2D->SaveStockGrid(nullptr)); }();
        type(stock(), project.stock_length_col, stock().firstDataRow(), QString::fromLatin1(length));
        const std::string file = platform::utf16ToUtf8(project.InventoryPathAndFileName);
        std::ofstream(file, std::ios::app) << "<!-- a colleague's save -->\n";
        return readAll(file);
    }

    // The stocks kept in the person's own place.
    static std::vector<std::string> keptStocks()
    {
        const std::string own = platform::withTrailingSeparator(platform::ownStateFolder("demands"));
        std::vector<std::string> stocks;
        for (const std::string& name : platform::listFiles(own))
            if (name.rfind("stock kept at ", 0) == 0)
                stocks.push_back(own + name);
        std::sort(stocks.begin(), stocks.end());
        return stocks;
    }

    static double firstStockLengthIn(const std::string& file)
    {
        stock_array_2d kept;
        if (!LoadStockXmlFile(kept, platform::utf8ToUtf16(file)) || kept.count == 0)
            return -1;
        return FractionToDouble(kept.items[0].length);
    }

    // The files the working folder keeps demands in.
    std::vector<std::string> keptFiles() const
    {
        std::vector<std::string> kept;
        for (const std::string& name : platform::listFiles(workingDir()))
            if (name.rfind("demand kept at ", 0) == 0)
                kept.push_back(workingDir() + name);
        return kept;
    }

    // The signal and the program's end it brings, nobody answering; then
    // the program's last steps.
    void endTheSession(int number)
    {
        {
            gui::ScriptedResponder nobody(failOnSurprise);
            ASSERT_EQ(std::raise(number), 0);
            ASSERT_TRUE(QTest::qWaitFor([] { return gui::terminateRequested(); }, 30000));
        }
        stop();
        gui::resetTerminateRequest();
    }

    // Nothing asked but what the script holds.
    void startAnswering(const std::function<void(gui::ScriptedResponder&)>& answers)
    {
        gui::ScriptedResponder script(failOnSurprise);
        if (answers)
            answers(script);
        start();
        script.verifyDone();
    }

    std::string jobs;
    std::string saved; // job.xml as its Save wrote it
};

struct SessionEnd {
    const char* name;
    std::function<void()> end;
};

void PrintTo(const SessionEnd& row, std::ostream* out)
{
    *out << row.name;
}

void raiseEach(const std::vector<int>& numbers)
{
    for (const int number : numbers)
        ASSERT_EQ(std::raise(number), 0);
}

// File > Exit, and the signals once its question about the demand is up.
void whileTheDemandQuestionIsUp(const std::vector<int>& numbers)
{
    gui::ScriptedResponder script(failOnSurprise);
    SignalsWhileAsked asked(numbers);
    mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
    EXPECT_EQ(asked.shown(), 1);
    script.verifyDone();
}

const SessionEnd kSessionEnds[] = {
    {"Sigterm", [] { raiseEach({SIGTERM}); }},
    {"Sighup", [] { raiseEach({SIGHUP}); }},
    {"TwoSigterms", [] { raiseEach({SIGTERM, SIGTERM}); }},
    {"SigtermWhileTheDemandQuestionIsUp", [] { whileTheDemandQuestionIsUp({SIGTERM}); }},
    {"SighupWhileTheDemandQuestionIsUp", [] { whileTheDemandQuestionIsUp({SIGHUP}); }},
    {"TwoSigtermsWhileTheDemandQuestionIsUp", [] { whileTheDemandQuestionIsUp({SIGTERM, SIGTERM}); }},
};

class EndingTheSession : public SessionEndTest, public ::testing::WithParamInterface<SessionEnd> {};

// The demand is kept aside, its own file untouched, the stock saved and
// nothing asked; the next start offers it, and Yes puts it back as the
// changed demand of its file. Closed then, the kept file has done its work.
TEST_P(EndingTheSession, KeepsTheChangedDemandAsideAndOffersItAtTheNextStart)
{
    typeChangedDemandOfAFile();
    {
        gui::ScriptedResponder script(failOnSurprise);
        GetParam().end();
        // The signal only wakes the message loop; the exit runs from there.
        EXPECT_TRUE(QTest::qWaitFor([] { return gui::terminateRequested(); }, 30000));
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->isVisible());
    EXPECT_EQ(readAll(jobFile()), saved);
    const std::vector<std::string> kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(mwtest::demandQuantitiesIn(kept.front()), "7 ");
    stock_array_2d stockSaved;
    ASSERT_TRUE(LoadStockXmlFile(stockSaved, project.InventoryPathAndFileName));
    ASSERT_GT(stockSaved.count, 0);
    EXPECT_EQ(FractionToDouble(stockSaved.items[0].length), 2750.0);
    stop();
    gui::resetTerminateRequest();

    startAnswering([&kept](gui::ScriptedResponder& script) {
        script.expectQuestion(gui::Answer::Yes, QString::fromStdString(kept.front()));
    });
    EXPECT_EQ(parts().cellText(project.parts_quantity_col, parts().firstDataRow()), QStringLiteral("7"));
    EXPECT_TRUE(f2D->DemandChanged);
    EXPECT_EQ(project.DemandPathAndFileName, platform::utf8ToUtf16(jobFile()));
    EXPECT_EQ(f2D->lFileName->text(), QStringLiteral("job.xml"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kDemandChanged);
        closeAndStop();
        script.verifyDone();
    }
    EXPECT_TRUE(keptFiles().empty());
    EXPECT_EQ(readAll(jobFile()), saved);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, EndingTheSession, ::testing::ValuesIn(kSessionEnds),
                         [](const ::testing::TestParamInfo<SessionEnd>& info) { return std::string(info.param.name); });

// The demand put back is the demand of its file as the window had it: a
// Save over a file someone changed since is refused as it would have been
// then, and one nobody changed is written.
TEST_F(SessionEndTest, TheDemandPutBackSavesOverItsFileOnlyAsItWouldHaveThen)
{
    for (const bool changedMeanwhile : {true, false}) {
        SCOPED_TRACE(changedMeanwhile ? "changed meanwhile" : "untouched");
        typeChangedDemandOfAFile();
        endTheSession(SIGTERM);
        if (changedMeanwhile) {
            saved = "<data><parts/></data>\n";
            ASSERT_TRUE(platform::writeFileAtomic(jobFile(), saved));
        }
        startAnswering([](gui::ScriptedResponder& script) { script.expectQuestion(gui::Answer::Yes, kKeptIn); });
        {
            gui::ScriptedResponder script(failOnSurprise);
            if (changedMeanwhile)
                script.expectQuestion(gui::Answer::No, kChangedElsewhere);
            f2D->btnSalveazaComandaClick();
            script.verifyDone();
        }
        if (changedMeanwhile) {
            EXPECT_EQ(readAll(jobFile()), saved);
            EXPECT_TRUE(f2D->DemandChanged);
        } else {
            EXPECT_EQ(mwtest::demandQuantitiesIn(jobFile()), "7 ");
            EXPECT_FALSE(f2D->DemandChanged);
        }
        closeQuietly();
        EXPECT_TRUE(keptFiles().empty());
        platform::deleteFile(jobFile());
        startAnswering({});
    }
}

// The kept file is no more open than the demand's own file: a demand its
// owner alone may read, or his group only read, is kept so too.
TEST_F(SessionEndTest, TheKeptDemandIsNoMoreOpenThanItsOwnFile)
{
    for (const unsigned mode : {0600u, 0640u}) {
        SCOPED_TRACE(mode);
        typeChangedDemandOfAFile();
        ASSERT_EQ(::chmod(jobs.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(jobFile().c_str(), mode), 0);
        endTheSession(SIGTERM);
        const std::vector<std::string> kept = keptFiles();
        ASSERT_EQ(kept.size(), 1u);
        struct stat st;
        ASSERT_EQ(::stat(kept.front().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(mwtest::demandQuantitiesIn(kept.front()), "7 ");
        platform::deleteFile(kept.front());
        platform::deleteFile(jobFile());
        startAnswering({});
    }
}

// Stock typed since its last save, over a stock file someone changed
// since, the demand unchanged: the session's end writes over nobody's work
// and drops nothing typed either. The stock is kept in a file of its own in
// the person's own place and named at the next start, once, with why it was
// not saved and how to take it back; no demand is kept for it.
class StockAlone : public SessionEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(StockAlone, IsKeptInAFileOfItsOwnAndNamedAtTheNextStart)
{
    saveDemandOfAFile();
    const std::string theirs = typeStockOverAFileChangedSince("2750");
    const std::string stockFile = platform::utf16ToUtf8(project.InventoryPathAndFileName);
    endTheSession(GetParam());
    EXPECT_EQ(readAll(stockFile), theirs);
    EXPECT_TRUE(keptFiles().empty());
    const std::vector<std::string> stocks = keptStocks();
    ASSERT_EQ(stocks.size(), 1u);
    EXPECT_EQ(firstStockLengthIn(stocks.front()), 2750.0);

    const QStringList told = startTelling({QString::fromStdString(stocks.front())});
    ASSERT_EQ(told.size(), 1);
    for (const QString& words : {QString::fromStdString(stockFile), QStringLiteral("The stock, as typed, was kept"),
                                 QStringLiteral("Someone else saved that file"),
                                 QStringLiteral("choose File \u25B8 STOCK \u25B8 Load the stock")})
        EXPECT_TRUE(told.front().contains(words)) << words.toStdString() << " in " << told.front().toStdString();
    EXPECT_FALSE(told.front().contains(QStringLiteral("Left out")));
    closeQuietly();
    startTelling({});
    closeQuietly();
    EXPECT_EQ(keptStocks(), stocks);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, StockAlone, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Sigterm" : "Sighup");
                         });

// Two session ends within one second (two windows of the person's at a
// logout): each stock in a file of its own, each named.
TEST_F(SessionEndTest, TwoSessionEndsInOneSecondKeepTwoStocksEachNamed)
{
    struct FixedClock {
        FixedClock() { platform::setFixedLocalTime(platform::LocalDateTime{2026, 12, 17, 9, 30, 0, 0}); }
        ~FixedClock() { platform::setFixedLocalTime(std::nullopt); }
    } clock;
    saveDemandOfAFile();
    std::vector<std::string> named;
    for (const char* length : {"2750", "2810"}) {
        SCOPED_TRACE(length);
        typeStockOverAFileChangedSince(length);
        endTheSession(SIGTERM);
        const std::vector<std::string> stocks = keptStocks();
        ASSERT_EQ(stocks.size(), named.size() + 1);
        std::string made;
        for (const std::string& file : stocks)
            if (std::find(named.begin(), named.end(), file) == named.end())
                made = file;
        EXPECT_EQ(firstStockLengthIn(made), std::atof(length));
        startTelling({QString::fromStdString(made)});
        named.push_back(made);
    }
    EXPECT_EQ(firstStockLengthIn(named.front()), 2750.0);
    closeQuietly();
}

// Stock that can be kept nowhere (the person's own place cannot be made):
// the close goes back with the stock unsaved, the window stays, and the
// person's own File > Exit later asks about the stock as it always does.
TEST_F(SessionEndTest, StockKeptNowhereIsAskedAboutAtTheNextExit)
{
    saveDemandOfAFile();
    typeStockOverAFileChangedSince("2750");
    const std::string blocked = home->file("blocked");
    ASSERT_TRUE(platform::writeFileAtomic(blocked, "a file, no folder"));
    const std::string state = std::getenv("XDG_STATE_HOME");
    ::setenv("XDG_STATE_HOME", (blocked + "/state").c_str(), 1);
    {
        gui::ScriptedResponder nobody(failOnSurprise);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(QTest::qWaitFor([] { return !f2D->m_sessionEndLog.empty(); }, 30000));
        QCoreApplication::processEvents();
        nobody.verifyDone();
    }
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    EXPECT_TRUE(mwtest::mainWindowIsOpen());
    EXPECT_FALSE(gui::terminateRequested());
    EXPECT_FALSE(f2D->nobodyToAsk());
    EXPECT_TRUE(f2D->StockChanged);
    EXPECT_TRUE(keptStocks().empty());
    {
        gui::ScriptedResponder script(failOnSurprise);
        // Yes: the person takes the file as it is now, dropping what was
        // typed, and the window shows it.
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("changed by another program"));
        mwtest::exitFromTheMenu();
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->StockChanged);
    gui::ScriptedResponder script(failOnSurprise);
    closeAndStop();
    script.verifyDone();
}

// A group's demand file (0664): the kept demand takes its rights less the
// write of others, so that the next start, which offers only a kept demand
// nobody else may write, offers it to its owner.
TEST_F(SessionEndTest, AGroupsDemandIsKeptWritableByItsOwnerAloneAndOffered)
{
    typeChangedDemandOfAFile();
    ASSERT_EQ(::chmod(jobFile().c_str(), 0664), 0);
    endTheSession(SIGTERM);
    const std::vector<std::string> kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    struct stat st;
    ASSERT_EQ(::stat(kept.front().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    startAnswering([](gui::ScriptedResponder& script) { script.expectQuestion(gui::Answer::Yes, kKeptIn); });
    EXPECT_EQ(mwtest::demandQuantitiesIn(kept.front()), "7 ");
    EXPECT_TRUE(f2D->DemandChanged);
    gui::ScriptedResponder script(failOnSurprise);
    script.expectQuestion(gui::Answer::No, kDemandChanged);
    closeAndStop();
    script.verifyDone();
}

// Left without an answer, the offer comes again at the next start; No
// leaves the kept file where it is and says where, and it is not offered
// again. A demand never saved comes back as a new one.
TEST_F(SessionEndTest, TheOfferComesUntilAnsweredAndNoLeavesTheFileWhereItIs)
{
    ResetGridToOneRow(parts());
    type(parts(), project.parts_length_col, parts().firstDataRow(), QStringLiteral("640"));
    type(parts(), project.parts_width_col, parts().firstDataRow(), QStringLiteral("320"));
    endTheSession(SIGHUP);
    const std::vector<std::string> kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    const std::string content = readAll(kept.front());

    startAnswering([](gui::ScriptedResponder& script) { script.expectQuestionEscaped(kKeptIn); });
    EXPECT_FALSE(f2D->DemandChanged);
    closeAndStop();

    startAnswering([](gui::ScriptedResponder& script) {
        script.expectQuestion(gui::Answer::Yes, kKeptIn);
    });
    EXPECT_EQ(parts().cellText(project.parts_length_col, parts().firstDataRow()), QStringLiteral("640"));
    EXPECT_TRUE(f2D->DemandChanged);
    EXPECT_TRUE(project.DemandPathAndFileName.empty());
    EXPECT_TRUE(f2D->lFileName->text().isEmpty());
    // Ended once more before anything was answered: kept anew, and the
    // file it came from has done its work.
    endTheSession(SIGTERM);
    const std::vector<std::string> keptAgain = keptFiles();
    ASSERT_EQ(keptAgain.size(), 1u);
    EXPECT_EQ(readAll(keptAgain.front()), content);

    startAnswering([&keptAgain](gui::ScriptedResponder& script) {
        script.expectQuestion(gui::Answer::No, kKeptIn);
        script.expectMessage(QString::fromStdString(keptAgain.front()));
    });
    EXPECT_FALSE(f2D->DemandChanged);
    closeAndStop();
    startAnswering({});
    EXPECT_EQ(keptFiles(), keptAgain);
    closeQuietly();
}

// A text the cell refused, its box up, is all that changed: the session's
// end keeps it with the demand as it stands, the demand's own file
// untouched, and the next start says it with its row and column (a stock
// cell's as the stock's).
struct RefusedText {
    const char* name;
    int signal;
    int project::* col;
    const char* typed;
    const char* column; // its title
    bool stock = false; // in the stock's grid, said as the stock's
    bool emptyDemand = false; // the demand grid holds nothing else
};

void PrintTo(const RefusedText& row, std::ostream* out)
{
    *out << row.name;
}

const RefusedText kRefusedTexts[] = {
    {"AbcInTheQuantityBySigterm", SIGTERM, &project::parts_quantity_col, "abc", "Quantity"},
    {"AbcInTheQuantityBySighup", SIGHUP, &project::parts_quantity_col, "abc", "Quantity"},
    // The decimal comma on a desktop whose separator is the point.
    {"ACommaLengthBySigterm", SIGTERM, &project::parts_length_col, "1250,5", "Length"},
    {"ACommaLengthBySighup", SIGHUP, &project::parts_length_col, "1250,5", "Length"},
    // The stock is saved at the close without it: said with the demand.
    {"AbcInAStockLengthBySigterm", SIGTERM, &project::stock_length_col, "abc", "Length", true},
    // Nothing else typed: kept as an empty demand, and said all the same.
    {"AbcInAnEmptyDemandBySighup", SIGHUP, &project::parts_quantity_col, "abc", "Quantity", false, true},
};

class ARefusedTextAlone : public SessionEndTest, public ::testing::WithParamInterface<RefusedText> {};

TEST_P(ARefusedTextAlone, IsKeptWithTheDemandAndSaidAtTheNextStart)
{
    const RefusedText& row = GetParam();
    if (row.emptyDemand)
        ResetGridToOneRow(parts());
    else
        saveDemandOfAFile();
    gui::DataGrid& grid = row.stock ? stock() : parts();
    ASSERT_TRUE(grid.setFocusCell(project.*row.col, grid.firstDataRow()));
    mwtest::typeKeys(grid, QString::fromLatin1(row.typed));
    {
        gui::ScriptedResponder nobody(failOnSurprise);
        SignalsWhileAsked asked({row.signal}, gui::RequestKind::Message, QString());
        QTest::keyClick(mwtest::keyTarget(grid), Qt::Key_Return);
        EXPECT_EQ(asked.shown(), 1) << "no box refused the text";
        EXPECT_TRUE(QTest::qWaitFor([] { return gui::terminateRequested(); }, 30000));
        nobody.verifyDone();
    }
    EXPECT_FALSE(f2D->isVisible());
    const std::vector<std::string> kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    if (!row.emptyDemand) {
        EXPECT_EQ(readAll(jobFile()), saved);
        EXPECT_EQ(mwtest::demandQuantitiesIn(kept.front()), "2 ");
    }
    stop();
    gui::resetTerminateRequest();

    gui::ScriptedResponder script(failOnSurprise);
    script.expectQuestion(gui::Answer::No, QString::fromStdString(kept.front()));
    script.expectMessage(kKeptStays);
    start();
    script.verifyDone();
    ASSERT_FALSE(script.asked().empty());
    const QString said = QStringLiteral("%1, %2: %3")
                             .arg(row.stock ? QStringLiteral("STOCK 1") : QStringLiteral("1"),
                                  QLatin1String(row.column), QLatin1String(row.typed));
    EXPECT_TRUE(script.asked().front().text.contains(said)) << script.asked().front().text.toStdString();
    // The demand itself had no changes: the offer says what it is kept for.
    EXPECT_FALSE(script.asked().front().text.contains(QStringLiteral("while the demand had unsaved changes")));
    EXPECT_TRUE(script.asked().front().text.contains(QStringLiteral("the demand itself had no unsaved changes")));
    closeQuietly();
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, ARefusedTextAlone, ::testing::ValuesIn(kRefusedTexts),
                         [](const ::testing::TestParamInfo<RefusedText>& info) { return std::string(info.param.name); });

} // namespace
} // namespace sessionend
