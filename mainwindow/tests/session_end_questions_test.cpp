// The session ends (SIGTERM) or its terminal goes (SIGHUP) while the close
// would ask something: a stock or settings file the person may not write,
// the stock behind a link that leads nowhere, a cell whose text is no
// number with its box up. Nobody is there to answer: each question takes
// the answer that keeps the most, unasked (the demand kept aside, a file
// that may not be written left as it is, everything else written), and the
// program ends. The demand is kept where the person may keep it (the
// working folder, else the person's own private place), found by the next
// start whether or not the settings could record it, and no more open than
// the demand's own file. The window runs as an ordinary person
// (as_person_fixture.h).

#include "as_person_fixture.h"
#include "close_questions_fixture.h"

#include "dialogs/materials_types.h"
#include "mainwindow/termination.h"
#include "model/catalog_files.h"
#include "model/materials_edgebands.h"
#include "platform/gui/dialog_responder.h"
#include "platform/localtime.h"
#include "ui_events.h"

#include <QMessageBox>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sessionendquestions {
namespace {

using mwtest::failOnSurprise;
using mwtest::clickToolCommand;
using mwtest::readAll;

const QString kDemandChanged = QStringLiteral("The parts have been changed");
const QString kKeptIn = QStringLiteral("They were kept in");
const QString kInvalidNumber = QStringLiteral("Invalid number");
const QString kLeftOut = QStringLiteral("Left out, as it could not be taken");

// The program's own box for the request the row names, shown for real; once
// it is up, `then` runs (the person's close box, the signal). The same
// request again is a failure, answered at once so that nothing waits.
class AtTheBox : public mwtest::InFrontOfTheScript {
public:
    AtTheBox(QString at, std::function<void()> then)
        : m_at(std::move(at)), m_then(std::move(then))
    {
    }

    int shown() const { return m_shown; }

    gui::Answer message(const gui::Request& r) override
    {
        if (!r.text.contains(m_at))
            return script().message(r);
        if (++m_shown > 1) {
            ADD_FAILURE() << "asked again: " << r.text.toStdString();
            return gui::Answer::Ok;
        }
        QTimer::singleShot(0, [then = m_then] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no box is up";
            QTimer::singleShot(10000, box, [box] {
                ADD_FAILURE() << "the box stayed up";
                box->done(QMessageBox::Ok);
            });
            then();
        });
        return m_boxes.message(r);
    }

private:
    QString m_at;
    std::function<void()> m_then;
    gui::DialogResponder m_boxes;
    int m_shown = 0;
};

// The person's clock a second on at every box of the close: the close's
// steps fall into seconds of their own, as they do on a busy machine.
class SecondOnAtEveryBox : public gui::ScriptedResponder {
public:
    explicit SecondOnAtEveryBox(FailureHandler onFailure) : gui::ScriptedResponder(std::move(onFailure))
    {
        platform::setFixedLocalTime(m_now);
    }
    ~SecondOnAtEveryBox() override { platform::setFixedLocalTime(std::nullopt); }
    gui::Answer message(const gui::Request& request) override
    {
        ++m_now.second;
        platform::setFixedLocalTime(m_now);
        return gui::ScriptedResponder::message(request);
    }

private:
    platform::LocalDateTime m_now{2026, 12, 17, 9, 30, 0, 0};
};

class SessionEndQuestions : public mwtest::AsPersonTest {
protected:
    void SetUp() override
    {
        AsPersonTest::SetUp();
        if (IsSkipped())
            return;
        InstallTerminationHandler();
        // The stock saved once, so that its file is there to be closed.
        gui::ScriptedResponder script(failOnSurprise);
        ResetStockGridToOneRow(stock(), project);
        mwtest::typeStockRow(stock().firstDataRow(), "2000", "1000", "4", "oak");
        QTest::keyClick(&stock(), Qt::Key_S, Qt::ControlModifier);
        script.verifyDone();
        ASSERT_TRUE(platform::fileExists(stockFile()));
        ResetGridToOneRow(parts());
        mwtest::typeJobToKeep();
        ASSERT_TRUE(f2D->DemandChanged);
    }

    std::string stockFile() const { return folder() + "stock2d.xml"; }
    std::string privatePlace() const { return home->path() + "/.local/state/sawrill/demands/"; }

    static std::vector<std::string> keptIn(const std::string& place, bool byName = true)
    {
        std::vector<std::string> kept;
        for (const std::string& name : platform::listFiles(place))
            if (!byName || name.rfind("demand kept at ", 0) == 0)
                kept.push_back(place + name);
        return kept;
    }

    // The signal, then the program's end it brings with nothing asked.
    static void programEnds()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return gui::terminateRequested(); }, 30000)) << "the program did not end";
        EXPECT_FALSE(f2D->isVisible());
    }

    // The next start, as the person, offers the kept demand; Yes puts it
    // back.
    void nextStartOffers(const std::string& kept, const QString& alsoSaid = {})
    {
        stop();
        gui::resetTerminateRequest();
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, QString::fromStdString(kept));
        start();
        script.verifyDone();
        if (!alsoSaid.isEmpty() && !script.asked().empty()) {
            EXPECT_TRUE(script.asked().back().text.contains(alsoSaid)) << script.asked().back().text.toStdString();
        }
        EXPECT_TRUE(f2D->DemandChanged);
        EXPECT_EQ(parts().cellText(project.parts_length_col, parts().firstDataRow()), QStringLiteral("700"));
    }
};

struct QuestionOfTheClose {
    const char* name;
    std::function<void(SessionEndQuestions&)> prepare;
    // What the close box and the signal meet: nothing (the signal alone), or
    // a box of the program's own, shown for real.
    QString box;
};

struct EndOverAQuestion {
    QuestionOfTheClose question;
    int signal;
};

void PrintTo(const EndOverAQuestion& row, std::ostream* out)
{
    *out << row.question.name << (row.signal == SIGTERM ? " by SIGTERM" : " by SIGHUP");
}

class EndingOverAQuestion : public SessionEndQuestions, public ::testing::WithParamInterface<EndOverAQuestion> {
public:
    void closeStock() { close(stockFile(), mwtest::kClosed[1]); }
    void closeSettings() { close(platform::Registry::storePath(), mwtest::kClosed[1]); }
    void putTheStockBehindADeadLink()
    {
        std::filesystem::remove(stockFile());
        const std::string target = home->path() + "/drive-not-mounted/stock2d.xml";
        ASSERT_EQ(::symlink(target.c_str(), stockFile().c_str()), 0);
    }
    // A quantity typed that is no number, left in its open cell.
    void leaveTextInACell()
    {
        ASSERT_TRUE(parts().setFocusCell(project.parts_quantity_col, parts().firstDataRow()));
        mwtest::typeKeys(parts(), QStringLiteral("4x"));
        ASSERT_TRUE(parts().isEditing());
    }
};

const QuestionOfTheClose kQuestions[] = {
    {"TheStockNotWritable", [](SessionEndQuestions& t) { static_cast<EndingOverAQuestion&>(t).closeStock(); }, {}},
    {"TheSettingsNotWritable", [](SessionEndQuestions& t) { static_cast<EndingOverAQuestion&>(t).closeSettings(); },
     {}},
    {"TheStockBehindADeadLink",
     [](SessionEndQuestions& t) { static_cast<EndingOverAQuestion&>(t).putTheStockBehindADeadLink(); }, {}},
    {"ACellsInvalidNumberWithACloseBoxAfterIt",
     [](SessionEndQuestions& t) { static_cast<EndingOverAQuestion&>(t).leaveTextInACell(); }, kInvalidNumber},
};

TEST_P(EndingOverAQuestion, AsksNothingKeepsTheDemandAndEnds)
{
    const QuestionOfTheClose& row = GetParam().question;
    const int number = GetParam().signal;
    row.prepare(*this);
    const std::string stockHeld = readAll(stockFile());
    const std::string settings = platform::Registry::storePath();
    const std::string settingsHeld = readAll(settings);
    {
        gui::ScriptedResponder nobody(failOnSurprise);
        if (row.box.isEmpty()) {
            ASSERT_EQ(std::raise(number), 0);
        } else {
            // The close box pressed: the cell's text is refused in a box;
            // the close box again while it is up does nothing, and then the
            // session ends.
            bool stayed = false;
            AtTheBox person(row.box, [&stayed, number] {
                mwtest::pressTheWindowsCloseBox();
                stayed = mwtest::mainWindowIsOpen() && QApplication::activeModalWidget();
                ASSERT_EQ(std::raise(number), 0);
            });
            mwtest::pressTheWindowsCloseBox();
            EXPECT_EQ(person.shown(), 1);
            EXPECT_TRUE(stayed) << "the window went with the box up";
        }
        programEnds();
        nobody.verifyDone();
        EXPECT_TRUE(nobody.asked().empty()) << nobody.asked().front().text.toStdString();
    }
    // What may not be written is as it was; the demand lies in one file.
    if (std::string(row.name) == "TheStockNotWritable") {
        EXPECT_EQ(readAll(stockFile()), stockHeld);
    }
    if (std::string(row.name) == "TheSettingsNotWritable") {
        EXPECT_EQ(readAll(settings), settingsHeld);
    }
    const std::vector<std::string> kept = keptIn(folder());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(mwtest::demandQuantitiesIn(kept.front()), "2 ");
    if (!row.box.isEmpty()) {
        // Said with the offer: what was typed and could not be taken.
        nextStartOffers(kept.front(), kLeftOut);
        EXPECT_EQ(f2D->sgParts->cellText(project.parts_quantity_col, parts().firstDataRow()), QStringLiteral("2"));
    }
    if (std::string(row.name) == "TheSettingsNotWritable")
        open(settings);
}

std::vector<EndOverAQuestion> everyEnd()
{
    std::vector<EndOverAQuestion> rows;
    for (const QuestionOfTheClose& question : kQuestions)
        for (const int number : {SIGTERM, SIGHUP})
            rows.push_back({question, number});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryQuestion, EndingOverAQuestion, ::testing::ValuesIn(everyEnd()),
                         [](const ::testing::TestParamInfo<EndOverAQuestion>& info) {
                             return std::string(info.param.question.name) +
                                    (info.param.signal == SIGTERM ? "BySigterm" : "BySighup");
                         });

// The working folder a link to a folder of root's (0755) that holds the
// person's own files: no new file can be made there, so the demand goes to
// the person's own private place, and the next start offers it from there.
TEST_F(SessionEndQuestions, AWorkingFolderThatTakesNoNewFileKeepsTheDemandInThePersonsOwnPlace)
{
    const std::string working = folder().substr(0, folder().size() - 1);
    const std::string locked = home->path() + "/locked";
    becomeRoot();
    ASSERT_EQ(::rename(working.c_str(), locked.c_str()), 0);
    ASSERT_EQ(::symlink(locked.c_str(), working.c_str()), 0);
    ASSERT_EQ(::chown(locked.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
    becomePerson();
    {
        gui::ScriptedResponder nobody(failOnSurprise);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        programEnds();
        nobody.verifyDone();
    }
    EXPECT_TRUE(keptIn(folder()).empty());
    const std::vector<std::string> kept = keptIn(privatePlace());
    ASSERT_EQ(kept.size(), 1u);
    struct stat st;
    ASSERT_EQ(::stat(privatePlace().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, mwtest::kPerson);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(mwtest::demandQuantitiesIn(kept.front()), "2 ");
    nextStartOffers(kept.front());
    closeQuietly();
    becomeRoot();
    ASSERT_EQ(::chown(locked.c_str(), mwtest::kPerson, mwtest::kPersonGroup), 0);
    becomePerson();
}

// The settings file may not be written: the demand is kept all the same,
// and the next start finds it in the working folder though no record of
// it could be written.
TEST_F(SessionEndQuestions, TheNextStartFindsADemandTheSettingsCouldNotRecord)
{
    const std::string settings = platform::Registry::storePath();
    close(settings, mwtest::kClosed[1]);
    {
        gui::ScriptedResponder nobody(failOnSurprise);
        ASSERT_EQ(std::raise(SIGHUP), 0);
        programEnds();
        nobody.verifyDone();
    }
    EXPECT_EQ(readAll(settings).find("KeptDemands"), std::string::npos);
    const std::vector<std::string> kept = keptIn(folder());
    ASSERT_EQ(kept.size(), 1u);
    open(settings);
    nextStartOffers(kept.front());
    closeQuietly();
    // Answered, it is not offered again.
    gui::ScriptedResponder script(failOnSurprise);
    start();
    script.verifyDone();
    EXPECT_TRUE(script.asked().empty());
}

// The demand could be kept nowhere (the working folder takes no new file,
// and the person's private place is not the person's): the close asks
// about it after all, and left unanswered the window stays. The session's
// end is given up then: the person's own Exit later asks as it always
// does, though the demand could be kept by then.
TEST_F(SessionEndQuestions, ASessionEndGivenUpLeavesNothingThatSkipsALaterQuestion)
{
    const std::string working = folder().substr(0, folder().size() - 1);
    const std::string locked = home->path() + "/locked";
    const std::string place = privatePlace().substr(0, privatePlace().size() - 1);
    // The state folder is the person's (the stock's kept copies go there).
    ASSERT_TRUE(platform::makeFolders(platform::extractFilePath(place)));
    becomeRoot();
    ASSERT_EQ(::rename(working.c_str(), locked.c_str()), 0);
    ASSERT_EQ(::symlink(locked.c_str(), working.c_str()), 0);
    ASSERT_EQ(::chown(locked.c_str(), 0, 0), 0);
    ASSERT_EQ(::mkdir(place.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(place.c_str(), 0755), 0);
    becomePerson();
    {
        SecondOnAtEveryBox script(failOnSurprise);
        script.expectQuestionEscaped(kDemandChanged);
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(std::raise(SIGHUP), 0);
        EXPECT_TRUE(QTest::qWaitFor([&script] { return script.pending() == 0; }, 30000));
        QCoreApplication::processEvents();
        const std::string log = ::testing::internal::GetCapturedStderr();
        script.verifyDone();
        // Each place tried is in the log, with why it took nothing.
        EXPECT_NE(log.find("could not be kept in " + folder() + "demand kept at "), std::string::npos) << log;
        EXPECT_NE(log.find("could not be kept in " + place + " (" + std::strerror(EACCES) + "), nor anywhere else"),
                  std::string::npos)
            << log;
        // Each once, though the end tries to keep the demand at each step
        // of the close; and each with its true reason.
        for (const std::string& line : {"could not be kept in " + folder() + "demand kept at ",
                                        "could not be kept in " + place + " ("}) {
            const std::size_t first = log.find(line);
            EXPECT_EQ(log.find(line, first + 1), std::string::npos) << line << " more than once in " << log;
        }
        EXPECT_EQ(log.find("(refused)"), std::string::npos) << log;
    }
    EXPECT_TRUE(mwtest::mainWindowIsOpen());
    EXPECT_FALSE(gui::terminateRequested());
    EXPECT_TRUE(f2D->DemandChanged);
    becomeRoot();
    ASSERT_EQ(::chown(locked.c_str(), mwtest::kPerson, mwtest::kPersonGroup), 0);
    ASSERT_EQ(::chown(place.c_str(), mwtest::kPerson, mwtest::kPersonGroup), 0);
    becomePerson();
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kDemandChanged);
        mwtest::exitFromTheMenu();
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->isVisible());
    EXPECT_TRUE(keptIn(folder()).empty());
    EXPECT_TRUE(keptIn(privatePlace(), false).empty());
}

// The form the row names, shown for real; once it is up, `then` runs
// (what the person types, the signal). Every other request goes to the
// script.
class AtTheForm : public mwtest::InFrontOfTheScript {
public:
    AtTheForm(QString name, std::function<void()> then) { m_thens[std::move(name)] = std::move(then); }
    // Each form its own `then`.
    explicit AtTheForm(std::map<QString, std::function<void()>> thens) : m_thens(std::move(thens)) {}

    int shown() const { return m_shown; }

    int modal(const gui::Request& r, gui::Form& form) override
    {
        const auto then = m_thens.find(r.formName);
        if (then == m_thens.end())
            return script().modal(r, form);
        ++m_shown;
        QTimer::singleShot(0, then->second);
        return m_boxes.modal(r, form);
    }

private:
    std::map<QString, std::function<void()>> m_thens;
    gui::DialogResponder m_boxes;
    int m_shown = 0;
};

// The materials in the working folder's catalog file.
std::vector<std::u16string> catalogMaterials(const std::string& file)
{
    materials_array_2d saved;
    EXPECT_TRUE(LoadMaterialsXmlFile(saved, platform::utf8ToUtf16(file)));
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < saved.count; ++i)
        names.push_back(saved.items[i].name.text);
    return names;
}

bool holds(const std::vector<std::u16string>& names, const std::u16string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct EditorAtTheEnd {
    const char* name;
    int signal;
    // The catalog's file made a colleague's while the editor shows: its OK
    // could not save it.
    bool closed;
};

void PrintTo(const EditorAtTheEnd& row, std::ostream* out)
{
    *out << row.name;
}

class ACatalogEditorShowing : public SessionEndQuestions, public ::testing::WithParamInterface<EditorAtTheEnd> {};

// A material typed into a new row of the materials editor, the session's
// end comes with the editor up: what it holds is taken as its OK takes it,
// into the catalog's file, nothing asked. Where that file may not be
// written now, the editor's entry is named with the kept demand at the next
// start.
TEST_P(ACatalogEditorShowing, TakesItsEntryAsItsOkWouldOrSaysItAtTheNextStart)
{
    const EditorAtTheEnd& row = GetParam();
    const std::string materials = folder() + "materials.xml";
    ASSERT_TRUE(platform::fileExists(materials));
    {
        gui::ScriptedResponder nobody(failOnSurprise);
        AtTheForm person(QStringLiteral("fMaterialsTypes2D"), [&] {
            clickToolCommand(fMaterialsTypes2D->btnAdd);
            mwtest::typeKeys(*fMaterialsTypes2D->pgMaterialsTypes, QStringLiteral("Teak"));
            ASSERT_TRUE(fMaterialsTypes2D->pgMaterialsTypes->isEditing());
            if (row.closed)
                close(materials, mwtest::kClosed[1]);
            ASSERT_EQ(std::raise(row.signal), 0);
        });
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSheetBarTypes);
        EXPECT_EQ(person.shown(), 1);
        programEnds();
        nobody.verifyDone();
        EXPECT_TRUE(nobody.asked().empty()) << nobody.asked().front().text.toStdString();
    }
    EXPECT_EQ(holds(catalogMaterials(materials), u"Teak"), !row.closed);
    const std::vector<std::string> kept = keptIn(folder());
    ASSERT_EQ(kept.size(), 1u);
    if (row.closed) {
        open(materials);
        nextStartOffers(kept.front(), QStringLiteral("Materials types: Teak"));
        closeQuietly();
    }
}

// The editor's colour chooser is up over it when the session ends: the
// chooser goes as any box goes, and then the editor is taken as its OK
// takes it.
TEST_F(SessionEndQuestions, ACatalogEditorUnderItsColourChooserIsTakenOnceTheChooserIsGone)
{
    gui::ScriptedResponder nobody(failOnSurprise);
    AtTheForm person({{QStringLiteral("fMaterialsTypes2D"),
                       [] {
                           clickToolCommand(fMaterialsTypes2D->btnAdd);
                           gui::DataGrid& grid = *fMaterialsTypes2D->pgMaterialsTypes;
                           mwtest::typeKeys(grid, QStringLiteral("Teak"));
                           // Its button cell, as a click on it runs it.
                           fMaterialsTypes2D->pgMaterialsTypesButtonClicked(TfMaterialsTypes2D::kButtonCol,
                                                                             grid.rowCount() - 1);
                       }},
                      {QStringLiteral("fChooseColorPattern"), [] { ASSERT_EQ(std::raise(SIGTERM), 0); }}});
    mwtest::pickMenuItem(f2D->menuBar(), f2D->miSheetBarTypes);
    EXPECT_EQ(person.shown(), 2);
    programEnds();
    nobody.verifyDone();
    EXPECT_TRUE(holds(catalogMaterials(folder() + "materials.xml"), u"Teak"));
}

const EditorAtTheEnd kEditorsAtTheEnd[] = {
    {"SavedBySigterm", SIGTERM, false},
    {"SavedBySighup", SIGHUP, false},
    {"NotWritableBySigterm", SIGTERM, true},
    {"NotWritableBySighup", SIGHUP, true},
};

INSTANTIATE_TEST_SUITE_P(EveryEnd, ACatalogEditorShowing, ::testing::ValuesIn(kEditorsAtTheEnd),
                         [](const ::testing::TestParamInfo<EditorAtTheEnd>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace sessionendquestions
