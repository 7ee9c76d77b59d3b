// Start, Stop and the Run menu driven through the real window, and every
// refusal of a run with the window left as it was before the command.

#include "control/cutting_software_2d.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/stock_grid_records.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "program_fixture.h"

#include <QCloseEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <set>

namespace {

using mwtest::StartedProgramTest;
using mwtest::type;

class RunTest : public StartedProgramTest {
protected:
    void TearDown() override
    {
        closeQuietly();
        StartedProgramTest::TearDown();
    }

public:
    // Empties a grid to one blank row.
    void clearDemand() { ResetGridToOneRow(*f2D->sgParts); }
    void clearStock() { ResetStockGridToOneRow(*f2D->sgStock, project); }
protected:
    // Types a demand or stock row into the first data row.
    void demandRow(int row, const QString& length, const QString& width, const QString& quantity,
                   const QString& material)
    {
        mwtest::typeDemandRow(row, length, width, quantity, material);
    }
    void stockRow(int row, const QString& length, const QString& width, const QString& quantity,
                  const QString& material)
    {
        mwtest::typeStockRow(row, length, width, quantity, material);
    }

    void expectIdle()
    {
        EXPECT_FALSE(f2D->RunInProgress);
        EXPECT_FALSE(f2D->m_demandCellChangeSuppressed);
        EXPECT_FALSE(f2D->m_stockCellChangeSuppressed);
        EXPECT_TRUE(f2D->btnStart->isEnabled());
        EXPECT_FALSE(f2D->btnStop->isEnabled());
        EXPECT_TRUE(f2D->sgParts->isEnabled());
        EXPECT_TRUE(f2D->miFisier->menuAction()->isEnabled());
    }

    int sheetTabs() const { return g_engine->solutions_2d().count(); }

    // Two materials of 30 pieces each: a run that reports progress before
    // it ends.
    void typeTwoMaterialJob()
    {
        clearDemand();
        clearStock();
        const int first = f2D->sgParts->firstDataRow();
        demandRow(first, "600", "400", "30", "a");
        demandRow(first + 1, "700", "300", "30", "b");
        stockRow(f2D->sgStock->firstDataRow(), "2000", "1000", "50", "a");
        stockRow(f2D->sgStock->firstDataRow() + 1, "2000", "1000", "50", "b");
    }
    // Start, and the person's hand once, as soon as the run reports
    // progress (or, `beforeProgress`, while Start still prepares the run,
    // before its first progress call); whether it came during the run.
    static bool startAndActDuringTheRun(const std::function<void()>& act, bool beforeProgress = false)
    {
        bool acted = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, f2D, [&] {
            if (f2D->RunInProgress && (f2D->ProgressCount >= 0) != beforeProgress && !acted) {
                acted = true;
                act();
            }
        });
        timer.start(0);
        mwtest::clickStart();
        return acted;
    }
};

TEST_F(RunTest, ASheetAndBarRunShowsItsTabsStatisticsAndRunMenu)
{
    clearDemand();
    clearStock();
    const int first = f2D->sgParts->firstDataRow();
    demandRow(first, "600", "400", "4", "Oak");
    demandRow(first + 1, "300", "200", "6", "oak");
    demandRow(first + 2, "1200", "0", "5", "Steel");
    stockRow(f2D->sgStock->firstDataRow(), "2000", "1000", "5", "OAK");
    stockRow(f2D->sgStock->firstDataRow() + 1, "6000", "0", "3", "Steel");

    gui::ScriptedResponder script;
    mwtest::clickStart();
    script.verifyDone();
    // Rows added with the Add command take part in the run.
    for (int i = 0; i < g_engine->parts->count; ++i)
        EXPECT_TRUE(g_engine->parts->items[i].useit) << i;
    expectIdle();
    ASSERT_GT(g_engine->solutions_2d().count(), 0);
    ASSERT_GT(g_engine->solutions_1d().count(), 0);
    // One tab per sheet plan, then the 2D statistics, the bar pictures and
    // the 1D statistics.
    EXPECT_EQ(f2D->PageC->count(), g_engine->solutions_2d().count() + 3);
    EXPECT_EQ(f2D->StatisticsPageCount, 2);
    EXPECT_GE(f2D->PageC->indexOf(f2D->ts2D), 0);
    EXPECT_GE(f2D->PageC->indexOf(f2D->tsGraphic), 0);
    EXPECT_GT(f2D->pgTaieturi2D->rowCount(), 1);
    EXPECT_GT(f2D->pgTaieturi1D->rowCount(), 1);
    EXPECT_GT(f2D->pgGraphic->rowCount(), 1);
    EXPECT_TRUE(f2D->btnAccept->isEnabled());
    EXPECT_EQ(f2D->RunNumber, 1);
    ASSERT_EQ(f2D->Run1->actions().size(), 1);
    EXPECT_EQ(f2D->Run1->actions().first()->text(), QStringLiteral("1"));
    EXPECT_EQ(f2D->pcMain->currentWidget(), f2D->tsResults);

    // A second run adds item 2; item 1 repeats seed 1 and adds nothing.
    mwtest::clickStart();
    EXPECT_EQ(f2D->RunNumber, 2);
    ASSERT_EQ(f2D->Run1->actions().size(), 2);
    EXPECT_TRUE(f2D->Run1->actions().last()->isChecked());
    f2D->RunMenuClick(f2D->Run1->actions().first());
    EXPECT_EQ(f2D->RunNumber, 2);
    EXPECT_EQ(f2D->Run1->actions().size(), 2);
    EXPECT_EQ(g_engine->parameters->random_seed, 1);
    EXPECT_TRUE(f2D->Run1->actions().first()->isChecked());

    // A change of data empties the Run menu and the results.
    type(*f2D->sgParts, project.parts_quantity_col, first, QStringLiteral("5"));
    EXPECT_EQ(f2D->Run1->actions().size(), 0);
    EXPECT_EQ(f2D->RunNumber, 0);
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
}

TEST_F(RunTest, TheSameSeedGivesTheSamePlans)
{
    auto snapshot = [] {
        std::vector<double> figures;
        for (int i = 0; i < g_engine->solutions_2d().count(); ++i) {
            const auto* plan = &g_engine->solutions_2d().at(i);
            figures.push_back(plan->quantity);
            for (int k = 0; k < plan->num_pieces; ++k) {
                figures.push_back(FractionToDouble(plan->pieces[k].top_x));
                figures.push_back(FractionToDouble(plan->pieces[k].top_y));
            }
        }
        return figures;
    };
    mwtest::clickStart();
    const auto firstRun = snapshot();
    ASSERT_FALSE(firstRun.empty());
    mwtest::clickStart();
    f2D->RunMenuClick(f2D->Run1->actions().first());
    EXPECT_EQ(snapshot(), firstRun);
}

TEST_F(RunTest, ADemandTheStockCannotHoldPaintsItsRows)
{
    clearDemand();
    clearStock();
    const int first = f2D->sgParts->firstDataRow();
    demandRow(first, "900", "900", "1", "glass");
    demandRow(first + 1, "5000", "400", "1", "glass"); // longer than any sheet
    stockRow(f2D->sgStock->firstDataRow(), "2000", "1000", "1", "glass");
    gui::ScriptedResponder script;
    script.expectMessage(QStringLiteral("Not all pieces have been optimized"));
    mwtest::clickStart();
    script.verifyDone();
    expectIdle();
    EXPECT_EQ(f2D->sgParts->cellBackground(project.parts_length_col, first + 1), QColor(Qt::magenta));
    EXPECT_NE(f2D->sgParts->cellBackground(project.parts_length_col, first), QColor(Qt::magenta));
}

// A material typed with a character that shows nothing is no other
// material: the run's word on pieces left out, or on no material in
// common, names the demand's materials no stock row has, that character
// made visible; each once, letter case aside. A demand whose materials
// the stock has hears no such line.
TEST_F(RunTest, APieceLeftOutForItsMaterialNamesTheMaterialsTheStockLacks)
{
    const QString line = QStringLiteral("\n\nDemand materials that no stock row has: ");
    struct Case {
        const char* name;
        std::vector<QString> demand;
        std::vector<QString> stock;
        QString said;
    };
    const Case cases[] = {
        {"some pieces cut",
         {QStringLiteral("glass"), QStringLiteral("gl\u200Bass"), QStringLiteral("Oak"), QStringLiteral("GL\u200BASS"),
          QStringLiteral("pine")},
         {QStringLiteral("GLASS"), QStringLiteral("oak")},
         QStringLiteral("Not all pieces have been optimized") + QStringLiteral("*") + line +
             QStringLiteral("[gl<U+200B>ass], [pine].")},
        {"no material in common",
         {QStringLiteral("gl\uFEFFass")},
         {QStringLiteral("glass")},
         QStringLiteral("The cutting was not performed") + QStringLiteral("*") + line +
             QStringLiteral("[gl<U+FEFF>ass].")},
        {"every material in stock",
         {QStringLiteral("glass"), QStringLiteral("glass")},
         {QStringLiteral("glass")},
         QStringLiteral("Not all pieces have been optimized")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearDemand();
        clearStock();
        const int first = f2D->sgParts->firstDataRow();
        for (size_t i = 0; i < c.demand.size(); ++i)
            demandRow(first + static_cast<int>(i), i + 1 == c.demand.size() && c.demand.size() > 1 ? "5000" : "900",
                      "400", "1", c.demand[i]);
        for (size_t i = 0; i < c.stock.size(); ++i)
            stockRow(f2D->sgStock->firstDataRow() + static_cast<int>(i), "2000", "1000", "1", c.stock[i]);
        gui::ScriptedResponder script;
        script.expectMessage(c.said.section(QLatin1Char('*'), 0, 0));
        QTest::keyClick(f2D->sgParts, Qt::Key_F9);
        script.verifyDone();
        const QString said = script.asked().back().text;
        const QString named = c.said.section(QLatin1Char('*'), 1);
        if (named.isEmpty())
            EXPECT_FALSE(said.contains(QStringLiteral("no stock row has"))) << said.toStdString();
        else
            EXPECT_TRUE(said.endsWith(named)) << said.toStdString();
        expectIdle();
    }
}

TEST_F(RunTest, StopFromTheProgressShowsWhatWasProducedAndAddsARunItem)
{
    typeTwoMaterialJob();
    // The person presses Stop as soon as the run reports progress.
    EXPECT_TRUE(startAndActDuringTheRun([] { f2D->btnStop->click(); }));
    expectIdle();
    EXPECT_EQ(f2D->Run1->actions().size(), 1);
    // At most the group under way when Stop came: the other never started.
    std::set<std::u16string> materials;
    for (int i = 0; i < g_engine->solutions_2d().count(); ++i)
        materials.insert(g_engine->solutions_2d().at(i).material.text);
    EXPECT_LE(materials.size(), 1u);
    // What was produced is shown: its tabs, and the statistics when any.
    const int sheets = g_engine->solutions_2d().count();
    EXPECT_EQ(f2D->PageC->count(), sheets + (sheets > 0 ? 1 : 0));
}

// The close box pressed while a run works (its close event to the window,
// as the window system sends it), while Start still prepares the run or
// once it reports progress: the window asks whether to stop the run. No lets the
// run go on; Yes stops it, shows what it found and closes the window once
// the run has ended, through the usual close query (the changed demand
// offered for saving). A further close is answered too: asked again after
// a No, told that the window closes when the run has ended after a Yes.
struct CloseDuringRun {
    const char* name;
    bool beforeProgress;
    gui::Answer first;
    std::optional<gui::Answer> second; // a question again; none: told it closes
};

class CloseDuringARunTest : public RunTest, public ::testing::WithParamInterface<CloseDuringRun> {};

TEST_P(CloseDuringARunTest, SaysWhyTheWindowStaysOrStopsTheRunAndCloses)
{
    const CloseDuringRun& row = GetParam();
    typeTwoMaterialJob();
    const QString stays = QStringLiteral("The optimization is still running.");
    const bool stopped = row.first == gui::Answer::Yes || row.second == gui::Answer::Yes;
    gui::ScriptedResponder script(mwtest::failOnSurprise);
    script.expectQuestion(row.first, stays);
    if (row.second)
        script.expectQuestion(*row.second, stays);
    else
        script.expectMessage(QStringLiteral("will close as soon as it has ended"));
    bool runningAfterAnswers = false;
    EXPECT_TRUE(startAndActDuringTheRun(
        [&] {
            for (int i = 0; i < 2; ++i) {
                QCloseEvent close;
                QCoreApplication::sendEvent(f2D->windowHandle(), &close);
            }
            runningAfterAnswers = f2D->RunInProgress && f2D->isVisible();
        },
        row.beforeProgress));
    EXPECT_TRUE(runningAfterAnswers) << "the window closed under the run";
    expectIdle();
    EXPECT_EQ(g_engine->stop_flag != 0, stopped);
    // Stopped, the run ends within the group under way when the stop came,
    // before its first group when it came before the first progress call;
    // else both materials are cut.
    std::set<std::u16string> materials;
    for (int i = 0; i < g_engine->solutions_2d().count(); ++i)
        materials.insert(g_engine->solutions_2d().at(i).material.text);
    if (stopped)
        EXPECT_LE(materials.size(), row.beforeProgress ? 0u : 1u);
    else
        EXPECT_EQ(materials.size(), 2u);
    const int sheets = sheetTabs();
    EXPECT_EQ(f2D->PageC->count(), sheets + (sheets > 0 ? 1 : 0));
    if (stopped)
        script.expectQuestion(gui::Answer::No, QStringLiteral("changed"));
    QCoreApplication::processEvents();
    script.verifyDone();
    EXPECT_EQ(f2D->isVisible(), !stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CloseDuringARunTest,
    ::testing::Values(CloseDuringRun{"YesBeforeProgress", true, gui::Answer::Yes, std::nullopt},
                      CloseDuringRun{"YesDuringProgress", false, gui::Answer::Yes, std::nullopt},
                      CloseDuringRun{"NoThenYesBeforeProgress", true, gui::Answer::No, gui::Answer::Yes},
                      CloseDuringRun{"NoTwiceDuringProgress", false, gui::Answer::No, gui::Answer::No}),
    [](const ::testing::TestParamInfo<CloseDuringRun>& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    std::function<void(RunTest&)> prepare;
    const char* message;
    bool counted = true; // a refused run still advances the run number
};

TEST_F(RunTest, EveryRefusalSaysWhyAndLeavesTheWindowAsItWas)
{
    const int d = f2D->sgParts->firstDataRow();
    const int s = f2D->sgStock->firstDataRow();
    const std::vector<Refusal> cases = {
        {"empty demand", [](RunTest& t) { t.clearDemand(); }, "At least one piece must be introduced."},
        {"empty stock", [](RunTest& t) { t.clearStock(); }, "Not all pieces have been optimized"},
        {"no common material",
         [](RunTest&) {
             gui::DataGrid& stock = *f2D->sgStock;
             for (int r = stock.firstDataRow(); r < stock.rowCount(); ++r)
                 type(stock, project.stock_material_col, r, QStringLiteral("walnut"));
         },
         "The cutting was not performed"},
        {"2D decimal and fraction",
         [d](RunTest&) {
             type(*f2D->sgParts, project.parts_length_col, d, QStringLiteral("620.5"));
             fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("1/8"));
         },
         "Cut thickness"},
        {"a negative stock size",
         [s](RunTest&) { f2D->sgStock->setCellText(project.stock_length_col, s, QStringLiteral("-3000")); },
         "Value must be greater than zero"},
        // A size typed as 0 with nothing else to cut: named, never dropped
        // without a word.
        {"a stock bar typed with length 0",
         [s](RunTest&) { mwtest::typeStockRow(s + 2, "0", "0", "4", "pipe"); },
         "STOCK row # 3: Value must be greater than zero"},
        {"a stock sheet typed with length 0 and no width",
         [s](RunTest&) { mwtest::typeStockRow(s + 2, "0", "", "1", "glass"); },
         "STOCK row # 3: Value must be greater than zero"},
        {"a demand bar piece typed with length 0",
         [d](RunTest&) { mwtest::typeDemandRow(d + 6, "0", "0", "2", "pipe"); },
         "DEMAND row # 7: Value must be greater than zero"},
        // A quantity that is no number, put there past the cell checks.
        {"a quantity that is no number",
         [d](RunTest&) { f2D->sgParts->setCellText(project.parts_quantity_col, d, QStringLiteral("abc")); },
         "'abc' is not a valid", false},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        f2D->sgParts->setRowCount(d);
        f2D->sgStock->setRowCount(s);
        g_engine->fill_sample_data([](parts_array_2d* p) { f2D->PartsToMainDemandGrid(p); },
                                   [](stock_array_2d* st) { f2D->StockToMainStockGrid(st); });
        fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
        c.prepare(*this);
        const int before = f2D->RunNumber;
        gui::ScriptedResponder script;
        script.expectMessage(QString::fromUtf8(c.message));
        mwtest::clickStart();
        script.verifyDone();
        expectIdle();
        if (c.counted) {
            EXPECT_EQ(f2D->RunNumber, before + 1); // a refused run still counts
        }
        EXPECT_EQ(g_engine->solutions_2d().count(), 0);
        EXPECT_EQ(f2D->Run1->actions().size(), 0);
    }
    // An empty demand grid with no row at all gets one blank row back.
    f2D->sgParts->setRowCount(d);
    gui::ScriptedResponder script;
    script.expectMessage(QStringLiteral("At least one piece"));
    mwtest::clickStart();
    EXPECT_EQ(f2D->sgParts->rowCount(), d + 1);
}

TEST_F(RunTest, MixedNotationsNameTheirEntries)
{
    // Demand row 3 decimal, cut thickness a fraction: both named.
    const int d = f2D->sgParts->firstDataRow();
    type(*f2D->sgParts, project.parts_length_col, d + 2, QStringLiteral("12.5"));
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("1/8"));
    gui::ScriptedResponder script;
    script.expectMessage(QStringLiteral("DEMAND row # 3 [12.5] is a real value.!Cut thickness  [1/8] !"));
    mwtest::clickStart();
    script.verifyDone();

    int row = 0;
    double value = 0;
    fractional_double fraction;
    EXPECT_FALSE(f2D->FindDecimalEntry2D(row, value)); // 1/8 is no decimal number
    EXPECT_EQ(row, 3);
    f2D->FindFractionalEntry2D(row, fraction);
    EXPECT_EQ(row, -2);
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
}

} // namespace
