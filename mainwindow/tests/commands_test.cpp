// The window's commands as a person reaches them: no command of the window
// or of any dialog that does nothing when clicked, the whole price of the
// demand from the Products menu, and the bar pictures following their four
// display options and the width of their column.

#include "control/cutting_software_2d.h"
#include "dialogs/cant_types.h"
#include "dialogs/materials_types.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/tf2d.h"
#include "model/materials_edgebands.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/check_box.h"
#include "platform/gui/form.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/gui/shell_controls.h"
#include "results/bar_graphic_grid.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {

using mwtest::StartedProgramTest;

// How many connections a signal has, read through QObject's protected
// receivers(); a pointer to the member taken in a derived class may call it
// on any object.
struct SignalPeek : QObject {
    static int receiversOf(const QObject* object, const char* signal)
    {
        const auto receivers = &SignalPeek::receivers;
        return (object->*receivers)(signal);
    }
};

int actionConnections(const QAction* action)
{
    return SignalPeek::receiversOf(action, SIGNAL(triggered(bool))) +
           SignalPeek::receiversOf(action, SIGNAL(toggled(bool)));
}

// The connections Qt itself makes to an action from the menus, tool bars and
// buttons that show it: measured on a fresh action shown in the same kinds of
// places, so that what is left over is the program's own handler.
int qtOwnConnections(const QAction* action)
{
    std::vector<std::unique_ptr<QWidget>> places;
    QAction fresh;
    for (QObject* o : action->associatedObjects()) {
        if (qobject_cast<QMenu*>(o)) {
            places.push_back(std::make_unique<QMenu>());
            places.back()->addAction(&fresh);
        } else if (qobject_cast<QToolBar*>(o)) {
            places.push_back(std::make_unique<QToolBar>());
            places.back()->addAction(&fresh);
        } else if (qobject_cast<QMenuBar*>(o)) {
            places.push_back(std::make_unique<QMenuBar>());
            places.back()->addAction(&fresh);
        } else if (auto* button = qobject_cast<QToolButton*>(o);
                   button && button->defaultAction() == action && !qobject_cast<QToolBar*>(button->parentWidget())) {
            // (A tool bar's own button comes with the tool bar above.)
            auto twin = std::make_unique<QToolButton>();
            twin->setDefaultAction(&fresh);
            places.push_back(std::move(twin));
        } else if (qobject_cast<QWidget*>(o)) {
            places.push_back(std::make_unique<QWidget>());
            places.back()->addAction(&fresh);
        }
    }
    const int own = actionConnections(&fresh);
    places.clear();
    return own;
}

bool actionHasHandler(const QAction* action)
{
    return action->menu() || actionConnections(action) > qtOwnConnections(action);
}

// A button runs something when clicked: the platform layer's handler or
// modal result, a tool button's command or menu, or a connection of its own.
bool buttonHasHandler(const QAbstractButton* button)
{
    if (const auto* b = qobject_cast<const gui::Button*>(button))
        return b->onClick || b->modalResult() != gui::ModalResult::None ||
               SignalPeek::receiversOf(b, SIGNAL(clicked(bool))) > 1;
    if (const auto* b = qobject_cast<const gui::ToolButton*>(button))
        return b->onClick || b->menu() || b->defaultAction() || SignalPeek::receiversOf(b, SIGNAL(clicked(bool))) > 1;
    if (const auto* b = qobject_cast<const gui::CheckBox*>(button))
        return b->onClick || SignalPeek::receiversOf(b, SIGNAL(toggled(bool))) > 1 ||
               SignalPeek::receiversOf(b, SIGNAL(clicked(bool))) > 0;
    if (const auto* b = qobject_cast<const QToolButton*>(button); b && (b->menu() || b->defaultAction()))
        return true;
    const int own = SignalPeek::receiversOf(button, SIGNAL(clicked(bool))) +
                    SignalPeek::receiversOf(button, SIGNAL(pressed())) +
                    SignalPeek::receiversOf(button, SIGNAL(released())) +
                    SignalPeek::receiversOf(button, SIGNAL(toggled(bool)));
    return own > 0 || qobject_cast<const QPushButton*>(button)->menu();
}

QString describe(const QObject* command, const QWidget* root)
{
    QString text;
    if (const auto* a = qobject_cast<const QAction*>(command))
        text = a->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(command))
        text = b->text();
    return QStringLiteral("%1 \"%2\" (%3) in %4")
        .arg(QLatin1String(command->metaObject()->className()), text, command->objectName(),
             root == f2D ? QStringLiteral("the main window") : root->objectName());
}

// Every enabled command of the windows that would do nothing when clicked.
// Check boxes count in the main window only, where each one acts at once;
// a dialog's boxes are read when it closes.
QStringList commandsWithoutHandler()
{
    QList<QWidget*> roots{f2D};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != f2D && (qobject_cast<gui::Form*>(w) || qobject_cast<QMenu*>(w)))
            roots.append(w);
    QStringList missing;
    QSet<const QObject*> seen;
    for (QWidget* root : roots) {
        QList<QAction*> actions = root->findChildren<QAction*>();
        for (QWidget* w : root->findChildren<QWidget*>())
            actions += w->actions();
        for (QAction* a : actions) {
            // A widget's own action (a tool bar's widget, an edit's clear
            // button) is the widget's business.
            if (seen.contains(a) || a->isSeparator() || !a->isEnabled() || a->objectName().startsWith("qt_") ||
                a->inherits("QWidgetAction") || (a->text().isEmpty() && a->objectName().isEmpty()))
                continue;
            seen.insert(a);
            if (!actionHasHandler(a))
                missing << describe(a, root);
        }
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
            if (seen.contains(b) || !b->isEnabled() || b->objectName().startsWith("qt_"))
                continue;
            seen.insert(b);
            const bool option = qobject_cast<QCheckBox*>(b) || b->inherits("QRadioButton");
            if (option && root != f2D)
                continue;
            if (!buttonHasHandler(b))
                missing << describe(b, root);
        }
    }
    return missing;
}

// A run that gives sheets, bars with labels, an edge band and prices, so
// every results tab and every price total shows.
class CommandsTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        f2D->resize(1400, 900);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        closeQuietly();
        StartedProgramTest::TearDown();
    }

    void run()
    {
        ResetGridToOneRow(*f2D->sgParts);
        ResetStockGridToOneRow(*f2D->sgStock, project);
        f2D->cbCant->setChecked(true);
        edgeband_as_number abs;
        abs.name = my_w_string("ABS");
        abs.price = 0.5;
        project.edge_band_catalog.add(abs);
        gui::DataGrid& p = parts();
        const int first = p.firstDataRow();
        mwtest::typeDemandRow(first, "900", "700", "1", "Oak");
        mwtest::typeDemandRow(first + 1, "450", "350", "4", "Oak");
        mwtest::typeDemandRow(first + 2, "1200", "0", "4", "Steel");
        mwtest::typeDemandRow(first + 3, "700", "0", "2", "Steel");
        mwtest::type(p, project.parts_band_top_col, first + 1, QStringLiteral("ABS"));
        mwtest::type(p, project.parts_label_col, first + 2, QStringLiteral("rail"));
        mwtest::type(p, project.parts_label_col, first + 3, QStringLiteral("post"));
        gui::DataGrid& s = stock();
        const int firstStock = s.firstDataRow();
        mwtest::typeStockRow(firstStock, "1000", "800", "10", "Oak");
        mwtest::typeStockRow(firstStock + 1, "6000", "0", "3", "Steel");
        mwtest::type(s, project.stock_price_col, firstStock, QStringLiteral("12"));
        mwtest::type(s, project.stock_price_col, firstStock + 1, QStringLiteral("30"));
        gui::ScriptedResponder script;
        QTest::mouseClick(f2D->btnStart, Qt::LeftButton);
        QCoreApplication::processEvents();
        script.verifyDone();
        ASSERT_GT(g_engine->solutions_2d().count(), 0);
        ASSERT_GT(g_engine->solutions_1d().count(), 0);
    }

    void showTab(QWidget* tab)
    {
        ASSERT_GE(f2D->PageC->indexOf(tab), 0);
        f2D->PageC->setCurrentIndex(f2D->PageC->indexOf(tab));
        QCoreApplication::processEvents();
    }

    // The total the Products menu's price command shows.
    QString computedPrice()
    {
        gui::ScriptedResponder script;
        script.expectMessage();
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miComputePrice);
        script.verifyDone();
        return script.asked().empty() ? QString() : script.asked().back().text;
    }

    QImage picture(int row) const { return f2D->pgGraphic->cellPicture(results::kGraphicPictureCol, row).toImage(); }
    QImage picture() const { return picture(f2D->pgGraphic->firstDataRow()); }
};

TEST_F(CommandsTest, NoEnabledCommandOfAnyWindowDoesNothing)
{
    // Before a run and after it, when the results' commands are enabled.
    QStringList missing = commandsWithoutHandler();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    run();
    EXPECT_TRUE(f2D->miComputePrice->isEnabled());
    missing = commandsWithoutHandler();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CommandsTest, ThePriceOfTheDemandAddsTheFourTotalsShown)
{
    run();
    // After a run: the edge bands, the extra components, the bars and the
    // sheets, as the grids show them.
    auto shown = [](gui::DataGrid* g, int row) { return g->cellValue(1, row).toNumber().value_or(0.0); };
    const double bands = shown(f2D->pgMiscExtra, 1);
    const double bars = shown(f2D->pgMiscel1D, 5);
    const double sheets = shown(f2D->pgMiscel2D, 6);
    EXPECT_GT(bands, 0.0);
    EXPECT_GT(bars, 0.0);
    EXPECT_GT(sheets, 0.0);
    EXPECT_EQ(computedPrice(), gui::formatCellReal(bands + bars + sheets));

    // Numbers, decimal texts and fractions add; blank cells add nothing.
    struct Case {
        const char* name;
        gui::CellValue bands, components, bars, sheets;
        const char* total;
    };
    const Case cases[] = {
        {"every kind of cell", gui::CellValue::fromReal(12.5), "", "3 1/2", "100", "116"},
        {"nothing priced", {}, {}, {}, {}, "0"},
        {"a text that is no number adds nothing", "abc", gui::CellValue::fromInt(4), " 6 ", "", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f2D->pgMiscExtra->setCellValue(1, 1, c.bands);
        f2D->pgMiscExtra->setCellValue(1, 2, c.components);
        f2D->pgMiscel1D->setCellValue(1, 5, c.bars);
        f2D->pgMiscel2D->setCellValue(1, 6, c.sheets);
        EXPECT_EQ(computedPrice(), QString::fromLatin1(c.total));
    }
}

TEST_F(CommandsTest, TheBarPicturesFollowTheirOptionsAndTheirColumn)
{
    run();
    showTab(f2D->tsGraphic);
    gui::DataGrid& graphic = *f2D->pgGraphic;
    ASSERT_TRUE(graphic.hasPicture(results::kGraphicPictureCol, graphic.firstDataRow()));
    gui::DataGrid& cuts = *f2D->pgTaieturi1D;
    const int cutsRow = cuts.firstDataRow();

    // Each box, clicked, redraws; clicked again, gives the first picture back.
    for (gui::CheckBox* box : {f2D->cbShowPieceSizes1D, f2D->cbShowWasteSizes1D, f2D->cbShowPieceLabel1D,
                               f2D->cbGroupIdenticalParts}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QImage before = picture();
        const QString cutsBefore = cuts.cellText(5, cutsRow);
        const bool grouping = box == f2D->cbGroupIdenticalParts;
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(picture() == before);
        // Grouping also rewrites the pieces of each bar in the cut list.
        EXPECT_EQ(cuts.cellText(5, cutsRow) != cutsBefore, grouping) << cuts.cellText(5, cutsRow).toStdString();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(picture() == before);
        EXPECT_EQ(cuts.cellText(5, cutsRow), cutsBefore);
    }

    // Widening the picture column draws every bar to the new scale; another
    // column draws nothing anew.
    const int width = graphic.colWidth(results::kGraphicPictureCol);
    mwtest::dragColumnBorder(graphic, results::kGraphicPictureCol, 120);
    ASSERT_EQ(graphic.colWidth(results::kGraphicPictureCol), width + 120);
    for (int row = graphic.firstDataRow(); row < graphic.rowCount(); ++row)
        EXPECT_NEAR(picture(row).width(), width + 120, 1);
    EXPECT_NEAR(picture().width(), width + 120, 1);
    const QImage wide = picture();
    mwtest::dragColumnBorder(graphic, 0, 30);
    EXPECT_TRUE(picture() == wide);
}

TEST_F(CommandsTest, TheCatalogEditorsPrintTheirGridUnderTheirCaption)
{
    material_as_number_2d oak;
    oak.name = my_w_string("Oak");
    project.materials_catalog.add(oak);
    edgeband_as_number abs;
    abs.name = my_w_string("ABS");
    project.edge_band_catalog.add(abs);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QAction* item;
        QString form;
        std::function<QAction*()> print;
        const char* row;
    };
    const Case cases[] = {
        {f2D->miSheetBarTypes, QStringLiteral("fMaterialsTypes2D"), [] { return fMaterialsTypes2D->btnPrint; }, "Oak"},
        {f2D->miCantTypes, QStringLiteral("fCantTypes"), [] { return fCantTypes->btnPrint; }, "ABS"},
    };
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        const QString pdf = dir.filePath(c.form + QStringLiteral(".pdf"));
        QString caption;
        gui::test::Answers answers;
        answers.expectModal(
            [&](gui::Form& form) {
                caption = form.windowTitle();
                form.show();
                QCoreApplication::processEvents();
                // Cancelled first, then printed.
                answers.expectPrint(false);
                mwtest::clickToolCommand(c.print());
                answers.expectPrint(true, pdf);
                mwtest::clickToolCommand(c.print());
                form.hide();
                return gui::ModalResult::Cancel;
            },
            c.form);
        mwtest::pickMenuItem(f2D->menuBar(), c.item);
        answers.verifyDone();
        ASSERT_TRUE(QFileInfo::exists(pdf));
        if (pdftotext.isEmpty())
            continue;
        QProcess tool;
        tool.start(pdftotext, {pdf, QStringLiteral("-")});
        ASSERT_TRUE(tool.waitForFinished(60000));
        const QString text = QString::fromUtf8(tool.readAllStandardOutput());
        EXPECT_TRUE(text.contains(caption) && text.contains(QLatin1String(c.row))) << text.toStdString();
    }
}

} // namespace
