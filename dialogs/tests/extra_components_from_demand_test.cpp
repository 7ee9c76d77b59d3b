/*
 * Tests the dialog that edits a demand's extra components as name and quantity rows. Each test
 * starts from a fresh dialog, the English texts and '.' as the decimal separator, with a library
 * that holds only the names Hinge and Screw. Answers scripts each modal run, message and question
 * in advance, and each test fails if one is shown unscripted. fill and pairs turn a list into
 * name/quantity pairs and back, so the outcome is checked as plain values. Grid cells are
 * addressed as column, then row, and row 1 is the first data row.
 */
#include "dialogs/extra_components_from_demand.h"

#include "dialogs/size_field.h"
#include "languages/language_tables.h"
#include "model/extra_components.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kInvalid = QStringLiteral("Invalid number");
const QString kDelete = QStringLiteral("You want to delete the piece?");

using Pair = std::pair<std::u16string, double>;

// Clears the list first, so the list ends up holding exactly the given pairs, in their order.
void fill(TSimpleExtraComponentsList& list, const std::vector<Pair>& pairs)
{
    list.Clear();
    for (const auto& [name, quantity] : pairs) {
        auto* c = new simple_extra_component;
        c->name.text = name;
        c->quantity = quantity;
        list.Append(c);
    }
}

// Walks the nodes from head, skipping any node without data, so the result follows list order.
std::vector<Pair> pairs(const TSimpleExtraComponentsList& list)
{
    std::vector<Pair> out;
    for (const TListaNode* n = list.head; n; n = n->next)
        if (const simple_extra_component* c = TSimpleExtraComponentsList::NodeData(n))
            out.emplace_back(c->name.text, c->quantity);
    return out;
}

class DemandExtraComponents : public ::testing::Test {
protected:
    // Loaded once for the suite, because the refusal and question texts are compared with English
    // wording.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }

    void SetUp() override
    {
        // With '.' as the separator, "2.5" passes and "2,5" is refused in the quantity test.
        platform::setDecimalSeparator('.');
        dialog = std::make_unique<TfExtraComponentsFromDemand>();
        // Only names are set: these two become the name column's combo items.
        for (const char16_t* name : {u"Hinge", u"Screw"}) {
            auto* c = new extra_component;
            c->name.text = name;
            library.Append(c);
        }
    }
    // Destroys the dialog before answers and library, where reverse declaration order would
    // destroy it after them.
    void TearDown() override { dialog.reset(); }
    gui::DataGrid& grid() { return *dialog->pgExtraComponents; }

    // Declared first, so it is destroyed last, after the dialog has written its column widths.
    platform::test::TempHome home;
    std::unique_ptr<TfExtraComponentsFromDemand> dialog;
    TExtraComponentsList library;
    gui::test::Answers answers;
};

TEST_F(DemandExtraComponents, TypedQuantitiesAreChecked)
{
    // Each case pairs the typed text with what the cell keeps; nullptr means refused. Blanks are
    // trimmed (" 2.5 " becomes "2.5"), a sign or zero stays, and an empty cell passes.
    const std::pair<const char*, const char*> cases[] = {
        {" 2.5 ", "2.5"}, {"-1", "-1"}, {"0", "0"}, {"", ""}, {"2,5", nullptr}, {"1/2", nullptr}, {"x", nullptr},
    };
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        QString text = QString::fromUtf8(typed);
        bool allowExit = false;
        // The refusal is scripted before the call that shows it.
        if (!stored)
            answers.expectMessage(kInvalid);
        dialog->pgExtraComponentsCellChanged(1, 1, text, allowExit);
        EXPECT_EQ(allowExit, stored != nullptr);
        if (stored) {
            EXPECT_EQ(text, QString::fromUtf8(stored));
        }
    }
    // Column 0 is the name, which is accepted as typed, outer blanks included.
    QString name = QStringLiteral(" any text ");
    bool allowExit = false;
    dialog->pgExtraComponentsCellChanged(0, 1, name, allowExit);
    EXPECT_TRUE(allowExit);
    EXPECT_EQ(name, QStringLiteral(" any text "));
}

TEST_F(DemandExtraComponents, OkDropsIncompleteRowsAndReplacesTheDemandsList)
{
    TSimpleExtraComponentsList demand;
    fill(demand, {{u"Hinge", 4}});
    answers.expectModal(
        [&](gui::Form&) {
            gui::DataGrid& g = grid();
            EXPECT_EQ(g.dataRowCount(), 1);
            EXPECT_EQ(g.cellValue(1, 1).toNumber(), 4.0);
            // The five added rows become data rows 2 to 6.
            for (int i = 0; i < 5; ++i)
                dialog->btnAddClick();
            g.setCellText(0, 2, QStringLiteral("Screw"));  // no quantity
            g.setCellText(0, 3, QStringLiteral("Screw"));  // no quantity
            g.setCellText(0, 4, QStringLiteral("   "));    // blanks only
            g.setCellText(1, 4, QStringLiteral("3"));
            g.setCellText(0, 5, QStringLiteral(" Glue "));  // not in the library: kept
            g.setCellText(1, 5, QStringLiteral("0.5"));
            g.setCellText(0, 6, QStringLiteral("Hinge"));   // the same name again: its own entry
            g.setCellText(1, 6, QStringLiteral("-1"));
            // The callback returns None, so the result comes from the OK click alone.
            dialog->bbOk->click();
            return gui::ModalResult::None;
        },
        QStringLiteral("fExtraComponentsFromDemand"));
    EXPECT_EQ(EditDemandExtraComponents(*dialog, demand, library), gui::ModalResult::Ok);
    // Rows 2 and 3 lack a quantity and row 4 has a blank name, so all three are dropped. Glue is
    // trimmed and the second Hinge stays a separate entry.
    EXPECT_EQ(pairs(demand), (std::vector<Pair>{{u"Hinge", 4}, {u"Glue", 0.5}, {u"Hinge", -1}}));
}

TEST_F(DemandExtraComponents, CancelKeepsTheListAndAPastedQuantityIsRefused)
{
    TSimpleExtraComponentsList demand;
    fill(demand, {{u"Hinge", 2}});
    answers.expectModal([&](gui::Form&) {
        grid().setCellText(1, 1, QStringLiteral("9"));
        dialog->btnAddClick();
        dialog->bbCancel->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(EditDemandExtraComponents(*dialog, demand, library), gui::ModalResult::Cancel);
    // Cancel leaves the demand as it was, despite the edited quantity and the added row.
    EXPECT_EQ(pairs(demand), (std::vector<Pair>{{u"Hinge", 2}}));

    answers.expectModal([&](gui::Form&) {
        // Reopening reloads the grid from the unchanged demand.
        EXPECT_EQ(grid().cellText(1, 1), QStringLiteral("2")); // shown again as it is
        grid().setFocusCell(0, 1);
        answers.expectMessage(QStringLiteral("[many]: Invalid number"));
        // The pasted line is tab separated and lands at the focus cell. A bad number refuses the
        // whole line, so the name stays Hinge.
        grid().paste(QStringLiteral("Screw\tmany"));
        EXPECT_EQ(grid().cellText(0, 1), QStringLiteral("Hinge")); // the whole line refused
        grid().paste(QStringLiteral("Screw\t7"));
        // One that reached the grid otherwise is refused on OK.
        grid().setCellText(1, 1, QStringLiteral("many"));
        answers.expectMessage(kInvalid);
        dialog->bbOk->click();
        // OK with an invalid quantity keeps the dialog open.
        EXPECT_FALSE(dialog->closeAllowed());
        grid().setCellText(1, 1, QStringLiteral("7"));
        dialog->bbOk->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(EditDemandExtraComponents(*dialog, demand, library), gui::ModalResult::Ok);
    EXPECT_EQ(pairs(demand), (std::vector<Pair>{{u"Screw", 7}}));
}

TEST_F(DemandExtraComponents, TheNameIsEditedWithTheLibrarysNames)
{
    TSimpleExtraComponentsList demand;
    // After two openings the combo still lists each library name once.
    for (int opening = 0; opening < 2; ++opening) {
        answers.expectModal(gui::ModalResult::Cancel);
        EditDemandExtraComponents(*dialog, demand, library);
    }
    EXPECT_EQ(dialog->cbExtraComponents->items(), (QStringList{QStringLiteral("Hinge"), QStringLiteral("Screw")}));

    gui::GridEditor editor;
    dialog->pgExtraComponentsGetEditControl(0, 1, editor);
    EXPECT_EQ(editor.kind, gui::GridEditor::Kind::Combo);
    EXPECT_TRUE(editor.editable);
    EXPECT_EQ(editor.items.size(), 2);
    gui::GridEditor quantity;
    dialog->pgExtraComponentsGetEditControl(1, 1, quantity);
    EXPECT_EQ(quantity.kind, gui::GridEditor::Kind::Text);

    // Through the grid's own editor: a typed name that is not in the library stays.
    dialog->btnAddClick();
    // The added row is the first data row, so its name cell's editor is a combo that takes free
    // text.
    ASSERT_TRUE(grid().beginEdit());
    EXPECT_EQ(dialog->editingFlag(), 0);
    grid().setEditorText(QStringLiteral("Custom"));
    ASSERT_TRUE(grid().commitEdit());
    EXPECT_EQ(grid().cellText(0, 1), QStringLiteral("Custom"));
}

TEST_F(DemandExtraComponents, RowsAreDeletedAfterAskingAndWidthsAreKept)
{
    TSimpleExtraComponentsList demand;
    fill(demand, {{u"A", 1}, {u"B", 2}});
    DemandExtraComponentsToGrid(demand, grid());
    grid().setSelection({0, 1, 1, 2});
    answers.expectQuestion(gui::Answer::Yes, kDelete);
    // After Yes, keypad minus deletes the row and is consumed, so the key becomes 0.
    int key = Qt::Key_Minus;
    dialog->pgExtraComponentsKeyDown(key, Qt::KeypadModifier);
    EXPECT_EQ(key, 0);
    ASSERT_EQ(grid().dataRowCount(), 1);
    EXPECT_EQ(grid().cellText(0, 1), QStringLiteral("B"));

    EXPECT_EQ(grid().colWidth(1), 100);
    EXPECT_EQ(grid().colMinWidth(0), 10);
    grid().setColWidth(1, 44);
    // Destroying the dialog stores each column width in the registry under
    // "ExtraComponentFromDemand" plus the column number.
    dialog.reset();
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        EXPECT_EQ(registry.readInteger("ExtraComponentFromDemand1"), 44);
    }
    // A new dialog reads the stored width back, and SetDefaultValues restores 100.
    dialog = std::make_unique<TfExtraComponentsFromDemand>();
    EXPECT_EQ(grid().colWidth(1), 44);
    dialog->SetDefaultValues();
    EXPECT_EQ(grid().colWidth(1), 100);
}

} // namespace
