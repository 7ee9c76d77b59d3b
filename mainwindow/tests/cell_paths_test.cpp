// One cell text, five ways in: typed with real keys, pasted with Ctrl+V,
// imported through the column-mapping dialog from a CSV file, (for a price)
// opened from an extra-components file, and (for a text) opened from a
// demand XML file. Each kind of cell has one check, so each way gives the
// same answer: the same kept text (a Rotation box as 1 ticked, 0 not), or a
// refusal in the same words (an XML file's text is left out, and said).
// Under a German and an English desktop. A row of the table is one text for
// one cell; a new cell needs its column, its field in the CSV line and its
// way of being read.

#include "dialogs/extra_components.h"
#include "dialogs/predefined_products.h"
#include "model/cell_checks.h"
#include "model/fractional_text.h"
#include "output/import_data.h"
#include "output/import_fields.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/spreadsheet.h"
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

// Types the text into the grid's focused cell key by key, as a person does:
// the first key opens the cell's editor, which takes the others; Return
// ends the edit.
void typeIntoFocusedCell(gui::DataGrid& grid, const QString& text)
{
    QWidget* target = &grid;
    for (const QChar c : text) {
        const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
        target = QApplication::focusWidget();
    }
    EXPECT_TRUE(grid.isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

using mwtest::failOnSurprise;
using mwtest::StartedProgramTest;

enum class Cell { DemandLength, DemandQuantity, StockLength, StockPrice, Material, Rotation, Customer };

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
const QString kNoFile = QStringLiteral("which no file can keep");
// The words of a text an XML file held that no cell keeps.
const QString kLeftOut = QStringLiteral("no cell can keep, and were left out");

class CellPaths : public StartedProgramTest, public ::testing::WithParamInterface<Desktop> {
protected:
    // What the cell shows after the text came in, or nullopt when it was
    // refused.
    using Answer = std::optional<QString>;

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
        // file's fifth column is the stock's price, and the demand's fifth
        // its Rotation (its Grain in grain mode), the sixth its Customer.
        const int32_t demandOrder[] = {0, 1, 2, 3, 4, 5, 18};
        const int32_t stockOrder[] = {0, 1, 2, 3, 4, 12};
        project.set_import_parts_order(demandOrder, 7);
        project.set_import_stock_order(stockOrder, 6);
        ResetGridToOneRow(parts());
        ResetStockGridToOneRow(stock(), project);
        // The Customer column is shown, as a person shows it to type there.
        if (!f2D->cbCustomerName->isChecked())
            QTest::mouseClick(f2D->cbCustomerName, Qt::LeftButton, {}, f2D->cbCustomerName->rect().center());
        f2D->DemandChanged = f2D->StockChanged = false;
    }

    // The stored mapping names the flag field of the mode the import is
    // made in, as an import in this mode leaves it (an order of the other
    // mode is read as this one's and said after the import; not the point
    // of these tests).
    void storeTheModesFlagField()
    {
        const int32_t flag = importCodeForMode(ImportKind::Demand, 5, f2D->cbDemandGrainDirection->isChecked());
        const int32_t demandOrder[] = {0, 1, 2, 3, 4, flag, 18};
        project.set_import_parts_order(demandOrder, 7);
    }

    // The demand's fifth column is Rotation while the Grain box is off.
    void showRotation(bool on)
    {
        gui::CheckBox* grain = f2D->cbDemandGrainDirection;
        if (grain->isChecked() == on)
            QTest::mouseClick(grain, Qt::LeftButton, {}, grain->rect().center());
        ASSERT_EQ(parts().isColVisible(project.parts_rotation_col), on);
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

    gui::DataGrid& gridOf(Cell cell) { return isDemand(cell) ? parts() : stock(); }
    static bool isDemand(Cell cell) { return cell != Cell::StockLength && cell != Cell::StockPrice; }
    static int colOf(Cell cell)
    {
        switch (cell) {
        case Cell::DemandLength: return project.parts_length_col;
        case Cell::DemandQuantity: return project.parts_quantity_col;
        case Cell::StockLength: return project.stock_length_col;
        case Cell::StockPrice: return project.stock_price_col;
        case Cell::Material: return project.parts_material_col;
        case Cell::Rotation: return project.parts_rotation_col;
        case Cell::Customer: return project.parts_customer_col;
        }
        return 0;
    }

    // What the cell holds: its text, or its box as 1 or 0.
    QString shown(Cell cell)
    {
        const gui::DataGrid& grid = gridOf(cell);
        const int col = colOf(cell), row = grid.firstDataRow();
        if (cell == Cell::Rotation)
            return grid.isChecked(col, row) ? QStringLiteral("1") : QStringLiteral("0");
        return grid.cellText(col, row);
    }

    // The cell before the text comes in: empty, a box the other way round
    // from what the text is to leave, so that each way in shows its answer.
    void clear(Cell cell, const Answer& expected)
    {
        gui::DataGrid& grid = gridOf(cell);
        const int col = colOf(cell), row = grid.firstDataRow();
        if (cell == Cell::Rotation)
            grid.setChecked(col, row, expected != QStringLiteral("1"));
        else
            grid.clearCell(col, row);
    }

    // `refusal` is the words the refusal must hold, or nullopt when the
    // text is to be taken: any message then fails the test, as does a
    // refusal that never came.
    static Answer answer(const gui::ScriptedResponder& script, const std::optional<QString>& refusal,
                         const gui::DataGrid& grid, int col, int row)
    {
        if (refusal && script.pending() == 0)
            return std::nullopt;
        return grid.cellText(col, row);
    }

    Answer answer(const gui::ScriptedResponder& script, const std::optional<QString>& refusal, Cell cell)
    {
        if (refusal && script.pending() == 0)
            return std::nullopt;
        return shown(cell);
    }

    static void expectRefusal(gui::ScriptedResponder& script, const std::optional<QString>& refusal)
    {
        if (refusal)
            script.expectMessage(*refusal);
    }

    // A person types the text into the cell and presses Return; a refused
    // text is then let go with Escape.
    Answer typed(Cell cell, const QString& text, const std::optional<QString>& refusal, const Answer& expected)
    {
        gui::DataGrid& grid = gridOf(cell);
        const int col = colOf(cell), row = grid.firstDataRow();
        clear(cell, expected);
        f2D->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f2D));
        EXPECT_TRUE(grid.setFocusCell(col, row));
        grid.setFocus();
        gui::ScriptedResponder script(failOnSurprise);
        expectRefusal(script, refusal);
        typeIntoFocusedCell(grid, text);
        const Answer result = answer(script, refusal, cell);
        if (grid.isEditing())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return result;
    }

    Answer pasted(Cell cell, const QString& text, const std::optional<QString>& refusal, const Answer& expected)
    {
        gui::DataGrid& grid = gridOf(cell);
        const int col = colOf(cell), row = grid.firstDataRow();
        clear(cell, expected);
        // A box's text comes in a row of a demand, the sizes and the
        // material before it: a line of blanks alone is no data to paste.
        const bool inRow = cell == Cell::Rotation;
        QGuiApplication::clipboard()->setText(inRow ? QStringLiteral("500\t300\t1\tOak\t") + text : text);
        EXPECT_TRUE(grid.setFocusCell(inRow ? colOf(Cell::DemandLength) : col, row));
        grid.setFocus();
        gui::ScriptedResponder script(failOnSurprise);
        expectRefusal(script, refusal);
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        return answer(script, refusal, cell);
    }

    // A one-line CSV file opened with Open, the mapping confirmed with OK;
    // a refused table is let go with Cancel.
    Answer imported(Cell cell, const QString& text, const std::optional<QString>& refusal, const Answer& expected)
    {
        const bool demand = isDemand(cell);
        QStringList fields = demand ? QStringList{"500", "300", "1", "Oak", "1", "ACME"}
                                    : QStringList{"2000", "1000", "1", "Oak", "5"};
        fields[fieldOf(cell)] = text;
        QStringList quoted;
        for (const QString& f : fields)
            quoted << QLatin1Char('"') + f + QLatin1Char('"');
        const std::string file = folder + "table.csv";
        EXPECT_TRUE(platform::writeFileAtomic(file, (quoted.join(QLatin1Char(list)) + "\r\n").toStdString()));

        // Nothing of an earlier way in is left to be read as this one's.
        clear(cell, expected);
        storeTheModesFlagField();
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
        return shown(cell);
    }

    // The field of the CSV line the cell's text goes into.
    static int fieldOf(Cell cell)
    {
        switch (cell) {
        case Cell::DemandLength:
        case Cell::StockLength: return 0;
        case Cell::DemandQuantity: return 2;
        case Cell::Material: return 3;
        case Cell::Rotation:
        case Cell::StockPrice: return 4;
        case Cell::Customer: return 5;
        }
        return 0;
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
        // UTF-8, as the library's own files are: a file that is not is told
        // so, which is no answer of the cell's.
        EXPECT_TRUE(platform::writeFileAtomic(file, line.toStdString()));
        TfExtraComponents editor;
        editor.LibraryFolder = QString::fromStdString(folder);
        editor.FormShow();
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(file));
        expectRefusal(script, refusal);
        editor.tbLoad->trigger();
        return answer(script, refusal, *editor.pgExtraComponents, 2, editor.pgExtraComponents->fixedRows());
    }

    // A demand XML file, as another program or a hand edit leaves it, whose
    // one row holds the text in the cell's field (a control character as a
    // character reference, which the XML library reads in), opened with Open.
    Answer fromXml(Cell cell, const QString& text, const std::optional<QString>& refusal, const Answer& expected)
    {
        QString escaped;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u == 0xFFFE || u == 0xFFFF)
                escaped += QStringLiteral("&#x%1;").arg(static_cast<uint>(u), 0, 16);
            else if (c == QLatin1Char('&'))
                escaped += QStringLiteral("&amp;");
            else if (c == QLatin1Char('<'))
                escaped += QStringLiteral("&lt;");
            else
                escaped += c;
        }
        const QString material = cell == Cell::Material ? escaped : QStringLiteral("Oak");
        const QString customer = cell == Cell::Customer ? escaped : QStringLiteral("ACME");
        const std::string file = folder + "demand.xml";
        EXPECT_TRUE(platform::writeFileAtomic(
            file, (QStringLiteral("<?xml version=\"1.0\"?>\n<data><parts><row><length>500</length><width>300</width>"
                                  "<quantity>1</quantity><material>%1</material><customer>%2</customer></row>"
                                  "</parts></data>\n")
                       .arg(material, customer))
                      .toStdString()));
        clear(cell, expected);
        f2D->DemandChanged = false;
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(file));
        // A control character at an edge goes as a cell trims it, and the
        // read names the text that held it, as it names one inside.
        const std::u16string blanksOff(trimCellBlanks(text.toStdU16String()));
        const bool controlAtEdge =
            !blanksOff.empty() && (isCellControl(blanksOff.front()) || isCellControl(blanksOff.back()));
        if (refusal)
            script.expectMessage(kLeftOut);
        else if (controlAtEdge)
            script.expectMessage(QStringLiteral("as it was read, and what changed:\nparts/row/") +
                                 (cell == Cell::Material ? QStringLiteral("material: ") : QStringLiteral("customer: ")) +
                                 gui::showControlCharacters(text) + QStringLiteral(" \u2192 "));
        f2D->miLoadDemand->trigger();
        script.verifyDone();
        const QString held = shown(cell);
        if (refusal) {
            EXPECT_EQ(held, QString()) << "a refused text is left out";
            return std::nullopt;
        }
        return held;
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
        // Sizes, counts and prices read a number one way: a sign before it
        // is dropped, an exponent is refused by each, and a point is the
        // decimal mark on a desktop with the decimal comma too (where it
        // groups no thousands).
        {"a size with an exponent", Cell::DemandLength, u"5e2", nullptr, kNotAReal},
        {"a stock size with a large exponent", Cell::StockLength, u"1e12", nullptr, kNotAReal},
        {"a size with a point", Cell::DemandLength, u"12.5", u"12#5", {}},
        {"a size with a plus", Cell::StockLength, u"+5", u"5", {}},
        {"a quantity with an exponent", Cell::DemandQuantity, u"5e2", nullptr, kInvalid},
        {"a quantity with a large exponent", Cell::DemandQuantity, u"1e12", nullptr, kInvalid},
        {"a quantity with a point", Cell::DemandQuantity, u"12.5", nullptr, kInvalid},
        {"a quantity with a plus", Cell::DemandQuantity, u"+5", u"5", {}},
        {"a price with an exponent", Cell::StockPrice, u"5e2", nullptr, kInvalid, true, notANumber},
        {"a price with a large exponent", Cell::StockPrice, u"1e12", nullptr, kInvalid, true, notANumber},
        {"a price with a point", Cell::StockPrice, u"12.5", u"12#5", {}, true, QString()},
        {"a price with a plus", Cell::StockPrice, u"+5", u"5", {}, true, QString()},
        {"a name after an ideographic space", Cell::Material, u"\u3000Oak", u"Oak", {}},
        // A control character at a text's edge goes as a blank does (a
        // workbook cell's line break); one inside refuses the text.
        {"a control character at a name's end", Cell::Material, u"Oak\u000B", u"Oak", {}, false},
        {"a vertical tab before a size", Cell::DemandLength, u"\u000B600", u"600", {}, false},
        {"a control character inside a name", Cell::Material, u"O\u0001ak", nullptr, kControl, false},
        // A customer is a text like any other.
        {"a customer between blanks", Cell::Customer, u"\u00A0ACME ", u"ACME", {}},
        {"a control character inside a customer", Cell::Customer, u"AC\u0001ME", nullptr, kControl, false},
        {"a control character at a customer's end", Cell::Customer, u"ACME\u0001", u"ACME", {}, false},
        // A Rotation box, which is clicked rather than typed: a blank ticks
        // it, on paste as on import; 0 unticks it; -1 leaves it to the
        // program, which turns the piece.
        {"a blank Rotation", Cell::Rotation, u"", u"1", {}, false},
        {"a Rotation of 0", Cell::Rotation, u" 0 ", u"0", {}, false},
        {"a Rotation not set", Cell::Rotation, u"-1", u"1", {}, false},
        // What no file can hold is refused as a control character is (and
        // cannot be typed either).
        {"a character no file can hold inside a name", Cell::Material, u"a\uFFFFb", nullptr, kNoFile, false},
        {"a character no file can hold at a customer's end", Cell::Customer, u"ACME\uFFFE", nullptr, kNoFile, false},
        // A price typed with 16 digits keeps every one of them.
        {"a price of 16 digits", Cell::StockPrice, u"1234567890#123456", u"1234567890#123456", {}, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showRotation(c.cell == Cell::Rotation);
        const QString text = with(c.text);
        const std::optional<QString> refusal = c.shown ? std::nullopt : std::optional<QString>(c.refusal);
        const Answer expected = c.shown ? Answer(with(c.shown)) : std::nullopt;
        if (c.typeable) {
            EXPECT_EQ(typed(c.cell, text, refusal, expected), expected) << "typed";
        }
        EXPECT_EQ(pasted(c.cell, text, refusal, expected), expected) << "pasted";
        EXPECT_EQ(imported(c.cell, text, refusal, expected), expected) << "imported";
        if (c.fileRefusal) {
            EXPECT_EQ(fromComponentsFile(text, c.shown ? std::nullopt : c.fileRefusal), expected)
                << "extra-components file";
        }
        if (c.cell == Cell::Material || c.cell == Cell::Customer) {
            EXPECT_EQ(fromXml(c.cell, text, refusal, expected), expected) << "demand XML file";
        }
    }
}

// A demand saved as a workbook or a CSV file in grain mode holds the grains
// in its fifth column, and in rotation mode the rotations; its titles say
// which. Opened in the other mode, and on the other desktop, each column is
// read as what it holds, the load says the file holds none of what the box
// shows, whose pieces take its default (free to turn; no grain direction),
// and once the mode is back every cell the file holds is as it was.
TEST_P(CellPaths, AGrainFileOpensInRotationModeAndTheReverse)
{
    const bool german = GetParam().german;
    const int grainCol = project.parts_grain_col;
    const int rotationCol = project.parts_rotation_col;
    // Grains 0 and 2; rotations 0 (may not turn) and 1.
    parts_array_2d demand;
    demand.resize(2);
    demand.items[0].length = ParseFraction(u"450.5");
    demand.items[0].width = 300;
    demand.items[0].quantity = 1;
    demand.items[0].material = my_w_string(u"Oak");
    demand.items[0].grain = 0;
    demand.items[0].allow_rotation = 0;
    demand.items[1].length = 600;
    demand.items[1].width = 400;
    demand.items[1].quantity = 2;
    demand.items[1].material = my_w_string(u"Pine");
    demand.items[1].grain = 2;
    demand.items[1].allow_rotation = 1;
    auto grains = [&] {
        return std::vector<qint64>{parts().cellData(grainCol, parts().firstDataRow()),
                                   parts().cellData(grainCol, parts().firstDataRow() + 1)};
    };
    auto rotations = [&] {
        return std::vector<bool>{parts().isChecked(rotationCol, parts().firstDataRow()),
                                 parts().isChecked(rotationCol, parts().firstDataRow() + 1)};
    };
    for (const char* format : {"csv", "xlsx"}) {
        for (const bool savedInGrainMode : {true, false}) {
            SCOPED_TRACE(std::string(format) + (savedInGrainMode ? ", saved in grain mode" : ", saved in rotation mode"));
            showRotation(!savedInGrainMode);
            f2D->PartsToMainDemandGrid(&demand);
            ASSERT_EQ(parts().dataRowCount(), 2);
            const std::vector<qint64> grainsBefore = grains();
            const std::vector<bool> rotationsBefore = rotations();
            const QString file =
                QString::fromStdString(folder + (savedInGrainMode ? "grains." : "rotations.") + format);
            {
                // Each mode's table leaves a flag of one row out, and says
                // so: saved all the same.
                gui::ScriptedResponder script(failOnSurprise);
                script.expectSaveFile(file);
                script.expectQuestion(gui::Answer::No, QStringLiteral("keeps both"));
                mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
                script.verifyDone();
            }
            // The other mode, on the other desktop.
            showRotation(savedInGrainMode);
            ResetGridToOneRow(parts());
            f2D->DemandChanged = false;
            platform::test::ScopedDesktop reader(!german);
            QString fifthHeader;
            {
                gui::ScriptedResponder script(failOnSurprise);
                script.expectOpenFile(file);
                script.expectModal(
                    [&](gui::Form& form) {
                        auto& dialog = static_cast<TfImportData&>(form);
                        fifthHeader = dialog.pgData->cellText(5, 0);
                        // The title row is no record of the file.
                        EXPECT_FALSE(dialog.pgData->isChecked(0, 1));
                        QTest::mouseClick(dialog.bbOk, Qt::LeftButton);
                        return gui::ModalResult::None;
                    },
                    QStringLiteral("fImportData"));
                script.expectMessage(savedInGrainMode ? QStringLiteral("may be turned")
                                                      : QStringLiteral("no grain directions"));
                mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
                script.verifyDone();
            }
            EXPECT_EQ(fifthHeader, savedInGrainMode ? QStringLiteral("Grain") : QStringLiteral("Rotation"));
            ASSERT_EQ(parts().dataRowCount(), 2);
            EXPECT_EQ(parts().cellText(project.parts_length_col, parts().firstDataRow()),
                      QString::fromStdU16String(FormatFraction(ParseFraction(u"450.5"))));
            if (savedInGrainMode) {
                // A file of grains says nothing of turning: each piece may.
                EXPECT_EQ(rotations(), (std::vector<bool>{true, true}));
            } else {
                // Read with grains, the rotations are no grains.
                EXPECT_EQ(grains(), (std::vector<qint64>{0, 0}));
            }
            // Back in the mode it was saved in, the cells are as they were.
            showRotation(!savedInGrainMode);
            if (savedInGrainMode)
                EXPECT_EQ(grains(), grainsBefore);
            else
                EXPECT_EQ(rotations(), rotationsBefore);
            EXPECT_EQ(parts().cellText(project.parts_material_col, parts().firstDataRow() + 1), QStringLiteral("Pine"));
        }
    }
    f2D->DemandChanged = false;
}

// An imported row with a quantity of 0 is no piece to plan, and the grid's
// tidy-up leaves it out as it always did; but it is said, with what the row
// held, in one message, and the other rows come in as they were.
TEST_P(CellPaths, AnImportedRowOfQuantityZeroIsNamedWhenItIsLeftOut)
{
    const std::string file = folder + "zero.csv";
    const QString sep = QString(QLatin1Char(list));
    const QStringList lines{
        QStringList{"500", "300", "1", "Oak", "1", "ACME"}.join(sep),
        QStringList{"600", "400", "0", "Pine", "1", "Smith"}.join(sep),
        QStringList{"700", "200", "3", "Birch", "1", ""}.join(sep),
        QStringList{"800", "100", "0", "Ash", "0", "Jones"}.join(sep),
    };
    ASSERT_TRUE(platform::writeFileAtomic(file, (lines.join(QStringLiteral("\r\n")) + "\r\n").toStdString()));
    f2D->DemandChanged = false;
    storeTheModesFlagField();
    QString told;
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(file));
        script.expectModal(
            [](gui::Form& form) {
                QTest::mouseClick(static_cast<TfImportData&>(form).bbOk, Qt::LeftButton);
                return gui::ModalResult::None;
            },
            QStringLiteral("fImportData"));
        script.expectMessage(QStringLiteral("were left out"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
        script.verifyDone();
        for (const gui::Request& r : script.asked())
            if (r.kind == gui::RequestKind::Message)
                told = r.text;
    }
    // One message names both rows by the file's numbers, with what they held.
    EXPECT_TRUE(told.contains(QString::fromStdString(file))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("2: 600 | 400 | 0 | Pine | Smith"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("4: 800 | 100 | 0 | Ash | Jones"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("Oak"))) << told.toStdString();
    ASSERT_EQ(parts().dataRowCount(), 2);
    EXPECT_EQ(parts().cellText(project.parts_material_col, parts().firstDataRow()), QStringLiteral("Oak"));
    EXPECT_EQ(parts().cellText(project.parts_material_col, parts().firstDataRow() + 1), QStringLiteral("Birch"));
    f2D->DemandChanged = false;
}

} // namespace

// --- the products dialog and the extra-components files ---------------------
//
// The products dialog's grids take a piece's or a component's quantity and a
// material as the demand grid takes them; the library's workbook and text
// file take each cell as the library's grid does, in Russian as in English;
// and a library saved and opened again through either file shows the same
// cells, under either desktop.

namespace {

class ProductAndComponentPaths : public CellPaths {
protected:
    static bool showActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Types into a cell of a grid of the window and presses Return; a
    // refused text is let go with Escape.
    static Answer typedInto(QWidget& window, gui::DataGrid& grid, int col, int row, const QString& text,
                            const std::optional<QString>& refusal)
    {
        EXPECT_TRUE(showActive(window));
        grid.clearCell(col, row);
        EXPECT_TRUE(grid.setFocusCell(col, row));
        grid.setFocus();
        gui::ScriptedResponder script(failOnSurprise);
        expectRefusal(script, refusal);
        typeIntoFocusedCell(grid, text);
        const Answer shown = answer(script, refusal, grid, col, row);
        if (grid.isEditing())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return shown;
    }

    static Answer pastedInto(QWidget& window, gui::DataGrid& grid, int col, int row, const QString& text,
                             const std::optional<QString>& refusal)
    {
        EXPECT_TRUE(showActive(window));
        grid.clearCell(col, row);
        QGuiApplication::clipboard()->setText(text);
        EXPECT_TRUE(grid.setFocusCell(col, row));
        grid.setFocus();
        gui::ScriptedResponder script(failOnSurprise);
        expectRefusal(script, refusal);
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        return answer(script, refusal, grid, col, row);
    }

    // The library editor made at start-up, shown with an empty grid.
    TfExtraComponents& library()
    {
        TfExtraComponents& editor = *fExtraComponents;
        platform::makeFolders(folder + "backup/extracomponents");
        editor.LibraryFolder = QString::fromStdString(folder);
        editor.pgExtraComponents->setRowCount(editor.pgExtraComponents->fixedRows());
        EXPECT_TRUE(showActive(editor));
        return editor;
    }

    // Opens the file with the library editor's Open; the grid's first row
    // after it, or nullopt when the file was refused (with `refusal`).
    std::optional<QStringList> opened(const std::string& file, const std::optional<QString>& refusal)
    {
        TfExtraComponents& editor = library();
        gui::DataGrid& grid = *editor.pgExtraComponents;
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(file));
        expectRefusal(script, refusal);
        mwtest::clickToolCommand(editor.tbLoad);
        const bool refused = refusal && script.pending() == 0;
        script.verifyDone();
        if (refused || grid.dataRowCount() == 0)
            return std::nullopt;
        QStringList row;
        for (int col = 0; col < 5; ++col)
            row << grid.cellText(col, grid.fixedRows());
        return row;
    }

    // The library's row Шуруп | шт | 1#5 | 2 | Ш-1 with one of its cells
    // replaced by the text.
    QStringList russianRow(int col, const QString& text) const
    {
        QStringList row{QStringLiteral("\u0428\u0443\u0440\u0443\u043f"), QStringLiteral("\u0448\u0442"), with(u"1#5"),
                        QStringLiteral("2"), QStringLiteral("\u0428-1")};
        row[col] = text;
        return row;
    }

    // The row as a line of a text file written by hand (UTF-8, the fields
    // quoted, the desktop's list separator)...
    std::string russianCsv(int col, const QString& text) const
    {
        QStringList quoted;
        for (const QString& f : russianRow(col, text))
            quoted << QLatin1Char('"') + f + QLatin1Char('"');
        const std::string file = folder + "russian.csv";
        EXPECT_TRUE(platform::writeFileAtomic(file, (quoted.join(QLatin1Char(list)) + "\r\n").toStdString()));
        return file;
    }

    // ...and as the first row of a workbook, every cell a text.
    std::string russianWorkbook(int col, const QString& text) const
    {
        platform::SpreadsheetTable sheet;
        const QStringList row = russianRow(col, text);
        for (int c = 0; c < 5; ++c)
            sheet.setText(0, c, row[c].toStdU16String());
        const std::string file = folder + "russian.xlsx";
        EXPECT_TRUE(platform::writeXlsx(file, sheet));
        return file;
    }
};

INSTANTIATE_TEST_SUITE_P(Desktops, ProductAndComponentPaths,
                         ::testing::Values(Desktop{"german", true}, Desktop{"english", false}),
                         [](const ::testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

TEST_P(ProductAndComponentPaths, TheProductsGridsTakeWhatTheDemandGridTakes)
{
    const QString kAboveZero = QStringLiteral("Value must be greater than zero");
    const QString kNumericFormat = QStringLiteral("Invalid numeric format");
    struct Case {
        const char* what;
        bool material; // else a quantity
        const char16_t* text;
        const char16_t* shown; // null: refused
        QString refusal;       // by the demand grid and the products' piece grid
        QString componentRefusal = {}; // by the products' component grid, in its own words
    };
    const Case cases[] = {
        {"a quantity before a no-break space", false, u"5\u00A0", u"5", {}},
        {"a quantity after an ideographic space", false, u"\u30007", u"7", {}},
        {"no quantity", false, u"0", nullptr, kAboveZero, kAboveZero},
        {"a decimal quantity", false, u"2#5", nullptr, kInvalid, kNumericFormat},
        {"a quantity with a plus", false, u"+5", u"5", {}},
        {"a quantity with an exponent", false, u"5e2", nullptr, kInvalid, kNumericFormat},
        {"a material before a no-break space", true, u"Oak\u00A0", u"Oak", {}},
    };
    const int demandRow = parts().firstDataRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QString> refusal = c.shown ? std::nullopt : std::optional<QString>(c.refusal);
        const Answer expected = c.shown ? Answer(with(c.shown)) : std::nullopt;
        const int demandCol = c.material ? project.parts_material_col : project.parts_quantity_col;
        EXPECT_EQ(typedInto(*f2D, parts(), demandCol, demandRow, with(c.text), refusal), expected) << "demand, typed";
    }

    TfPredefinedProducts& products = *fPredefinedProducts;
    gui::DataGrid& pieces = *products.sgProductDefinition;
    gui::DataGrid& components = *products.sgExtra;
    ASSERT_TRUE(showActive(products));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectInput(QStringLiteral("Desk"));
        mwtest::clickToolCommand(products.btnAddProduct);
        script.verifyDone();
    }
    ASSERT_EQ(pieces.dataRowCount(), 1);
    // Leaving a lower grid drops its rows that hold nothing, or a component
    // without a name: each case gets a row. The library offers the name.
    auto pieceRow = [&] {
        if (pieces.dataRowCount() == 0)
            mwtest::clickToolCommand(products.btnAddPiece);
        return pieces.firstDataRow();
    };
    products.cbComponenteExtra->addItem(QStringLiteral("Hinge"));
    auto namedComponent = [&] {
        if (components.dataRowCount() == 0) {
            mwtest::clickToolCommand(products.btnAddExtra);
            EXPECT_EQ(pastedInto(products, components, TfPredefinedProducts::kComponentNameCol,
                                 components.firstDataRow(), QStringLiteral("Hinge"), std::nullopt),
                      QStringLiteral("Hinge"));
        }
        return components.firstDataRow();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = with(c.text);
        const std::optional<QString> refusal = c.shown ? std::nullopt : std::optional<QString>(c.refusal);
        const Answer expected = c.shown ? Answer(with(c.shown)) : std::nullopt;
        const int demandCol = c.material ? project.parts_material_col : project.parts_quantity_col;
        EXPECT_EQ(typedInto(products, pieces, demandCol, pieceRow(), text, refusal), expected) << "piece, typed";
        EXPECT_EQ(pastedInto(products, pieces, demandCol, pieceRow(), text, refusal), expected) << "piece, pasted";
        if (c.material)
            continue;
        const std::optional<QString> componentRefusal =
            c.shown ? std::nullopt : std::optional<QString>(c.componentRefusal);
        const int quantityCol = TfPredefinedProducts::kComponentQuantityCol;
        EXPECT_EQ(typedInto(products, components, quantityCol, namedComponent(), text, componentRefusal), expected)
            << "component, typed";
        EXPECT_EQ(pastedInto(products, components, quantityCol, namedComponent(), text, componentRefusal), expected)
            << "component, pasted";
    }
    // The product goes with Cancel, the catalogue untouched.
    products.hide();
}

TEST_P(ProductAndComponentPaths, TheComponentFilesTakeWhatTheLibraryGridTakes)
{
    const QString kControlCharacter = QStringLiteral("control character");
    const QString kNotANumber = QStringLiteral("is not a number");
    const QString kPriceWords = QStringLiteral("The price must be a real number!");
    struct Case {
        const char* what;
        int col;
        const char16_t* text;
        const char16_t* shown; // null: refused
        std::optional<QString> typedRefusal; // nullopt: not typeable
        QString csvRefusal = {};
        QString workbookRefusal = {};
        // A field or a workbook's cell holding a line break comes in with a
        // space in its place, and is told (see below).
        bool lineBreakAsSpace = false;
    };
    const Case cases[] = {
        {"a Russian name between no-break spaces", 0, u"\u00A0\u0428\u0443\u0440\u0443\u043f\u00A0",
         u"\u0428\u0443\u0440\u0443\u043f", std::nullopt},
        {"a price between blanks", 2, u"\u00A012#5 ", u"12#5", QString()},
        {"the smallest price", 2, u"0#0000001", u"0#0000001", QString()},
        {"a price below zero", 2, u"-5", nullptr, kNotBelowZero, kNotBelowZero, kNotBelowZero},
        {"a price with an exponent", 2, u"5e2", nullptr, kPriceWords, kNotANumber, kInvalid},
        {"a price with a point", 2, u"12.5", u"12#5", QString()},
        {"a quantity with a plus", 3, u"+5", u"5", QString()},
        {"a quantity below zero", 3, u"-3", u"-3", QString()},
        {"a control character in a name", 0, u"\u0428\u0443\u0001\u0440\u0443\u043f", nullptr, std::nullopt,
         kControlCharacter, kControlCharacter},
        {"a line break in a label", 4, u"\u0428-1\n\u0428-2", nullptr, std::nullopt, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = with(c.text);
        const auto expect = [&](const QString& refusal) -> std::optional<QString> {
            return c.shown ? std::nullopt : std::optional<QString>(refusal);
        };
        std::optional<QStringList> row;
        if (c.shown)
            row = russianRow(c.col, with(c.shown));
        if (c.lineBreakAsSpace) {
            for (const std::string& file : {russianCsv(c.col, text), russianWorkbook(c.col, text)}) {
                SCOPED_TRACE(file);
                TfExtraComponents& editor = library();
                gui::DataGrid& grid = *editor.pgExtraComponents;
                gui::ScriptedResponder script(failOnSurprise);
                script.expectOpenFile(QString::fromStdString(file));
                script.expectMessage(QStringLiteral("were changed as they were read"));
                mwtest::clickToolCommand(editor.tbLoad);
                script.verifyDone();
                EXPECT_EQ(grid.cellText(c.col, grid.fixedRows()),
                          QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            }
        } else {
            EXPECT_EQ(opened(russianCsv(c.col, text), expect(c.csvRefusal)), row) << "text file";
            EXPECT_EQ(opened(russianWorkbook(c.col, text), expect(c.workbookRefusal)), row) << "workbook";
        }
        if (c.typedRefusal) {
            TfExtraComponents& editor = library();
            editor.pgExtraComponents->appendRow();
            const Answer typed = typedInto(editor, *editor.pgExtraComponents, c.col,
                                           editor.pgExtraComponents->fixedRows(), text, expect(*c.typedRefusal));
            EXPECT_EQ(typed, c.shown ? Answer(with(c.shown)) : std::nullopt) << "typed";
        }
    }
    fExtraComponents->hide();
}

// Saved through the library editor and opened again, in either file, on the
// desktop that saved it and on the other, a Russian library shows the same
// cells.
TEST_P(ProductAndComponentPaths, ARoundTripThroughTheComponentFilesChangesNoCell)
{
    const QStringList first = russianRow(2, with(u"0#0000001"));
    const QStringList second{QStringLiteral("\u0420\u0443\u0447\u043a\u0430, \u00ab\u0445\u0440\u043e\u043c\u00bb"),
                             QStringLiteral("\u043f\u0430\u0440\u0430"), with(u"12#5"), QStringLiteral("-3"),
                             QStringLiteral("\U0001F529 \"M4\"; 5")};
    // A price and a quantity of 16 significant digits, every one of them
    // written and read back on either desktop.
    const QStringList third{QStringLiteral("Scharnier"), QStringLiteral("Stk"), with(u"1234567890#123456"),
                            with(u"0#1234567890123456"), QString()};
    const std::vector<QStringList> rows{first, second, third};
    const bool german = GetParam().german;
    for (const char* format : {"csv", "xlsx", "xml"}) {
        for (const bool readerGerman : {german, !german}) {
            SCOPED_TRACE(std::string(format) + (readerGerman == german ? " on this desktop" : " on the other"));
            TfExtraComponents& editor = library();
            gui::DataGrid& grid = *editor.pgExtraComponents;
            for (const QStringList& row : rows) {
                const int r = grid.appendRow();
                for (int col = 0; col < 5; ++col)
                    grid.setCellText(col, r, row[col]);
            }
            const std::string file = folder + "library_" + (readerGerman ? "de." : "en.") + format;
            {
                gui::ScriptedResponder script(failOnSurprise);
                script.expectSaveFile(QString::fromStdString(file), 1);
                mwtest::clickToolCommand(editor.tbSave);
                script.verifyDone();
            }
            platform::test::ScopedDesktop reader(readerGerman);
            grid.setRowCount(grid.fixedRows());
            const std::optional<QStringList> back = opened(file, std::nullopt);
            ASSERT_TRUE(back);
            ASSERT_EQ(grid.dataRowCount(), static_cast<int>(rows.size()));
            auto onReader = [&](QStringList row) {
                for (int col : {2, 3})
                    row[col].replace(QLatin1Char(german ? ',' : '.'), QLatin1Char(readerGerman ? ',' : '.'));
                return row;
            };
            for (size_t r = 0; r < rows.size(); ++r)
                for (int col = 0; col < 5; ++col)
                    EXPECT_EQ(grid.cellText(col, grid.fixedRows() + static_cast<int>(r)), onReader(rows[r])[col])
                        << r << ' ' << col;
        }
    }
    fExtraComponents->hide();
}

} // namespace
