#include "platform/gui/form.h"

#include "gui_test_support.h"

#include "platform/gui/data_grid.h"
#include "platform/gui/edit.h"

#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace gui {
namespace {

// A dialog in the manner of the settings dialogs: OK validates and may keep
// the dialog open through the close handler; Cancel always closes.
class ValidatingForm : public Form {
public:
    ValidatingForm()
    {
        setObjectName("fSettings");
        value = new Edit("5", this);
        ok = new Button("OK", ModalResult::Ok, this);
        cancel = new Button("Cancel", ModalResult::Cancel, this);
        restore = new Button("Restore", 100, this);
        setCancelButton(cancel);
        onShow = [this] {
            ++shows;
            closeAllowed = true;
        };
        ok->onClick = [this] {
            closeAllowed = true;
            if (value->text().toInt() <= 0)
                closeAllowed = false;
        };
        cancel->onClick = [this] {
            ++cancels;
            closeAllowed = true;
        };
        onClose = [this](CloseAction& action) { action = closeAllowed ? CloseAction::Hide : CloseAction::None; };
    }

    Edit* value;
    Button* ok;
    Button* cancel;
    Button* restore;
    bool closeAllowed = true;
    int shows = 0;
    int cancels = 0;
};

TEST(Form, ButtonsGiveTheirModalResults)
{
    test::Answers answers;
    ValidatingForm form;
    answers.expectModal([](Form& f) {
        static_cast<ValidatingForm&>(f).ok->click();
        return ModalResult::None;
    }, "fSettings");
    EXPECT_EQ(form.showModal(), ModalResult::Ok);

    answers.expectModal([](Form& f) {
        static_cast<ValidatingForm&>(f).restore->click();
        return ModalResult::None;
    });
    EXPECT_EQ(form.showModal(), 100);

    answers.expectModal(ModalResult::Cancel);
    EXPECT_EQ(form.showModal(), ModalResult::Cancel);
    EXPECT_EQ(form.shows, 3);
    EXPECT_FALSE(form.isShowingModally());
}

TEST(Form, RefusedCloseKeepsTheFormOpenUntilFixed)
{
    test::Answers answers;
    ValidatingForm form;
    answers.expectModal([](Form& f) {
        auto& v = static_cast<ValidatingForm&>(f);
        v.value->setText("-1");
        v.ok->click();
        EXPECT_EQ(v.modalResult(), ModalResult::None); // refused: still open
        EXPECT_TRUE(v.isShowingModally());
        v.value->setText("7");
        v.ok->click();
        return ModalResult::None;
    });
    EXPECT_EQ(form.showModal(), ModalResult::Ok);
}

TEST(Form, CloseQueryCanRefuseAndEscPressesCancel)
{
    test::Answers answers;
    ValidatingForm form;
    int queries = 0;
    form.onCloseQuery = [&](bool& canClose) { canClose = ++queries > 1; };
    answers.expectModal([](Form& f) {
        auto& v = static_cast<ValidatingForm&>(f);
        QTest::keyClick(&v, Qt::Key_Escape); // refused by the close query
        EXPECT_EQ(v.modalResult(), ModalResult::None);
        QTest::keyClick(&v, Qt::Key_Escape);
        return ModalResult::None;
    });
    EXPECT_EQ(form.showModal(), ModalResult::Cancel);
    EXPECT_EQ(form.cancels, 2); // Esc ran the Cancel button's handler each time
}

TEST(Form, ScriptedActionLeavingTheFormOpenFails)
{
    QStringList failures;
    ScriptedResponder responder([&](const QString& what) { failures << what; });
    ValidatingForm form;
    form.value->setText("0");
    responder.expectModal([](Form& f) {
        static_cast<ValidatingForm&>(f).ok->click(); // refused, nothing else done
        return ModalResult::None;
    });
    EXPECT_EQ(form.showModal(), ModalResult::Cancel);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("still open"));
}

TEST(Form, ExecPathEndsWithTheModalResultAndHonoursTheCloseBox)
{
    ValidatingForm form;
    QTimer::singleShot(0, &form, [&] { form.restore->click(); });
    EXPECT_EQ(form.execModal(), 100);
    EXPECT_FALSE(form.isVisible());

    // The close box is a Cancel that the close handler may refuse.
    form.value->setText("-3");
    QTimer::singleShot(0, &form, [&] {
        form.ok->click(); // refused
        form.closeAllowed = true;
        form.close();
    });
    EXPECT_EQ(form.execModal(), ModalResult::Cancel);
    EXPECT_EQ(form.cancels, 0); // the close box does not press Cancel
}

// A form whose grid gets its titles when it opens, as the dialogs do in the
// current language, and a tool bar: it opens wide enough for both, each
// title in full, and never narrower than it was.
TEST(Form, OpensWideEnoughForItsGridTitlesAndToolBar)
{
    Form form;
    auto* layout = new QVBoxLayout(&form);
    auto* bar = new QToolBar(&form);
    layout->addWidget(bar);
    auto* grid = new DataGrid(&form);
    grid->setColCount(4);
    grid->setRowCount(2);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setDefaultColWidth(40);
    layout->addWidget(grid);
    form.resize(120, 200);
    const QString title = QStringLiteral("A title in a long language");
    form.onShow = [&] {
        for (int col = 0; col < 4; ++col)
            grid->setCellText(col, 0, title);
        bar->addAction(QStringLiteral("Add a piece"));
        bar->addAction(QStringLiteral("Delete the piece"));
    };
    form.show();
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    for (int col = 0; col < 4; ++col)
        EXPECT_GE(grid->colWidth(col), grid->fontMetrics().horizontalAdvance(title) + 4) << col;
    EXPECT_GE(grid->viewport()->width(), grid->columnsWidth());
    for (QAction* action : bar->actions())
        EXPECT_TRUE(bar->widgetForAction(action)->isVisible()) << action->text().toStdString();

    // Shown again with short titles, it keeps its width.
    form.hide();
    const int width = form.width();
    form.onShow = [&] { grid->setCellText(0, 0, QStringLiteral("A")); };
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.width(), width);
}

} // namespace
} // namespace gui
