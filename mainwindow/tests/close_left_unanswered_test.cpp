// A question of the window's close left without an answer: Escape pressed
// in its box, or the box's own close box (what the window system sends the
// box for Alt+F4). Only a pressed No throws typed work away: leaving the
// box goes back, and the window stays with everything typed. Each box is the
// program's own, shown and left as a person leaves it; the other questions
// of the close are answered by a script.

#include "program_fixture.h"
#include "ui_events.h"

#include "platform/gui/dialog_responder.h"

#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace closeleft {
namespace {

using mwtest::failOnSurprise;

enum class LeftBy { Escape, CloseBox };

bool mainWindowIsOpen()
{
    return f2D && f2D->isVisible() && f2D->windowHandle() && f2D->windowHandle()->handle();
}

// The window's own close box, as the window system presses it.
void pressTheWindowsCloseBox()
{
    QWindowSystemInterface::handleCloseEvent(f2D->windowHandle());
    QCoreApplication::processEvents();
}

// The box up now, left the way the person leaves it.
void leaveTheBox(LeftBy how)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no box is up";
    // Never left waiting, whatever goes wrong: a box still up after a while
    // is a failure.
    QTimer::singleShot(10000, box, [box] {
        ADD_FAILURE() << "the box stayed up: " << box->text().toStdString();
        box->done(QMessageBox::No);
    });
    if (how == LeftBy::Escape) {
        QWidget* keys = QApplication::focusWidget();
        QTest::keyClick(keys && box->isAncestorOf(keys) ? keys : box, Qt::Key_Escape);
    } else {
        QWindowSystemInterface::handleCloseEvent(box->windowHandle());
        QCoreApplication::processEvents();
    }
}

// The program's own box for the question the row names, left once it is
// up; every other request goes to the script.
class LeavesTheBox : public gui::Responder {
public:
    LeavesTheBox(std::function<bool(const gui::Request&)> at, LeftBy how)
        : m_at(std::move(at)), m_how(how), m_script(*gui::Interaction::setResponder(this))
    {
    }
    ~LeavesTheBox() override { gui::Interaction::setResponder(&m_script); }
    LeavesTheBox(const LeavesTheBox&) = delete;
    LeavesTheBox& operator=(const LeavesTheBox&) = delete;

    int shown() const { return m_shown; }

    gui::Answer message(const gui::Request& r) override
    {
        if (r.kind != gui::RequestKind::Question || !m_at(r))
            return m_script.message(r);
        ++m_shown;
        QTimer::singleShot(0, [how = m_how] { leaveTheBox(how); });
        return m_boxes.message(r);
    }
    std::optional<QString> input(const gui::Request& r) override { return m_script.input(r); }
    std::optional<gui::FileChoice> openFile(const gui::Request& r) override { return m_script.openFile(r); }
    std::optional<gui::FileChoice> saveFile(const gui::Request& r) override { return m_script.saveFile(r); }
    std::optional<QString> folder(const gui::Request& r) override { return m_script.folder(r); }
    std::optional<QColor> color(const gui::Request& r) override { return m_script.color(r); }
    std::optional<QFont> font(const gui::Request& r) override { return m_script.font(r); }
    bool print(const gui::Request& r, QPrinter& printer) override { return m_script.print(r, printer); }
    int modal(const gui::Request& r, gui::Form& form) override { return m_script.modal(r, form); }
    bool openUrl(const gui::Request& r) override { return m_script.openUrl(r); }

private:
    std::function<bool(const gui::Request&)> m_at;
    LeftBy m_how;
    gui::Responder& m_script;
    gui::DialogResponder m_boxes;
    int m_shown = 0;
};

const QString kDemandChanged = QStringLiteral("The parts have been changed");
const QString kRunStillGoing = QStringLiteral("The optimization is still running.");
const QString kCloseWithoutStock = QStringLiteral("Close the window without saving the stock?");
const QString kCloseWithoutSettings = QStringLiteral("Close the window without saving the settings?");

class CloseLeftUnansweredTest : public mwtest::EmptyJobTest {
public:
    std::string stockFile() const { return platform::utf16ToUtf8(project.InventoryPathAndFileName); }
    std::string homePath() const { return home->path(); }
    // The working folder's files but the stock's own (a close saves the
    // stock, with its backup, before it asks about the demand).
    std::map<std::string, std::string> filesButTheStock() const
    {
        std::map<std::string, std::string> files = mwtest::everyFile(workingDir());
        std::erase_if(files, [this](const auto& file) {
            return file.first == stockFile() || file.first.find("/backup/stock/") != std::string::npos;
        });
        return files;
    }
};

struct QuestionOfTheClose {
    const char* name;
    // Anything that makes the close ask, beyond the demand typed; what puts
    // it back so that the window can close at the end.
    std::function<void(CloseLeftUnansweredTest&)> prepare;
    std::function<void(CloseLeftUnansweredTest&)> undo;
    // The close, the way the person asks for it.
    std::function<void()> close;
    // The script's answers to the boxes before the one left.
    std::function<void(gui::ScriptedResponder&)> before;
    // The box left.
    QString asks;
};

void typeJobToKeep()
{
    mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), QStringLiteral("700"), QStringLiteral("300"),
                          QStringLiteral("2"), QStringLiteral("Oak"));
    mwtest::typeStockRow(f2D->sgStock->firstDataRow(), QStringLiteral("2800"), QStringLiteral("2070"),
                         QStringLiteral("5"), QStringLiteral("Oak"));
}

void exitFromTheMenu()
{
    mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
}

// A job whose run reports progress before it ends: two materials of 30
// pieces each.
void typeJobForARun(CloseLeftUnansweredTest&)
{
    typeJobToKeep();
    const int demand = f2D->sgParts->firstDataRow();
    mwtest::typeDemandRow(demand + 1, QStringLiteral("600"), QStringLiteral("400"), QStringLiteral("30"),
                          QStringLiteral("Oak"));
    mwtest::typeDemandRow(demand + 2, QStringLiteral("700"), QStringLiteral("300"), QStringLiteral("30"),
                          QStringLiteral("Pine"));
    mwtest::typeStockRow(f2D->sgStock->firstDataRow() + 1, QStringLiteral("2000"), QStringLiteral("1000"),
                         QStringLiteral("50"), QStringLiteral("Pine"));
}

// The window's close box pressed while a run works.
void closeDuringARun()
{
    bool closed = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, f2D, [&] {
        if (f2D->RunInProgress && f2D->ProgressCount >= 0 && !closed) {
            closed = true;
            pressTheWindowsCloseBox();
        }
    });
    timer.start(0);
    mwtest::clickStart();
    EXPECT_TRUE(closed) << "the run ended before the close";
    // The close that follows a stopped run comes from the event loop.
    QCoreApplication::processEvents();
}

const QuestionOfTheClose kQuestions[] = {
    {"TheDemandQuestionOfExit", [](CloseLeftUnansweredTest&) { typeJobToKeep(); }, {}, exitFromTheMenu, {},
     kDemandChanged},
    {"TheDemandQuestionOfTheWindowsCloseBox", [](CloseLeftUnansweredTest&) { typeJobToKeep(); }, {},
     pressTheWindowsCloseBox, {}, kDemandChanged},
    {"TheDemandQuestionAfterAStoppedRun", typeJobForARun, {}, closeDuringARun,
     [](gui::ScriptedResponder& script) { script.expectQuestion(gui::Answer::Yes, kRunStillGoing); },
     kDemandChanged},
    {"TheQuestionOfARunStillGoing", typeJobForARun, {}, closeDuringARun, {}, kRunStillGoing},
    // The stock file a link into a drive that is not there.
    {"TheStockBehindADeadLink",
     [](CloseLeftUnansweredTest& test) {
         typeJobToKeep();
         std::filesystem::remove(test.stockFile());
         const std::string target = test.homePath() + "/drive-not-mounted/stock2d.xml";
         ASSERT_EQ(::symlink(target.c_str(), test.stockFile().c_str()), 0);
     },
     [](CloseLeftUnansweredTest& test) { std::filesystem::remove(test.stockFile()); }, exitFromTheMenu, {},
     kCloseWithoutStock},
    // The settings file such a link, asked about before anything is saved.
    {"TheSettingsBehindADeadLink",
     [](CloseLeftUnansweredTest& test) {
         typeJobToKeep();
         const std::string settings = platform::Registry::storePath();
         std::filesystem::remove(settings);
         const std::string target = test.homePath() + "/drive-not-mounted/settings.xml";
         ASSERT_EQ(::symlink(target.c_str(), settings.c_str()), 0);
     },
     [](CloseLeftUnansweredTest&) { std::filesystem::remove(platform::Registry::storePath()); }, exitFromTheMenu,
     {}, kCloseWithoutSettings},
};

struct QuestionLeft {
    QuestionOfTheClose question;
    LeftBy by;
};

void PrintTo(const QuestionLeft& row, std::ostream* out)
{
    *out << row.question.name << (row.by == LeftBy::Escape ? " by Escape" : " by its close box");
}

class LeavingAQuestionOfTheClose : public CloseLeftUnansweredTest,
                                   public ::testing::WithParamInterface<QuestionLeft> {};

TEST_P(LeavingAQuestionOfTheClose, GoesBackToTheWindowWithEverythingTyped)
{
    const QuestionOfTheClose& row = GetParam().question;
    row.prepare(*this);
    ASSERT_TRUE(f2D->DemandChanged);
    const std::map<std::string, std::string> before = filesButTheStock();
    {
        gui::ScriptedResponder script(failOnSurprise);
        if (row.before)
            row.before(script);
        LeavesTheBox person([&row](const gui::Request& r) { return r.text.contains(row.asks); }, GetParam().by);
        row.close();
        EXPECT_EQ(person.shown(), 1) << "the box was never shown";
        script.verifyDone();
    }
    EXPECT_TRUE(mainWindowIsOpen());
    EXPECT_FALSE(gui::terminateRequested());
    EXPECT_EQ(parts().cellText(project.parts_length_col, parts().firstDataRow()), QStringLiteral("700"));
    EXPECT_EQ(stock().cellText(project.stock_length_col, stock().firstDataRow()), QStringLiteral("2800"));
    EXPECT_TRUE(f2D->DemandChanged);
    EXPECT_EQ(filesButTheStock(), before);
    // The window still closes once the person answers.
    if (row.undo)
        row.undo(*this);
    if (mainWindowIsOpen()) {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kDemandChanged);
        exitFromTheMenu();
        script.verifyDone();
        EXPECT_FALSE(f2D->isVisible());
    }
}

std::vector<QuestionLeft> everyLeaving()
{
    std::vector<QuestionLeft> rows;
    for (const QuestionOfTheClose& question : kQuestions)
        for (const LeftBy by : {LeftBy::Escape, LeftBy::CloseBox})
            rows.push_back({question, by});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryQuestion, LeavingAQuestionOfTheClose, ::testing::ValuesIn(everyLeaving()),
                         [](const ::testing::TestParamInfo<QuestionLeft>& info) {
                             return std::string(info.param.question.name) +
                                    (info.param.by == LeftBy::Escape ? "ByEscape" : "ByItsCloseBox");
                         });

} // namespace
} // namespace closeleft
