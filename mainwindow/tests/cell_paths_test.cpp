// One cell text, four ways in: typed with real keys, pasted with Ctrl+V,
// imported through the column-mapping dialog from a CSV file, and (for a
// price) opened from an extra-components file. Each kind of cell has one
// check, so each way gives the same answer: the same kept text, or a refusal
// in the same words. Under a German and an English desktop.

#include "dialogs/extra_components.h"
#include "output/import_data.h"
#include "platform/files.h"
#include "platform/tests/c_library_locale.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using mwtest::failOnSurprise;
using mwtest::StartedProgramTest;

enum class Cell { DemandLength, StockLength, StockPrice, Material };

struct Desktop {
    const char* name;
    bool german;
};

void PrintTo(const Desktop& d, std::ostream* os)
{
    *os << d.name;
}

const QString kNotAReal = QStringLiteral("Value must be a real number");
const QString kNotBelowZero = QStringLiteral("Value must be greater or equal to zero");
const QString kInvalid = QStringLiteral("Invalid number");
const QString kControl = QStringLiteral("control character");

class CellPaths : public StartedProgramTest, public ::testing::WithParamInterface<Desktop> {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        desktop.emplace(GetParam().german);
        d = GetParam().german ? ',' : '.';
        list = GetParam().german ? ';' : ',';
        folder = home->path() + "/files/";
        platform::makeFolders(folder);
        // The table's columns as the mapping dialog offers them (the first
        // is the dialog's check column): the fields in this order, so the
        // file's fifth column is the stock's price.
        const int32_t demandOrder[] = {0, 1, 2, 3, 4};
        const int32_t stockOrder[] = {0, 1, 2, 3, 4, 12};
        project.set_import_parts_order(demandOrder, 5);
        project.set_import_stock_order(stockOrder, 6);
        ResetGridToOneRow(parts());
        ResetStockGridToOneRow(stock(), project);
        f2D->DemandChanged = f2D->StockChanged = false;
    }
    void TearDown() override
    {
        if (f2D) {
            f2D->StockChanged = false;
            closeQuietly();
        }
        desktop.reset();
        StartedProgramTest::TearDown();
    }

    // "12#5" with the decimal separator, "1%200" with the other mark, which
    // groups thousands.
    QString with(const char16_t* text) const
    {
        return QString::fromUtf16(text)
            .replace(QLatin1Char('#'), QLatin1Char(d))
            .replace(QLatin1Char('%'), QLatin1Char(d == ',' ? '.' : ','));
    }

    gui::DataGrid& gridOf(Cell cell) { return cell == Cell::DemandLength || cell == Cell::Material ? parts() : stock(); }
    static int colOf(Cell cell)
    {
        switch (cell) {
        case Cell::DemandLength: return project.parts_length_col;
        case Cell::StockLength: return project.stock_length_col;
        case Cell::StockPrice: return project.stock_price_col;
        case Cell::Material: return project.parts_material_col;
        }
        return 0;
    }

    // What the cell shows after the text came in, or nullopt when it was
    // refused. `refusal` is the words the refusal must hold, or nullopt
    // when the text is to be taken: any message then fails the test, as
    // does a refusal that never came.
    using Answer = std::optional<QString>;

    static Answer answer(const gui::ScriptedResponder& script, const std::optional<QString>& refusal,
                         const gui::DataGrid& grid, int col, int row)
    {
        if (refusal && script.pending() == 0)
            return std::nullopt;
        return grid.cellText(col, row);
    }

    static void expectRefusal(gui::ScriptedResponder& script, const std::optional<QString>& refusal)
    {
        if (refusal)
            script.expectMessage(*refusal);
    }

    // A person types the text into the cell and presses Return; a refused
    // text is then let go with Escape.
    Answer typed(Cell cell, const QString& text, const std::optional<QString>& refusal)
    {
        gui::DataGrid& grid = gridOf(cell);
        const int col = colOf(cell), row = grid.firstDataRow();
        grid.clearCell(col, row);
        f2D->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f2D));
        EXPECT_TRUE(grid.setFocusCell(col, row));
        grid.setFocus();
        gui::ScriptedResponder script(failOnSurprise);
        expectRefusal(script, refusal);
        // The first key opens the cell's editor, which takes the others.
        QWidget* target = &grid;
        for (const QChar c : text) {
            const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
            target = QApplication::focusWidget();
        }
        EXPECT_TRUE(grid.isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const Answer shown = answer(script, refusal, grid, col, row);
        if (grid.isEditing())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return shown;
    }

    Answer pasted(Cell cell, const QString& text, const std::optional<QString>& refusal)
    {
        gui::DataGrid& grid = gridOf(cell);
        const int col = colOf(cell), row = grid.firstDataRow();
        grid.clearCell(col, row);
        QGuiApplication::clipboard()->setText(text);
        EXPECT_TRUE(grid.setFocusCell(col, row));
        grid.setFocus();
        gui::ScriptedResponder script(failOnSurprise);
        expectRefusal(script, refusal);
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        return answer(script, refusal, grid, col, row);
    }

    // A one-line CSV file opened with Open, the mapping confirmed with OK;
    // a refused table is let go with Cancel.
    Answer imported(Cell cell, const QString& text, const std::optional<QString>& refusal)
    {
        const bool demand = cell == Cell::DemandLength || cell == Cell::Material;
        QStringList fields = demand ? QStringList{"500", "300", "1", "Oak"} : QStringList{"2000", "1000", "1", "Oak", "5"};
        fields[cell == Cell::StockPrice ? 4 : cell == Cell::Material ? 3 : 0] = text;
        QStringList quoted;
        for (const QString& f : fields)
            quoted << QLatin1Char('"') + f + QLatin1Char('"');
        const std::string file = folder + "table.csv";
        EXPECT_TRUE(platform::writeFileAtomic(file, (quoted.join(QLatin1Char(list)) + "\r\n").toStdString()));

        // Nothing of an earlier way in is left to be read as this one's.
        gridOf(cell).clearCell(colOf(cell), gridOf(cell).firstDataRow());
        f2D->DemandChanged = f2D->StockChanged = false;
        bool refused = false;
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(file));
        script.expectModal(
            [&](gui::Form& form) {
                auto& dialog = static_cast<TfImportData&>(form);
                EXPECT_EQ(dialog.pgData->cellText(demand ? 4 : 5, 0),
                          demand ? QStringLiteral("Material") : QStringLiteral("Price"));
                gui::ScriptedResponder inner(failOnSurprise);
                expectRefusal(inner, refusal);
                dialog.bbOk->click();
                refused = refusal && inner.pending() == 0;
                if (refused)
                    dialog.bbCancel->click();
                return gui::ModalResult::None;
            },
            QStringLiteral("fImportData"));
        // A stock read through the mapping asks whether its file is to be
        // kept updated; not here.
        if (!demand && !refusal)
            script.expectQuestion(gui::Answer::No, QStringLiteral("column mapping"));
        (demand ? f2D->miLoadDemand : f2D->miLoadRepository)->trigger();
        script.verifyDone();
        if (refused)
            return std::nullopt;
        gui::DataGrid& grid = gridOf(cell);
        return grid.cellText(colOf(cell), grid.firstDataRow());
    }

    // An extra-components file whose one line holds the text as its price,
    // opened with the library editor's Open.
    Answer fromComponentsFile(const QString& text, const std::optional<QString>& refusal)
    {
        platform::makeFolders(folder + "backup/extracomponents");
        const std::string file = folder + "extra.csv";
        const QString line = QStringList{"Hinge", "pcs", QLatin1Char('"') + text + QLatin1Char('"'), "1", "H1"}.join(
                                 QLatin1Char(list)) +
                             QStringLiteral("\r\n");
        EXPECT_TRUE(platform::writeFileAtomic(file, line.toLatin1().toStdString()));
        TfExtraComponents editor;
        editor.LibraryFolder = QString::fromStdString(folder);
        editor.FormShow();
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(file));
        expectRefusal(script, refusal);
        editor.tbLoad->trigger();
        return answer(script, refusal, *editor.pgExtraComponents, 2, editor.pgExtraComponents->fixedRows());
    }

    std::optional<platform::test::ScopedDesktop> desktop;
    char d = '.';
    char list = ',';
    std::string folder;
};

INSTANTIATE_TEST_SUITE_P(Desktops, CellPaths, ::testing::Values(Desktop{"german", true}, Desktop{"english", false}),
                         [](const ::testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

TEST_P(CellPaths, EveryWayInGivesTheSameAnswer)
{
    const QString notANumber = QStringLiteral("is not a number");
    struct Case {
        const char* what;
        Cell cell;
        const char16_t* text;
        const char16_t* shown; // null: refused with `refusal`
        QString refusal;
        bool typeable = true;  // a control character cannot be typed: the editor drops it
        // A price, also read from an extra-components file, whose refusal
        // names its line and field in words of its own where it is no number.
        std::optional<QString> fileRefusal = {};
    };
    const Case cases[] = {
        {"a no-break space before a size", Cell::DemandLength, u"\u00A0600", u"600", {}},
        {"an ideographic space after a size", Cell::StockLength, u"600\u3000", u"600", {}},
        {"a demand size rounds up", Cell::DemandLength, u"2440 1/3", u"2440 3/8", {}},
        {"a stock size rounds down", Cell::StockLength, u"2440 1/3", u"2440 5/16", {}},
        {"a size just below zero", Cell::DemandLength, u"-1/2000000", nullptr, kNotBelowZero},
        {"a stock size just below zero", Cell::StockLength, u"-1/2000000", nullptr, kNotBelowZero},
        {"a decimal size", Cell::StockLength, u"12#5", u"12#5", {}},
        {"a size grouped in thousands", Cell::DemandLength, u"1%200", nullptr, kNotAReal},
        {"a price between blanks", Cell::StockPrice, u"\u00A012#5 ", u"12#5", {}, true, QString()},
        {"a price below zero", Cell::StockPrice, u"-1", nullptr, kNotBelowZero, true, kNotBelowZero},
        {"a price grouped in thousands", Cell::StockPrice, u"1%200", nullptr, kInvalid, true, notANumber},
        {"a name after an ideographic space", Cell::Material, u"\u3000Oak", u"Oak", {}},
        {"a control character at a name's end", Cell::Material, u"Oak\u000B", nullptr, kControl, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = with(c.text);
        const std::optional<QString> refusal = c.shown ? std::nullopt : std::optional<QString>(c.refusal);
        const Answer expected = c.shown ? Answer(with(c.shown)) : std::nullopt;
        if (c.typeable) {
            EXPECT_EQ(typed(c.cell, text, refusal), expected) << "typed";
        }
        EXPECT_EQ(pasted(c.cell, text, refusal), expected) << "pasted";
        EXPECT_EQ(imported(c.cell, text, refusal), expected) << "imported";
        if (c.fileRefusal) {
            EXPECT_EQ(fromComponentsFile(text, c.shown ? std::nullopt : c.fileRefusal), expected)
                << "extra-components file";
        }
    }
}

} // namespace
