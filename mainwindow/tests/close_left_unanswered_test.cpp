// A question of the window's close left without an answer: Escape pressed
// in its box, or the box's own close box (what the window system sends the
// box for Alt+F4). Only a pressed No throws typed work away: leaving the
// box goes back, and the window stays with everything typed. Each box is the
// program's own, shown and left as a person leaves it; the other questions
// of the close are answered by a script.

#include "close_questions_fixture.h"

#include "platform/gui/dialog_responder.h"

#include <QMessageBox>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace closeleft {
namespace {

using mwtest::closeDuringARun;
using mwtest::exitFromTheMenu;
using mwtest::failOnSurprise;
using mwtest::mainWindowIsOpen;
using mwtest::pressTheWindowsCloseBox;
using mwtest::typeJobToKeep;

enum class LeftBy { Escape, CloseBox };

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
class LeavesTheBox : public mwtest::InFrontOfTheScript {
public:
    LeavesTheBox(std::function<bool(const gui::Request&)> at, LeftBy how)
        : m_at(std::move(at)), m_how(how)
    {
    }

    int shown() const { return m_shown; }

    gui::Answer message(const gui::Request& r) override
    {
        if (r.kind != gui::RequestKind::Question || !m_at(r))
            return script().message(r);
        ++m_shown;
        QTimer::singleShot(0, [how = m_how] { leaveTheBox(how); });
        return m_boxes.message(r);
    }

private:
    std::function<bool(const gui::Request&)> m_at;
    LeftBy m_how;
    gui::DialogResponder m_boxes;
    int m_shown = 0;
};

const QString kDemandChanged = QStringLiteral("The parts have been changed");
const QString kRunStillGoing = QStringLiteral("The optimization is still running.");
const QString kCloseWithoutStock = QStringLiteral("Close the window without saving the stock?");
const QString kCloseWithoutSettings = QStringLiteral("Close the window without saving the settings?");

class CloseLeftUnansweredTest : public mwtest::CloseQuestionsTest {
public:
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

// A job whose run reports progress before it ends.
void typeJobForARun(CloseLeftUnansweredTest&)
{
    mwtest::typeJobForARun();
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
         test.putTheStockBehindADeadLink();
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
    expectTheWindowWithEverythingTyped();
    EXPECT_EQ(filesButTheStock(), before);
    // The window still closes once the person answers.
    if (row.undo)
        row.undo(*this);
    closeAtLast();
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
