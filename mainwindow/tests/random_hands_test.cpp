// Random hands on the whole program, started in a temporary home with its
// sample job: a few fixed sessions of a few hundred events each, on an
// English and on a German comma desktop. Whatever the hands do, the window
// goes on: no sanitizer report, no dialog left waiting, no run that does
// not end. A failing session lists its events; SAWRILL_RANDOM_HANDS replays
// one alone (see README).

#include "program_fixture.h"
#include "random_hands.h"

#include "dialogs/technical_settings_general.h"
#include "platform/tests/c_library_locale.h"

#include <gtest/gtest-spi.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace mwtest;

class RandomHandsTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // A print that slipped past the dialog would find no print server.
        const char* cups = std::getenv("CUPS_SERVER");
        m_cupsServer = cups ? std::optional<std::string>(cups) : std::nullopt;
        ::setenv("CUPS_SERVER", (home->path() + "/no-print-server").c_str(), 1);
        f2D->resize(1200, 800);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        if (m_hands && HasFailure())
            std::fputs(m_hands->transcript().c_str(), stderr);
        if (m_hands && f2D) {
            // Whatever the close asks is answered by the hands' responder.
            f2D->close();
            stop();
        }
        closeQuietly();
        m_hands.reset();
        if (m_cupsServer)
            ::setenv("CUPS_SERVER", m_cupsServer->c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
        StartedProgramTest::TearDown();
    }

    void play(std::uint64_t seed, int count)
    {
        // Odd seeds on a German desktop, with the decimal comma.
        std::optional<platform::test::ScopedGermanDesktop> german;
        if (seed % 2)
            german.emplace();
        m_hands = std::make_unique<RandomHands>(seed, QString::fromStdString(home->path()), [this] { restart(); });
        m_hands->play(count);
        m_hands->checkTheWindowStillWorks();
        // For choosing a session's length and weights; the desktop's
        // decimal comma is not wanted here.
        std::fputs(QStringLiteral("seed %1: %2 runs made plans, %3 s of processor time\n")
                       .arg(seed)
                       .arg(m_hands->runsWithPlans())
                       .arg(m_hands->processorSeconds(), 0, 'f', 1)
                       .toUtf8()
                       .constData(),
                   stdout);
    }

    // The last look on a window that refuses every command (a run said to
    // go): what it failed with, one failure a line.
    std::string lastLookOnAWedgedWindow()
    {
        f2D->RunInProgress = true;
        ::testing::TestPartResultArray failures;
        {
            const ::testing::ScopedFakeTestPartResultReporter caught(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            m_hands->checkTheWindowStillWorks();
        }
        f2D->RunInProgress = false;
        std::string said;
        for (int i = 0; i < failures.size(); ++i)
            said += failures.GetTestPartResult(i).message() + std::string("\n");
        return said;
    }

    // The person closed the program and starts it again.
    void restart()
    {
        if (f2D)
            stop();
        gui::resetTerminateRequest();
        start();
        if (fTechnicalSettingsGeneral)
            fTechnicalSettingsGeneral->tbOptimizare->setValue(1);
    }

    std::unique_ptr<RandomHands> m_hands;
    std::optional<std::string> m_cupsServer;
};

// Each session is a shard's: between twenty seconds and two minutes of
// processor time under the sanitizers, however long the machine makes that.
constexpr int kEvents = 600;

TEST_F(RandomHandsTest, Seed1)
{
    play(1, kEvents);
}

TEST_F(RandomHandsTest, Seed2)
{
    play(2, kEvents);
}

TEST_F(RandomHandsTest, Seed3)
{
    play(3, kEvents);
}

TEST_F(RandomHandsTest, Seed4)
{
    play(4, kEvents);
}

// A window that still runs but refuses every command fails the last look,
// as it would fail a person.
TEST_F(RandomHandsTest, AWedgedWindowFailsTheLastLook)
{
    m_hands = std::make_unique<RandomHands>(5, QString::fromStdString(home->path()), [this] { restart(); });
    const std::string said = lastLookOnAWedgedWindow();
    EXPECT_NE(said.find("no run of the session made plans"), std::string::npos) << said;
    EXPECT_NE(said.find("F9 on a valid job made no plans"), std::string::npos) << said;
    m_hands.reset();
}

// A session that failed in its last look is replayed exactly by the recipe
// its transcript gives: the events sent, and the last look after them as
// every session ends, not counted as one more event.
TEST_F(RandomHandsTest, TheRecipeOfASessionThatFailedInItsLastLookCountsTheEventsSent)
{
    constexpr int kSent = 3;
    m_hands = std::make_unique<RandomHands>(6, QString::fromStdString(home->path()), [this] { restart(); });
    m_hands->play(kSent);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(f2D);
    EXPECT_FALSE(lastLookOnAWedgedWindow().empty());
    const std::string text = m_hands->transcript();
    const std::string named = "SAWRILL_RANDOM_HANDS=";
    const std::size_t at = text.find(named);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string recipe = text.substr(at + named.size(), text.find(' ', at) - at - named.size());
    const char* before = std::getenv("SAWRILL_RANDOM_HANDS");
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("SAWRILL_RANDOM_HANDS", recipe.c_str(), 1);
    std::uint64_t seed = 0;
    int count = 0;
    const bool wanted = replayWanted(seed, count);
    if (kept)
        ::setenv("SAWRILL_RANDOM_HANDS", kept->c_str(), 1);
    else
        ::unsetenv("SAWRILL_RANDOM_HANDS");
    ASSERT_TRUE(wanted) << recipe;
    EXPECT_EQ(seed, 6u);
    EXPECT_EQ(count, kSent) << text;
    EXPECT_NE(text.find(std::to_string(kSent) + " events sent"), std::string::npos) << text;
}

// The session SAWRILL_RANDOM_HANDS=seed[:count] names; nothing without it.
TEST_F(RandomHandsTest, Replay)
{
    std::uint64_t seed = 0;
    int count = 0;
    if (!replayWanted(seed, count))
        GTEST_SKIP() << "SAWRILL_RANDOM_HANDS names no session";
    play(seed, count);
    // A session asked for by hand lists its events even when it passes.
    if (!HasFailure())
        std::fputs(m_hands->transcript().c_str(), stdout);
}

} // namespace
