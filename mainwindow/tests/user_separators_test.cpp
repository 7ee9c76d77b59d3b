// The window and its dialogs under the user's separators: sizes, prices and
// the notation checks read and show the locale's decimal separator, delimited
// files use its list separator through the column mapping, and what the
// program saves as XML does not depend on either.

#include "dialogs/technical_settings_2d.h"
#include "output/import_data.h"
#include "platform/file_writes.h"
#include "platform/locale.h"
#include "platform/tests/c_library_locale.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QStringList>

#include <optional>
#include <ostream>

namespace {

using mwtest::failOnSurprise;
using mwtest::StartedProgramTest;
using mwtest::type;

struct Separators {
    const char* name;
    char decimal;
    char list;
};

void PrintTo(const Separators& s, std::ostream* os)
{
    *os << s.name;
}

const Separators kComma{"comma", ',', ';'};
const Separators kPoint{"point", '.', ','};

// A number written with the given decimal separator: "12#5" becomes "12,5".
QString with(const char* text, char separator)
{
    return QString::fromLatin1(text).replace(QLatin1Char('#'), QLatin1Char(separator));
}

QStringList demandTexts()
{
    const gui::DataGrid& g = *f2D->sgParts;
    QStringList texts;
    for (int row = g.firstDataRow(); row < g.rowCount(); ++row)
        for (int col : {project.parts_length_col, project.parts_width_col, project.parts_quantity_col,
                        project.parts_material_col})
            texts << g.cellText(col, row);
    return texts;
}

class WindowSeparators : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        folder = home->path() + "/files/";
        platform::makeFolders(folder);
    }
    void TearDown() override
    {
        f2D->StockChanged = false;
        closeQuietly();
        StartedProgramTest::TearDown();
    }

    QString path(const std::string& name) const { return QString::fromStdString(folder + name); }

    // Types a text into a size or price cell; an empty `shown` means the
    // cell refuses it with a message that contains `refusal`.
    void typeChecked(gui::DataGrid& grid, int col, int row, const QString& text, const std::optional<QString>& shown,
                     const QString& refusal = {})
    {
        ASSERT_TRUE(grid.setFocusCell(col, row));
        mwtest::typeKeys(grid, text);
        ASSERT_TRUE(grid.isEditing()) << text.toStdString();
        ASSERT_EQ(grid.editorText(), text);
        gui::ScriptedResponder script(failOnSurprise);
        if (shown) {
            QTest::keyClick(mwtest::keyTarget(grid), Qt::Key_Return);
            EXPECT_FALSE(grid.isEditing()) << text.toStdString();
            EXPECT_EQ(grid.cellText(col, row), *shown) << text.toStdString();
        } else {
            script.expectMessage(refusal);
            QTest::keyClick(mwtest::keyTarget(grid), Qt::Key_Return);
            EXPECT_TRUE(grid.isEditing()) << text.toStdString();
            QTest::keyClick(mwtest::keyTarget(grid), Qt::Key_Escape);
            EXPECT_FALSE(grid.isEditing()) << text.toStdString();
        }
        script.verifyDone();
    }

    std::string folder;
};

class EachSeparators : public WindowSeparators, public ::testing::WithParamInterface<Separators> {
protected:
    platform::ScopedSeparators separators{GetParam().decimal, GetParam().list};
};

INSTANTIATE_TEST_SUITE_P(Locales, EachSeparators, ::testing::Values(kComma, kPoint),
                         [](const ::testing::TestParamInfo<Separators>& info) { return std::string(info.param.name); });

TEST_P(EachSeparators, SizesAndPricesAreTypedAndShownWithTheUserSeparator)
{
    const char d = GetParam().decimal;
    const char other = d == ',' ? '.' : ',';
    gui::DataGrid& parts = *f2D->sgParts;
    gui::DataGrid& stock = *f2D->sgStock;
    const int row = parts.firstDataRow();
    const QString notAReal = QStringLiteral("Value must be a real number");
    struct Case {
        const char* what;
        gui::DataGrid& grid;
        int col;
        QString typed;
        std::optional<QString> shown;
        QString refusal;
    };
    const Case cases[] = {
        {"a decimal length", parts, project.parts_length_col, with("12#5", d), with("12#5", d), {}},
        {"a fraction", parts, project.parts_width_col, "12 1/2", QStringLiteral("12 1/2"), {}},
        // A size takes the point in every locale, and shows the user's separator.
        {"a size with the other separator", parts, project.parts_width_col, with("7#5", other),
         d == ',' ? std::optional<QString>(QStringLiteral("7,5")) : std::nullopt, notAReal},
        // Grouped in thousands before a fraction, or a sign below the line:
        // either would be read as another size.
        {"grouped before a fraction", parts, project.parts_length_col, with("1#200 1/2", other), std::nullopt,
         notAReal},
        {"a sign below the line", parts, project.parts_width_col, "1 2/-3", std::nullopt, notAReal},
        {"a decimal price", stock, project.stock_price_col, with("12#5", d), with("12#5", d), {}},
        // A price reads its number as a size does.
        {"a price with the other separator", stock, project.stock_price_col, with("12#5", other),
         d == ',' ? std::optional<QString>(QStringLiteral("12,5")) : std::nullopt, QStringLiteral("Invalid number")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        typeChecked(c.grid, c.col, c.grid.firstDataRow(), c.typed, c.shown, c.refusal);
    }
    EXPECT_EQ(parts.cellText(project.parts_length_col, row), with("12#5", d));
}

TEST_P(EachSeparators, TheNotationChecksOfStartReadTheUserSeparator)
{
    const char d = GetParam().decimal;
    const char other = d == ',' ? '.' : ',';
    platform::test::ScopedCLibraryNumbers cNumbers(d == ',' ? "de_DE.UTF-8" : "C");
    gui::DataGrid& parts = *f2D->sgParts;
    const int row = parts.firstDataRow();
    type(parts, project.parts_length_col, row, with("12#5", d));
    type(parts, project.parts_width_col, row, QStringLiteral("300"));
    type(parts, project.parts_quantity_col, row, QStringLiteral("2"));
    gui::Edit& cut = *fTechnicalSettings2D->eGrosimeaTaieturii2D;

    // The cut thickness as typed, not yet checked, read as typing reads a
    // size: the user's decimal notation is an entry (the last one found),
    // and so is a point where the separator is a comma, which the one
    // number reading takes as the decimal mark; a comma where it is a point
    // makes no number at all, so the length stays the decimal entry found.
    struct Case {
        QString text;
        int decimalRow;
        double value;
    };
    const bool pointRead = d == ',';
    const Case cases[] = {
        {QStringLiteral("4"), 1, 12.5},
        {with("3#5", d), -2, 3.5},
        {with("3#5", other), pointRead ? -2 : 1, pointRead ? 3.5 : 12.5},
        {QStringLiteral("1/8"), 1, 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        cut.setText(c.text);
        int found = 0;
        double value = 0;
        f2D->FindDecimalEntry2D(found, value);
        EXPECT_EQ(found, c.decimalRow);
        EXPECT_DOUBLE_EQ(value, c.value);
    }

    // A run with both notations is refused, naming the decimal as typed.
    cut.setText(QStringLiteral("4"));
    type(parts, project.parts_width_col, row, QStringLiteral("300 1/2"));
    gui::ScriptedResponder script(failOnSurprise);
    script.expectMessage(QStringLiteral("DEMAND row # 1 [") + with("12#5", d) + QStringLiteral("] is a real value."));
    mwtest::clickStart();
    script.verifyDone();
}

TEST_P(EachSeparators, ADelimitedDemandComesThroughTheMappingAndGoesBackTheSame)
{
    const char d = GetParam().decimal;
    const char l = GetParam().list;
    const QString file = path("order.csv");
    const std::string bytes = with("800;300#5;2;Oak\r\n1200 1/2;400;1;Pine\r\n", d)
                                  .replace(QLatin1Char(';'), QLatin1Char(l))
                                  .toStdString();
    ASSERT_TRUE(platform::writeFileAtomic(file.toStdString(), bytes));
    auto mapping = [d](gui::Form& form) {
        auto& dialog = static_cast<TfImportData&>(form);
        // The file splits into its four fields.
        EXPECT_EQ(dialog.pgData->cellText(2, 1), with("300#5", d));
        EXPECT_EQ(dialog.pgData->cellText(4, 2), QStringLiteral("Pine"));
        dialog.bbOk->click();
        return gui::ModalResult::None;
    };
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(file);
        script.expectModal(mapping, QStringLiteral("fImportData"));
        f2D->miLoadDemand->trigger();
        script.verifyDone();
    }
    const QStringList imported = demandTexts();
    EXPECT_EQ(imported, QStringList({"800", with("300#5", d), "2", "Oak", "1200 1/2", "400", "1", "Pine"}));

    // Written with the same separators, and read back to the same rows.
    const QString again = path("again.csv");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(again);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
        script.verifyDone();
    }
    const std::string written = mwtest::readAll(again.toStdString());
    const std::string firstFields = with("800;300#5;2;Oak;", d).replace(QLatin1Char(';'), QLatin1Char(l)).toStdString();
    // The first record, below the titles.
    EXPECT_EQ(written.find("\r\n" + firstFields), written.find("\r\n")) << written;
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(again);
        script.expectModal(
            [](gui::Form& form) {
                static_cast<TfImportData&>(form).bbOk->click();
                return gui::ModalResult::None;
            },
            QStringLiteral("fImportData"));
        f2D->miLoadDemand->trigger();
        script.verifyDone();
    }
    EXPECT_EQ(demandTexts(), imported);
}

// The same rows typed under either separator give the same files, byte for
// byte: what is saved always uses the point, also where the C library's own
// numbers are German.
TEST_F(WindowSeparators, SavedFilesDoNotDependOnTheUserSeparators)
{
    std::vector<std::string> demands;
    std::vector<std::string> stocks;
    for (const Separators& s : {kComma, kPoint}) {
        SCOPED_TRACE(s.name);
        platform::test::ScopedCLibraryNumbers cNumbers(s.decimal == ',' ? "de_DE.UTF-8" : "C");
        platform::ScopedSeparators separators(s.decimal, s.list);
        gui::DataGrid& parts = *f2D->sgParts;
        gui::DataGrid& stock = *f2D->sgStock;
        mwtest::typeDemandRow(parts.firstDataRow(), with("12#5", s.decimal), with("300#25", s.decimal), "2", "Oak");
        mwtest::typeDemandRow(parts.firstDataRow() + 1, "12 1/2", "400", "1", "Pine");
        mwtest::typeStockRow(stock.firstDataRow(), with("2800#5", s.decimal), "2070", "3", "Oak");
        type(stock, project.stock_price_col, stock.firstDataRow(), with("12#75", s.decimal));

        const QString demandFile = path(std::string("demand-") + s.name + ".xml");
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(demandFile);
        f2D->miSaveAsDemand->trigger();
        f2D->m_commandHooks.saveStockGrid();
        script.verifyDone();
        demands.push_back(mwtest::readAll(demandFile.toStdString()));
        stocks.push_back(mwtest::readAll(workingDir() + "stock2d.xml"));
    }
    ASSERT_FALSE(demands[0].empty());
    EXPECT_NE(demands[0].find("12.5"), std::string::npos);
    EXPECT_EQ(demands[0], demands[1]);
    ASSERT_FALSE(stocks[0].empty());
    EXPECT_NE(stocks[0].find("12.75"), std::string::npos);
    EXPECT_EQ(stocks[0], stocks[1]);
}

} // namespace
