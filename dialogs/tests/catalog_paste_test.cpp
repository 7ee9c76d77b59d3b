// Ctrl+V in a catalog grid, under a point and under a comma (the C library's
// numbers then under an installed German locale): each pasted cell passes
// the check typing makes, one refused cell refuses the block with typing's
// message naming the cell, and a good block lands as typed text would.

#include "dialogs/cant_types.h"

#include "dialogs/catalog_grid_records.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/technical_settings_general.h"
#include "languages/language_tables.h"
#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"
#include "platform/tests/c_library_locale.h"
#include "platform/tests/temp_home.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct Separators {
    const char* name;
    char decimal;
};

void PrintTo(const Separators& s, std::ostream* os)
{
    *os << s.name;
}

// "12#5" with the decimal separator, "1%200" with the mark that groups
// thousands where that is the separator.
QString with(const char* text, char decimal)
{
    const QChar group = QLatin1Char(decimal == ',' ? '.' : ',');
    return QString::fromLatin1(text).replace(QLatin1Char('#'), QLatin1Char(decimal)).replace(QLatin1Char('%'), group);
}

edgeband_as_number band(const char16_t* name, const char16_t* thickness, double price)
{
    edgeband_as_number b;
    b.name.text = name;
    b.thickness = ParseFraction(thickness);
    b.price = price;
    b.color = 0xFFFFFF;
    return b;
}

class CatalogPaste : public ::testing::TestWithParam<Separators> {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
    void SetUp() override
    {
        settings = std::make_unique<class project>();
        settings->WorkingDir = QString::fromStdString(home.file("work/")).toStdU16String();
        std::filesystem::create_directories(home.file("work/EdgeBand"));
        general = std::make_unique<TfTechnicalSettingsGeneral>();
        general->cbRoundFractionsTo->setCurrentIndex(3); // 1/16
        chooser = std::make_unique<TfChooseColorPattern>();
        editor = std::make_unique<TfCantTypes>(*chooser, *general);
    }
    void TearDown() override
    {
        editor.reset();
        chooser.reset();
        general.reset();
    }
    gui::DataGrid& grid() { return *editor->pgCantTypes; }

    static void pasteAt(gui::DataGrid& g, int col, int row, const QString& block)
    {
        QGuiApplication::clipboard()->setText(block);
        ASSERT_TRUE(g.setFocusCell(col, row));
        QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
    }

    // The name, thickness and price of every data row.
    QStringList rows()
    {
        QStringList texts;
        gui::DataGrid& g = grid();
        for (int r = g.firstDataRow(); r < g.rowCount(); ++r)
            texts << g.cellText(0, r) + QLatin1Char('|') + g.cellText(1, r) + QLatin1Char('|') + g.cellText(2, r);
        return texts;
    }

    // The C library's numbers and the program's separators of the desktop.
    platform::test::ScopedDesktop desktop{GetParam().decimal == ','};
    platform::test::TempHome home;
    std::unique_ptr<class project> settings;
    std::unique_ptr<TfTechnicalSettingsGeneral> general;
    std::unique_ptr<TfChooseColorPattern> chooser;
    std::unique_ptr<TfCantTypes> editor;
    gui::test::Answers answers;
};

INSTANTIATE_TEST_SUITE_P(Locales, CatalogPaste,
                         ::testing::Values(Separators{"point", '.'},
                                           Separators{"comma", ','}),
                         [](const ::testing::TestParamInfo<Separators>& info) { return std::string(info.param.name); });

TEST_P(CatalogPaste, EdgeBandCellsArePastedAsTheyAreTyped)
{
    const char d = GetParam().decimal;
    settings->edge_band_catalog.add(band(u"ABS", u"2", 1.5));
    settings->edge_band_catalog.add(band(u"PVC", u"1/2", 0.75));
    answers.expectModal(
        [&](gui::Form&) {
            gui::DataGrid& g = grid();
            const QStringList before = rows();
            struct Refused {
                QString block;
                QString message;
            };
            const Refused refused[] = {
                {"Oak\tthick\t1", "Row # 1, Thickness [thick]: Value must be a real number"},
                {"Oak\t-1\t1", "Row # 1, Thickness [-1]: Value must be greater or equal to zero"},
                {with("Oak\t1%200#5\t1", d), "Row # 1, Thickness [" + with("1%200#5", d) + "]: Value must be a real number"},
                {with("Oak\t1\t1%200#5", d), "Row # 1, Price [" + with("1%200#5", d) + "]: Invalid number"},
                // The first line is good; the second, over row 2, is not.
                {with("Oak\t1\t1\nBeech\t1\tcheap", d), "Row # 2, Price [cheap]: Invalid number"},
            };
            for (const Refused& r : refused) {
                SCOPED_TRACE(r.block.toStdString());
                answers.expectMessage(r.message);
                pasteAt(g, 0, 1, r.block);
                EXPECT_EQ(rows(), before);
            }

            // A good block: names trimmed, a thickness rounded up to the
            // sixteenth, a price in the user's notation, the colour cell left
            // to its colour; an empty line leaves its row, and a row is added.
            pasteAt(g, 0, 1, with(" Oak \t1 1/32\t3#5\tred\n\nBeech\t0#5\t\n", d));
            EXPECT_EQ(rows(), (QStringList{"Oak|1 1/16|" + with("3#5", d), before.at(1), "Beech|" + with("0#5", d) + "|"}));
            EXPECT_TRUE(g.cellText(3, 1).isEmpty());
            editor->bbOk->click();
            return gui::ModalResult::None;
        },
        QStringLiteral("fCantTypes"));
    EXPECT_EQ(EditEdgeBandTypes(*editor, *settings), gui::ModalResult::Ok);
    const edgebands_array& c = settings->edge_band_catalog;
    ASSERT_EQ(c.count, 3);
    EXPECT_EQ(FormatFraction(c.items[0].thickness), u"1 1/16");
    EXPECT_DOUBLE_EQ(c.items[0].price, 3.5);
    EXPECT_EQ(c.items[1].name.text, u"PVC");
    EXPECT_DOUBLE_EQ(c.items[2].price, 0.0);
}

} // namespace
