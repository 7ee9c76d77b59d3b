// The stock-size finder driven through the real window: opened from its
// menu item, run, the best row added to the stock grid; the refusals of its
// input, each with its message and nothing searched.

#include "control/stock_size_finder.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/find_optimal_size.h"
#include "pick_language.h"
#include "ui_events.h"
#include "program_fixture.h"

#include <string>

namespace {

using mwtest::StartedProgramTest;
using mwtest::type;

// The object name of the finder's form, which each scripted modal expectation waits for.
const QString kFinder = QStringLiteral("fFindOptimalSizeOfStock");

// Each test starts from a running program, types its demand rows, registers the person's part with
// a responder, and only then opens the finder from its menu item. The expected modal is answered
// by that lambda, whose return value becomes the dialog's result.
class FindOptimalSize : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // Quick engines, and no blade: pieces that add up to a size fill it.
        fTechnicalSettingsGeneral->tbOptimizare->setValue(1);
        fTechnicalSettings1D->eGrosimeaTaieturii1D->setText(QStringLiteral("0"));
        fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("0"));
        // The demand grid is brought back to one row, so that the first demandRow of a test lands
        // on the first data row.
        ResetGridToOneRow(*f2D->sgParts);
    }
    void TearDown() override
    {
        // Tests that add a stock row leave StockChanged set; it is cleared here, before the quiet
        // close.
        f2D->StockChanged = false;
        closeQuietly();
        StartedProgramTest::TearDown();
    }

    // Types a demand row; the first data row is filled first.
    int demandRow(const QString& length, const QString& width, const QString& quantity, const QString& material)
    {
        gui::DataGrid& g = *f2D->sgParts;
        int row = g.firstDataRow();
        // A first data row that already has a length is kept. A new row is added with the window's
        // own button and filled instead, so the second call of a test writes to rowCount() - 1.
        if (!g.cellText(project.parts_length_col, row).isEmpty()) {
            f2D->btnAdaugaBucataComandaClick();
            row = g.rowCount() - 1;
        }
        type(g, project.parts_length_col, row, length);
        type(g, project.parts_width_col, row, width);
        type(g, project.parts_quantity_col, row, quantity);
        type(g, project.parts_material_col, row, material);
        return row;
    }

    static void chooseMaterial(TfFindOptimalSizeOfStock& d, const QString& material)
    {
        // The material is looked up without regard to case. A name that is not listed fails here,
        // and only this helper returns; the test goes on.
        const int index = d.cbMaterialName->findNoCase(material);
        ASSERT_GE(index, 0) << material.toStdString();
        d.cbMaterialName->setCurrentIndex(index);
    }
    // The width range defaults to 0 to 0 with step 1, which is what the bar tests leave it at.
    static void setRange(TfFindOptimalSizeOfStock& d, const QString& minL, const QString& maxL, const QString& stepL,
                         const QString& minW = QStringLiteral("0"), const QString& maxW = QStringLiteral("0"),
                         const QString& stepW = QStringLiteral("1"))
    {
        d.eMinLengthRange->setText(minL);
        d.eMaxLengthRange->setText(maxL);
        d.eStepLengthRange->setText(stepL);
        d.eMinWidthRange->setText(minW);
        d.eMaxWidthRange->setText(maxW);
        d.eStepWidthRange->setText(stepW);
    }
    static QStringList column(const TfFindOptimalSizeOfStock& d, int col)
    {
        QStringList texts;
        // Row 0 of the result grid is its header, so result i is on grid row i + 1; the tests
        // below rely on this offset.
        for (int row = 1; row < d.pgOptimalLength->rowCount(); ++row)
            texts << d.pgOptimalLength->cellText(col, row);
        return texts;
    }
    // Opens the finder from its menu item and plays the person on it.
    void openFinder(std::function<int(TfFindOptimalSizeOfStock&)> person, gui::ScriptedResponder& script)
    {
        // This only registers the expectation; the finder opens when the caller then triggers the
        // menu item.
        script.expectModal(
            [person](gui::Form& form) { return person(static_cast<TfFindOptimalSizeOfStock&>(form)); }, kFinder);
    }
};

// With no blade, 1200 + 800 fills 2000 exactly, so two bars of 2000 hold all four Alu pieces.
// Those two bars become the quantity of the added stock row. Oak is 2D and Alu is 1D, so the Oak
// row takes no part in this search.
TEST_F(FindOptimalSize, TheBestBarLengthChosenInTheFinderBecomesAStockRow)
{
    demandRow("1200", "0", "2", "Alu");
    demandRow("800", "0", "2", "Alu");
    demandRow("600", "400", "1", "Oak");
    // A row out of use takes no part: it would spoil every length tried.
    const int unused = demandRow("2900", "0", "1", "Alu");
    f2D->sgParts->setChecked(project.parts_index_col, unused, false);
    gui::DataGrid& stock = *f2D->sgStock;
    const int stockRowsBefore = stock.rowCount();
    // Cleared so that the final check shows that the add itself marks the stock as changed.
    f2D->StockChanged = false;

    gui::ScriptedResponder script;
    openFinder(
        [&](TfFindOptimalSizeOfStock& d) {
            // Each material is listed once, although there are several Alu rows.
            EXPECT_EQ(d.cbMaterialName->items(), (QStringList{QStringLiteral("Alu"), QStringLiteral("Oak")}));
            // The ranges start at the largest sizes of the checked rows.
            EXPECT_EQ(d.eMinLengthRange->text(), QStringLiteral("1200"));
            EXPECT_EQ(d.eMaxWidthRange->text(), QStringLiteral("400"));
            chooseMaterial(d, QStringLiteral("Alu"));
            EXPECT_EQ(d.materialType(), QStringLiteral("1D"));
            setRange(d, QStringLiteral("1500"), QStringLiteral("3000"), QStringLiteral("500"));
            d.bbStartFindOptimalLength->click();

            // Both ends of the range are included: 1500 to 3000 in steps of 500 gives four
            // lengths.
            EXPECT_EQ(column(d, 0), (QStringList{"1500", "2000", "2500", "3000"}));
            EXPECT_EQ(column(d, 1), (QStringList{"0", "0", "0", "0"}));
            EXPECT_TRUE(d.bbAdd->isEnabled());
            EXPECT_TRUE(d.bbStartFindOptimalLength->isEnabled());
            EXPECT_FALSE(d.bbStopFindOptimalLength->isEnabled());
            // The front of the ranking is the index of the best result; adding one gives its row
            // in the grid.
            const size_t best = RankStockSizes(d.finder().results()).front();
            const int row = static_cast<int>(best) + 1;
            EXPECT_EQ(d.pgOptimalLength->cellText(0, row), QStringLiteral("2000"));
            EXPECT_EQ(d.pgOptimalLength->cellText(3, row), QStringLiteral("100"));
            // The focused row is the one that Add takes.
            d.pgOptimalLength->setFocusCell(0, row);
            d.bbAdd->click();
            return 0;
        },
        script);
    f2D->miFindOptimalSize->trigger();
    script.verifyDone();

    ASSERT_EQ(stock.rowCount(), stockRowsBefore + 1);
    const int row = stock.rowCount() - 1;
    EXPECT_EQ(stock.cellText(project.stock_length_col, row), QStringLiteral("2000"));
    EXPECT_EQ(stock.cellText(project.stock_width_col, row), QStringLiteral("0"));
    EXPECT_EQ(stock.cellText(project.stock_quantity_col, row), QStringLiteral("2"));
    EXPECT_EQ(stock.cellText(project.stock_material_col, row), QStringLiteral("Alu"));
    EXPECT_TRUE(stock.isChecked(project.stock_index_col, row));
    EXPECT_EQ(stock.selection().top, row);
    EXPECT_TRUE(f2D->StockChanged);
}

// A demand in fraction notation makes the finder work with fractions (DecimalMode 0). A step of
// 1/2 from 601 to 602 gives three lengths, shown and added as fractions.
TEST_F(FindOptimalSize, SheetSizesOfFractionalInputAreShownAndAddedAsFractions)
{
    demandRow("600 1/2", "400", "1", "Oak");
    gui::DataGrid& stock = *f2D->sgStock;

    gui::ScriptedResponder script;
    openFinder(
        [&](TfFindOptimalSizeOfStock& d) {
            chooseMaterial(d, QStringLiteral("Oak"));
            EXPECT_EQ(d.materialType(), QStringLiteral("2D"));
            setRange(d, QStringLiteral("601"), QStringLiteral("602"), QStringLiteral("1/2"), QStringLiteral("400"),
                     QStringLiteral("400"), QStringLiteral("1"));
            d.bbStartFindOptimalLength->click();
            EXPECT_EQ(d.DecimalMode, 0);
            EXPECT_EQ(column(d, 0), (QStringList{"601", "601 1/2", "602"}));
            EXPECT_EQ(column(d, 1), (QStringList{"400", "400", "400"}));
            EXPECT_EQ(column(d, 2), (QStringList{"1", "1", "1"}));
            // Grid row 2 holds the second result, 601 1/2.
            d.pgOptimalLength->setFocusCell(0, 2);
            d.bbAdd->click();
            return 0;
        },
        script);
    f2D->miFindOptimalSize->trigger();
    script.verifyDone();

    const int row = stock.rowCount() - 1;
    EXPECT_EQ(stock.cellText(project.stock_length_col, row), QStringLiteral("601 1/2"));
    EXPECT_EQ(stock.cellText(project.stock_width_col, row), QStringLiteral("400"));
    EXPECT_EQ(stock.cellText(project.stock_material_col, row), QStringLiteral("Oak"));
}

// While RunInProgress is set, the menu item opens nothing and asks nothing. A start pressed during
// a run leaves only the header row.
TEST_F(FindOptimalSize, NothingOfItActsWhileARunHoldsTheData)
{
    demandRow("1200", "0", "2", "Alu");
    f2D->RunInProgress = true;
    {
        gui::ScriptedResponder script;
        f2D->miFindOptimalSize->trigger();
        EXPECT_TRUE(script.asked().empty());
    }
    f2D->RunInProgress = false;

    gui::ScriptedResponder script;
    openFinder(
        [&](TfFindOptimalSizeOfStock& d) {
            setRange(d, QStringLiteral("1500"), QStringLiteral("2000"), QStringLiteral("500"));
            // The flag is set only around the click, so the finder is already open and only its
            // start is refused.
            f2D->RunInProgress = true;
            d.bbStartFindOptimalLength->click();
            f2D->RunInProgress = false;
            EXPECT_EQ(d.pgOptimalLength->rowCount(), 1);
            return gui::ModalResult::Cancel;
        },
        script);
    f2D->miFindOptimalSize->trigger();
    script.verifyDone();
}

TEST_F(FindOptimalSize, LeavingARangeEditRoundsItToTheFractionStep)
{
    demandRow("1200", "0", "2", "Alu");
    // With rounding to 1/16, the minimum is rounded up and the maximum down. 1/20 becomes 1/16 as
    // a minimum, 0 as a maximum (so 2440), and 1/64 as a maximum becomes 0. Decimal values stay as
    // typed.
    fTechnicalSettingsGeneral->cbRoundFractionsTo->setCurrentIndex(3); // "1/16"
    struct Case {
        bool maximum;
        const char* typed;
        const char* left;
    };
    const Case cases[] = {{false, "2440 1/20", "2440 1/16"}, {true, "2440 1/20", "2440"},
                          {false, "2440.05", "2440.05"},     {true, "2440.05", "2440.05"},
                          {true, "1/64", "0"}};
    gui::ScriptedResponder script;
    openFinder(
        [&](TfFindOptimalSizeOfStock& d) {
            for (const Case& c : cases) {
                // The exit handlers work on the edit they are given, so the width edits can be
                // passed to the length handlers.
                gui::Edit& edit = c.maximum ? *d.eMaxWidthRange : *d.eMinWidthRange;
                edit.setText(QString::fromLatin1(c.typed));
                if (c.maximum)
                    d.eMaxLengthRangeExit(edit);
                else
                    d.eMinLengthRangeExit(edit);
                EXPECT_EQ(edit.text(), QString::fromLatin1(c.left)) << c.typed;
            }
            return gui::ModalResult::Cancel;
        },
        script);
    f2D->miFindOptimalSize->trigger();
    script.verifyDone();
}

// One refused input: the two Alu demand lengths, the length range typed, and a part of the message
// expected.
struct Refusal {
    const char* name;
    const char* firstLength; // the two Alu demand rows
    const char* secondLength;
    const char* minLength;
    const char* maxLength;
    const char* step;
    const char* message; // part of the message shown
    // A value that is no number or below zero stays as typed.
    const char* keptEdit;
    // An empty keptEdit means that no edit is checked.
    const char* keptText;
};

class FinderRefusal : public FindOptimalSize, public ::testing::WithParamInterface<Refusal> {};

// Whatever is refused, the result grid keeps only its header and no results exist. Add stays
// disabled, Start stays enabled, and the stock grid gains no row.
TEST_P(FinderRefusal, ShowsItsMessageAndSearchesNothing)
{
    const Refusal& c = GetParam();
    demandRow(QString::fromLatin1(c.firstLength), "0", "2", "Alu");
    demandRow(QString::fromLatin1(c.secondLength), "0", "2", "Alu");
    const int stockRows = f2D->sgStock->rowCount();

    gui::ScriptedResponder script;
    openFinder(
        [&](TfFindOptimalSizeOfStock& d) {
            setRange(d, QString::fromLatin1(c.minLength), QString::fromLatin1(c.maxLength),
                     QString::fromLatin1(c.step));
            d.bbStartFindOptimalLength->click();
            EXPECT_EQ(d.pgOptimalLength->rowCount(), 1);
            EXPECT_TRUE(d.finder().results().empty());
            EXPECT_FALSE(d.bbAdd->isEnabled());
            EXPECT_TRUE(d.bbStartFindOptimalLength->isEnabled());
            EXPECT_FALSE(d.bbStopFindOptimalLength->isEnabled());
            if (*c.keptEdit) {
                // The edit is found by its object name, so a name that matches nothing fails the
                // check instead of crashing.
                auto* edit = d.findChild<gui::Edit*>(QString::fromLatin1(c.keptEdit));
                EXPECT_TRUE(edit && edit->text() == QString::fromLatin1(c.keptText));
            }
            return gui::ModalResult::Cancel;
        },
        script);
    // The message is shown while the finder is open, so it is expected after the modal in the same
    // script.
    script.expectMessage(QString::fromUtf8(c.message));
    f2D->miFindOptimalSize->trigger();
    script.verifyDone();
    EXPECT_EQ(f2D->sgStock->rowCount(), stockRows);
}

// Each case is named by its name field. MixedNotationInTheDemand refuses a demand that mixes
// decimal and fraction notation, with one sentence per row.
INSTANTIATE_TEST_SUITE_P(
    FindOptimalSize, FinderRefusal,
    ::testing::Values(
        Refusal{"LettersInARangeEdit", "1200", "800", "abc", "3000", "500", "Value must be a real number",
                "eMinLengthRange", "abc"},
        Refusal{"NegativeStep", "1200", "800", "1500", "3000", "-1", "Value must be greater or equal to zero",
                "eStepLengthRange", "-1"},
        Refusal{"MixedNotationInTheDemand", "1200.5", "800 1/2", "1500", "3000", "500",
                "DEMAND Row #1 is decimal number !DEMAND Row #2 is fractional number !", "", ""},
        Refusal{"StepOfZeroPointZero", "1200", "800", "1500", "3000", "0.0", "Value must be greater than zero", "",
                ""},
        Refusal{"MinimumOfZero", "1200", "800", "0", "3000", "500", "Value must be greater than zero", "", ""},
        Refusal{"MaximumBelowMinimum", "1200", "800", "3000", "1500", "500",
                "The maximum must not be less than the minimum.", "", ""},
        Refusal{"TooManySizes", "1200", "800", "1", "200000", "1", "sizes to try", "", ""},
        Refusal{"NoPowerOfTenForTheStep", "1200", "800", "1500", "3000", "0.1234567", "Data not valid!", "", ""}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Under German the finder's refusals are German, its own texts as well as
// the language tables'.
TEST_F(FindOptimalSize, ItsRefusalsAreInTheChosenLanguage)
{
    // The language is switched before any row is typed, so both the finder's own texts and the
    // language tables' are German.
    mwtest::pickLanguage(*f2D, QStringLiteral("German"));
    demandRow(QStringLiteral("1200"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("Alu"));
    demandRow(QStringLiteral("800"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("Alu"));
    struct Case {
        const char* min;
        const char* max;
        const char* step;
        const char* message;
    };
    const Case cases[] = {
        {"3000", "1500", "500", "Das Maximum darf nicht kleiner als das Minimum sein."},
        {"1", "200000", "1", "zu prüfende Größen; höchstens"},
        {"1500", "3000", "0.1234567", "Ungültige Daten!"},
    };
    // Each case opens the finder through the menu bar, as a person would, with a fresh responder.
    // The menu leaves the modal set up in this loop's lambda.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        gui::ScriptedResponder script;
        openFinder(
            [&](TfFindOptimalSizeOfStock& d) {
                setRange(d, QString::fromLatin1(c.min), QString::fromLatin1(c.max), QString::fromLatin1(c.step));
                d.bbStartFindOptimalLength->click();
                return gui::ModalResult::Cancel;
            },
            script);
        script.expectMessage(QString::fromUtf8(c.message));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miFindOptimalSize);
        script.verifyDone();
    }
}

} // namespace
