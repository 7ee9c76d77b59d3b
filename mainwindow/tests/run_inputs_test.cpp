// Plans belong to what the run that made them read: the rows as read, the
// option boxes that decide what is read, the settings and the catalogs.
// A box, a catalog editor or a dialog that changes any of it asks over the
// hand's edits and takes the plans and Accept with it, or changes nothing
// on a No; one that leaves all of it as it was keeps everything. And what
// changes underneath the window, where no command could ask, is caught by
// Accept and by the next hand edit. All through the person's clicks and keys.

#include "plan_mouse_fixture.h"
#include "ui_events.h"

#include "control/cutting_software_2d.h"
#include "dialogs/cant_types.h"
#include "dialogs/defects_manager.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/app_forms.h"
#include "model/extra_components.h"
#include "model/project_settings.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTest>

#include <functional>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

namespace {

using namespace mwtest;

// The leave lives only where the question made it, and nothing clears the
// plans' flag and record without it: these do not compile.
template <class Leave>
concept MadeOnTheHeap = requires { Leave::operator new(sizeof(Leave)); } ||
                        requires { Leave::operator new[](sizeof(Leave)); };
template <class Leave>
concept KeptBeyondItsHandler = std::is_copy_constructible_v<Leave> || std::is_move_constructible_v<Leave> ||
                               std::is_default_constructible_v<Leave> ||
                               std::is_default_constructible_v<typename Leave::Key>;
// Nor switches Accept or Undo Accept off.
template <class P>
concept DroppedWithoutLeave = requires(P& p) { p.dropped(); } || requires(P& p) { p.keepOutdated(); } ||
                              requires(P& p) { p.noPlans(); } || requires(P& p) { p.withdrawAccept(); } ||
                              requires(P& p) { p.withdrawUndoAccept(); };
template <class P, class Leave>
concept DroppedWithLeave = requires(P& p, const Leave& go) {
    p.dropped(go);
    p.keepOutdated(go);
    p.withdrawAccept(go);
    p.withdrawUndoAccept(go);
};
// Nor can it be kept in an optional, moved or copied into another, pointed
// at, or ended anywhere but where it was made.
template <class Leave>
concept KeptInAnOptional =
    std::is_constructible_v<std::optional<Leave>, std::in_place_t, typename Leave::Key, bool> ||
    std::is_constructible_v<std::optional<Leave>, Leave&&> || std::is_constructible_v<std::optional<Leave>, Leave&> ||
    requires(std::optional<Leave>& kept, typename Leave::Key key) { kept.emplace(key, true); } ||
    requires(std::optional<Leave>& kept, Leave&& go) { kept.emplace(std::move(go)); };
template <class Leave>
concept CopiedOrMoved = requires(Leave& a, Leave&& b) { a = b; } || requires(Leave& a, Leave&& b) {
    a = std::move(b);
} || std::is_copy_assignable_v<Leave> || std::is_move_assignable_v<Leave>;
template <class Leave>
concept AddressKept = requires(Leave& go) { &go; } || requires(const Leave& go) { &go; };
template <class Leave>
concept MadeOrEndedAnywhere = std::is_constructible_v<Leave, typename Leave::Key, bool> || std::is_destructible_v<Leave>;
static_assert(!MadeOnTheHeap<PlansMayGo> && !KeptBeyondItsHandler<PlansMayGo>);
static_assert(!KeptInAnOptional<PlansMayGo> && !CopiedOrMoved<PlansMayGo> && !AddressKept<PlansMayGo> &&
              !MadeOrEndedAnywhere<PlansMayGo>);
static_assert(!DroppedWithoutLeave<Plans> && DroppedWithLeave<Plans, PlansMayGo>);

// The plans object drops and replaces the controller's plans only with the
// leave; and the controller's lists change only with the key that object
// alone makes, which no caller can make up or keep a copy of.
template <class P, class Engine>
concept EngineDroppedWithoutLeave =
    requires(P& p, Engine& e) { p.drop(e); } || requires(P& p, Engine& e) { p.dropSheets(e); } ||
    requires(P& p, Engine& e) { p.dropBars(e); } || requires(P& p, Engine& e) { p.run(e, [] {}); };
template <class P, class Engine, class Leave>
concept EngineDroppedWithLeave = requires(P& p, Engine& e, const Leave& go) {
    p.drop(e, go);
    p.dropSheets(e, go);
    p.dropBars(e, go);
    p.run(e, go, [] {});
};
template <class Engine>
concept ChangedWithoutKey =
    requires(Engine& e) { e.delete_solutions(); } || requires(Engine& e) { e.delete_solutions({}); } ||
    requires(Engine& e) { e.run_optimization([] {}); } || requires(Engine& e) { e.ungroup_layouts(); } ||
    requires(Engine& e) { e.group_identical_layouts(); } || requires(Engine& e) { e.solutions_2d().Clear(); } ||
    requires(Engine& e) { e.solutions_1d().Append(nullptr); } || requires(Engine& e) { e.solutions_2d({}); };
template <class Engine, class Key>
concept ChangedWithKey = requires(Engine& e, const Key& key) {
    e.delete_solutions(key);
    e.solutions_2d(key).Clear();
    e.ungroup_layouts(key);
};
template <class Engine>
concept ReadWithoutKey = requires(const Engine& e) {
    e.solutions_2d().count();
    e.solutions_1d().at(0);
};
static_assert(!EngineDroppedWithoutLeave<Plans, _cutting_software_2d> &&
              EngineDroppedWithLeave<Plans, _cutting_software_2d, PlansMayGo>);
static_assert(!ChangedWithoutKey<_cutting_software_2d> && ChangedWithKey<_cutting_software_2d, PlansKey> &&
              ReadWithoutKey<_cutting_software_2d>);
static_assert(!std::is_default_constructible_v<PlansKey> && !std::is_copy_constructible_v<PlansKey> &&
              !std::is_move_constructible_v<PlansKey>);
// Read without the key, the lists are views that hand out const plans and
// nothing of the lists (what a view gives and withholds, and that a plan
// cannot be freed through it, is proved beside the view, in the model's
// tests).
static_assert(
    std::is_same_v<decltype(std::declval<const _cutting_software_2d&>().solutions_2d()), PlanListView<Solution2D>> &&
    std::is_same_v<decltype(std::declval<const _cutting_software_2d&>().solutions_1d()), PlanListView<Solution1D>>);

const QString kHandEdits = QStringLiteral("changed by hand");

// What a No, or a change that changes nothing, must leave as it was.
struct Kept {
    int plans2D = 0;
    int plans1D = 0;
    int parked = 0;
    bool editedByHand = false;
    bool accept = false;
    bool operator==(const Kept&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Kept& k)
{
    return out << k.plans2D << " sheet plans, " << k.plans1D << " bar plans, " << k.parked << " parked, edited "
               << k.editedByHand << ", Accept " << k.accept;
}

Kept kept()
{
    return {g_engine->solutions_2d().count(), g_engine->solutions_1d().count(), int(f2D->parkedLabels().size()),
            f2D->plans().editedByHand(), f2D->btnAccept->isEnabled()};
}

void clickBox(gui::CheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCoreApplication::processEvents();
}

// The row of the edge-band editor that holds `name`.
int bandRow(const QString& name)
{
    gui::DataGrid& g = *fCantTypes->pgCantTypes;
    for (int r = g.firstDataRow(); r < g.rowCount(); ++r)
        if (g.cellText(TfCantTypes::kNameCol, r) == name)
            return r;
    return -1;
}

// Opens the edge-band editor from the Material menu, types into the column
// of band B1 a number other than it holds and presses OK.
void editBand(gui::ScriptedResponder& script, int col)
{
    script.expectModal(
        [col](gui::Form& form) {
            form.show();
            QCoreApplication::processEvents();
            gui::DataGrid& g = *fCantTypes->pgCantTypes;
            const int row = bandRow(QStringLiteral("B1"));
            EXPECT_GE(row, 0);
            if (row >= 0)
                type(g, col, row, QString::number(g.cellText(col, row).toDouble() + 1));
            QTest::mouseClick(fCantTypes->bbOk, Qt::LeftButton);
            return gui::ModalResult::None;
        },
        QStringLiteral("fCantTypes"));
}

// The demand's Extra dialog, closed with OK after a component is added, or
// with nothing touched.
void editExtras(gui::ScriptedResponder& script, bool add)
{
    script.expectModal(
        [add](gui::Form& form) {
            form.show();
            QCoreApplication::processEvents();
            if (add) {
                gui::DataGrid& g = *fExtraComponentsFromDemand->pgExtraComponents;
                clickToolCommand(fExtraComponentsFromDemand->btnAdd);
                const int row = g.rowCount() - 1;
                g.setCellText(TfExtraComponentsFromDemand::kNameCol, row, QStringLiteral("Hinge"));
                type(g, TfExtraComponentsFromDemand::kQuantityCol, row, QStringLiteral("8"));
            }
            QTest::mouseClick(fExtraComponentsFromDemand->bbOk, Qt::LeftButton);
            return gui::ModalResult::None;
        },
        QStringLiteral("fExtraComponentsFromDemand"));
}

// One way a person changes what a run reads, or seems to.
struct InputChange {
    const char* name;
    bool changes;    // whether what a run reads is different afterwards
    bool sheetsOnly; // meaningful only for a job of sheets
    std::function<void()> prepare; // before the run
    // The dialog the change goes through, as the person answers it; the
    // question, when one is due, comes after it.
    std::function<void(gui::ScriptedResponder&)> dialog;
    // The change itself.
    std::function<void()> act;
    // What the change alters, to see a No put it back.
    std::function<QString()> state;
};

class RunInputsTest : public PlanMouseTest {
protected:
    void showGrids()
    {
        f2D->pcMain->setActivePageIndex(0);
        QCoreApplication::processEvents();
    }
    // The demand's New, which takes the plans left by the job before.
    void newJob()
    {
        showGrids();
        f2D->DemandChanged = f2D->StockChanged = false;
        {
            gui::ScriptedResponder script(failOnSurprise);
            if (f2D->hasHandEdits())
                script.expectQuestion(gui::Answer::Yes, kHandEdits);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(f2D->btnComandaNoua), Qt::LeftButton);
            script.verifyDone();
        }
        ASSERT_EQ(g_engine->solutions_2d().count() + g_engine->solutions_1d().count(), 0);
        ResetStockGridToOneRow(*f2D->sgStock, project);
    }
    static TSimpleExtraComponentsList* m_demandComponents() { return f2D->m_demandExtraComponents.get(); }
    static QString firstDemandCell(int col) { return f2D->sgParts->cellText(col, f2D->sgParts->firstDataRow()); }
    void barRun()
    {
        demandRow(0, "1200", "0", "3", "steel");
        stockRow(0, "6000", "0", "2", "steel");
        gui::ScriptedResponder script;
        clickStart();
        QCoreApplication::processEvents();
        script.verifyDone();
        ASSERT_GT(g_engine->solutions_1d().count(), 0);
        ASSERT_EQ(g_engine->solutions_2d().count(), 0);
    }
    void typeDefect()
    {
        gui::DataGrid& grid = *f2D->sgStock;
        const int row = grid.firstDataRow();
        const int col = project.stock_defects_col;
        gui::ScriptedResponder script;
        script.expectModal(
            [](gui::Form&) {
                TfDefectsManager& d = *fDefectsManager;
                gui::DataGrid& g = *d.pgDefects;
                QTest::mouseClick(d.tbDefects->widgetForAction(d.btnAdd), Qt::LeftButton);
                const int r = g.rowCount() - 1;
                const char* sides[] = {"10", "10", "250", "350"}; // top, left, bottom, right
                for (int i = 0; i < 4; ++i)
                    type(g, g.toAbsoluteCol(i), r, QString::fromLatin1(sides[i]));
                QTest::mouseClick(d.bbOk, Qt::LeftButton);
                return gui::ModalResult::None;
            },
            QStringLiteral("fDefectsManager"));
        grid.scrollToCell(col, row);
        QCoreApplication::processEvents();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
        script.verifyDone();
    }
    void setBox(gui::CheckBox* box, bool on)
    {
        if (box->isChecked() != on)
            clickBox(box);
    }
    // Band B1 on the top edge of the first piece: the band box shows the
    // column, and typing a band the catalog lacks adds it there.
    void bandOnFirstPiece()
    {
        showGrids();
        setBox(f2D->cbCant, true);
        type(*f2D->sgParts, project.parts_band_top_col, f2D->sgParts->firstDataRow(), QStringLiteral("B1"));
    }
    QString bandCatalogEntry()
    {
        for (int32_t i = 0; i < project.edge_band_catalog.count; ++i) {
            const edgeband_as_number& band = project.edge_band_catalog.items[i];
            if (band.name.text == u"B1")
                return QString::number(FractionToDouble(band.thickness)) + QLatin1Char('/') +
                       QString::number(band.price);
        }
        return QStringLiteral("none");
    }

    std::vector<InputChange> changes()
    {
        return {
            {"Defects box ticked over a sheet with a defect", true, true,
             [this] {
                 setBox(f2D->cbDefects, true);
                 typeDefect();
                 setBox(f2D->cbDefects, false);
             },
             {}, [] { clickBox(f2D->cbDefects); }, [] { return QString::number(f2D->cbDefects->isChecked()); }},
            {"Defects box ticked, no sheet with a defect", false, true, [this] { setBox(f2D->cbDefects, false); },
             {}, [] { clickBox(f2D->cbDefects); }, [] { return QString::number(f2D->cbDefects->isChecked()); }},
            {"Grain box of the demand", true, false, [this] { setBox(f2D->cbDemandGrainDirection, true); }, {},
             [] { clickBox(f2D->cbDemandGrainDirection); },
             [] {
                 return QString::number(f2D->cbDemandGrainDirection->isChecked()) +
                        QString::number(f2D->cbInventoryGrainDirection->isChecked());
             }},
            {"Grain box of the stock", true, false, [this] { setBox(f2D->cbInventoryGrainDirection, true); }, {},
             [] { clickBox(f2D->cbInventoryGrainDirection); },
             [] {
                 return QString::number(f2D->cbDemandGrainDirection->isChecked()) +
                        QString::number(f2D->cbInventoryGrainDirection->isChecked());
             }},
            {"Edge band box, which only shows columns", false, false, [] {}, {}, [] { clickBox(f2D->cbCant); },
             [] { return QString::number(f2D->cbCant->isChecked()); }},
            {"A band's thickness in the edge-band catalog", true, true, [this] { bandOnFirstPiece(); },
             [](gui::ScriptedResponder& script) { editBand(script, TfCantTypes::kThicknessCol); },
             [] { pickMenuItem(f2D->menuBar(), f2D->miCantTypes); },
             [this] { return bandCatalogEntry(); }},
            {"A band's price in the edge-band catalog", false, true, [this] { bandOnFirstPiece(); },
             [](gui::ScriptedResponder& script) { editBand(script, TfCantTypes::kPriceCol); },
             [] { pickMenuItem(f2D->menuBar(), f2D->miCantTypes); },
             [this] { return bandCatalogEntry(); }},
            {"The demand's Extra dialog, a component added", true, false, [] {},
             [](gui::ScriptedResponder& script) { editExtras(script, true); },
             [] { QTest::mouseClick(qobject_cast<QAbstractButton*>(f2D->tbExtraComponents), Qt::LeftButton); },
             [] { return QString::number(m_demandComponents()->count); }},
            {"The demand's Extra dialog, OK with nothing changed", false, false, [] {},
             [](gui::ScriptedResponder& script) { editExtras(script, false); },
             [] { QTest::mouseClick(qobject_cast<QAbstractButton*>(f2D->tbExtraComponents), Qt::LeftButton); },
             [] { return QString::number(m_demandComponents()->count); }},
            // The check takes the space off: the cell keeps its value.
            {"A quantity typed again as it stands, a space after it", false, false, [] {}, {},
             [] {
                 type(*f2D->sgParts, project.parts_quantity_col, f2D->sgParts->firstDataRow(),
                      firstDemandCell(project.parts_quantity_col) + QLatin1Char(' '));
             },
             [] { return firstDemandCell(project.parts_quantity_col); }},
            {"Delete on an empty label cell", false, false, [] {}, {},
             [] {
                 gui::DataGrid& g = *f2D->sgParts;
                 ASSERT_TRUE(g.setFocusCell(project.parts_label_col, g.firstDataRow()));
                 g.setFocus();
                 QTest::keyClick(&g, Qt::Key_Delete);
             },
             [] { return firstDemandCell(project.parts_label_col); }},
        };
    }

    // The change made with the question (when due) answered `answer`.
    void make(const InputChange& c, bool asked, gui::Answer answer)
    {
        showGrids();
        gui::ScriptedResponder script(failOnSurprise);
        if (c.dialog)
            c.dialog(script);
        if (asked)
            script.expectQuestion(answer, kHandEdits);
        c.act();
        script.verifyDone();
    }
};

TEST_F(RunInputsTest, EveryChangeOfWhatARunReadsAsksAndDropsAndNoChangeKeepsAll)
{
    enum class Job { Sheets, HandEditedSheets, Bars };
    for (Job job : {Job::Sheets, Job::HandEditedSheets, Job::Bars}) {
        for (const InputChange& c : changes()) {
            if (job == Job::Bars && c.sheetsOnly)
                continue;
            SCOPED_TRACE(std::string(c.name) +
                         (job == Job::Sheets ? ", sheets" : job == Job::Bars ? ", bars" : ", edited by hand"));
            const bool handEdits = job == Job::HandEditedSheets;
            // Each answer on a job of its own; a change that changes nothing
            // is made once, and nothing is asked.
            const std::vector<gui::Answer> answers =
                !c.changes ? std::vector<gui::Answer>{gui::Answer::None}
                : handEdits ? std::vector<gui::Answer>{gui::Answer::No, gui::Answer::Yes}
                            : std::vector<gui::Answer>{gui::Answer::Yes};
            for (gui::Answer answer : answers) {
                newJob();
                showGrids();
                c.prepare();
                if (job == Job::Bars)
                    barRun();
                else if (handEdits)
                    editPlanAndParkAPiece();
                else
                    sampleRun();
                if (HasFailure())
                    return;
                f2D->DemandChanged = f2D->StockChanged = false;
                const Kept before = kept();
                const QString state = c.state();
                make(c, c.changes && handEdits, answer);
                if (!c.changes || answer == gui::Answer::No) {
                    EXPECT_EQ(kept(), before);
                    EXPECT_FALSE(f2D->DemandChanged || f2D->StockChanged);
                    if (answer == gui::Answer::No) {
                        EXPECT_EQ(c.state(), state) << "a No puts the change back";
                    }
                } else {
                    EXPECT_NE(c.state(), state);
                    EXPECT_EQ(g_engine->solutions_2d().count() + g_engine->solutions_1d().count(), 0);
                    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
                    EXPECT_FALSE(f2D->btnAccept->isEnabled());
                }
                if (HasFailure())
                    return;
            }
        }
    }
}

// Every control a person can change in the window, tried in turn over a
// job of sheets and one of bars: each one that changes what a run reads is
// in the window's list of run inputs and is off while a run goes; and every
// entry of that list changes what a run reads, or is a button or a menu
// whose dialogs and files set it, off during a run too. A control added
// later to what a run reads fails here until it is listed.
class RunInputControlsTest : public RunInputsTest {
protected:
    // What the person can change with a click or a key, page by page.
    std::vector<QWidget*> changeableControls()
    {
        std::vector<QWidget*> found;
        for (int page = 0; page < f2D->pcMain->pageCount(); ++page) {
            f2D->pcMain->setActivePageIndex(page);
            QCoreApplication::processEvents();
            for (QWidget* w : f2D->findChildren<QWidget*>()) {
                if (!w->isVisible() || !w->isEnabled() || std::find(found.begin(), found.end(), w) != found.end())
                    continue;
                const auto* button = qobject_cast<QAbstractButton*>(w);
                const auto* line = qobject_cast<QLineEdit*>(w);
                const bool partOfAnother = line && (qobject_cast<QComboBox*>(line->parentWidget()) ||
                                                    qobject_cast<QAbstractSpinBox*>(line->parentWidget()));
                if ((button && button->isCheckable()) || qobject_cast<QComboBox*>(w) ||
                    qobject_cast<QAbstractSpinBox*>(w) || (line && !line->isReadOnly() && !partOfAnother) ||
                    qobject_cast<gui::DataGrid*>(w))
                    found.push_back(w);
            }
        }
        showGrids();
        return found;
    }
    // Whether a change of `w` changes the digest of what a run reads; the
    // control is put back afterwards.
    bool changesWhatARunReads(QWidget* w)
    {
        const QByteArray before = f2D->currentRunInputs();
        bool changed = false;
        gui::ScriptedResponder script([](const QString&) {}); // whatever a control asks, refused
        if (auto* grid = qobject_cast<gui::DataGrid*>(w)) {
            const int row = grid->firstDataRow();
            for (int col = 0; col < grid->colCount() && row < grid->rowCount(); ++col) {
                if (!grid->isColVisible(col))
                    continue;
                const QString text = grid->cellText(col, row);
                grid->setCellText(col, row, text == QLatin1String("7") ? QStringLiteral("8") : QStringLiteral("7"));
                changed = changed || f2D->currentRunInputs() != before;
                grid->setCellText(col, row, text);
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            QAbstractButton* wasChecked = button;
            if (button->autoExclusive())
                for (QAbstractButton* b : button->parentWidget()->findChildren<QAbstractButton*>())
                    if (b->autoExclusive() && b->isChecked())
                        wasChecked = b;
            const QPoint at = qobject_cast<QCheckBox*>(w) ? QPoint(8, w->height() / 2) : w->rect().center();
            QTest::mouseClick(button, Qt::LeftButton, {}, at);
            changed = f2D->currentRunInputs() != before;
            QTest::mouseClick(wasChecked, Qt::LeftButton, {},
                              wasChecked == button ? at : wasChecked->rect().center());
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            const QString text = line->text();
            line->selectAll();
            QTest::keyClicks(line, QStringLiteral("7"));
            changed = f2D->currentRunInputs() != before;
            line->setText(text);
        } else {
            // A list box or a spin box: one step and back.
            auto* combo = qobject_cast<QComboBox*>(w);
            const bool last = combo && combo->currentIndex() + 1 >= combo->count();
            QTest::keyClick(w, last ? Qt::Key_Up : Qt::Key_Down);
            changed = f2D->currentRunInputs() != before;
            QTest::keyClick(w, last ? Qt::Key_Down : Qt::Key_Up);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(f2D->currentRunInputs(), before) << "put back: " << w->objectName().toStdString();
        return changed;
    }
    static bool listed(const QWidget* w)
    {
        for (const Tf2D::RunInputControl& input : f2D->runInputControls())
            if (input.control == w)
                return true;
        return false;
    }
    static bool onDuringTheRun(const QObject* control)
    {
        if (const auto* menu = qobject_cast<const QMenu*>(control))
            return menu->menuAction()->isEnabled();
        return qobject_cast<const QWidget*>(control)->isEnabled();
    }
};

TEST_F(RunInputControlsTest, WhatChangesARunsInputIsListedAndOffDuringARunAndNothingListedIsDead)
{
    std::set<const QObject*> inputs; // what changed what a run reads, in either job
    std::set<const QObject*> tried;
    for (const bool sheets : {true, false}) {
        SCOPED_TRACE(sheets ? "sheets" : "bars");
        newJob();
        showGrids();
        // Rows where every box the run reads by has something to decide:
        // a grain and, on the sheet, a defect.
        setBox(f2D->cbDemandGrainDirection, true);
        if (sheets) {
            demandRow(0, "700", "400", "2");
            stockRow(0, "2000", "1000", "2");
            setBox(f2D->cbDefects, true);
            typeDefect();
        } else {
            demandRow(0, "1200", "0", "3", "steel");
            stockRow(0, "6000", "0", "2", "steel");
        }
        std::vector<QWidget*> changing;
        for (QWidget* w : changeableControls()) {
            tried.insert(w);
            if (!changesWhatARunReads(w))
                continue;
            changing.push_back(w);
            inputs.insert(w);
            EXPECT_TRUE(listed(w)) << w->objectName().toStdString() << " changes what a run reads, unlisted";
        }
        ASSERT_FALSE(changing.empty());
        bool looked = false;
        QTimer::singleShot(0, f2D, [&] {
            ASSERT_TRUE(f2D->RunInProgress);
            looked = true;
            for (QWidget* w : changing)
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << " on during a run";
            for (const Tf2D::RunInputControl& input : f2D->runInputControls())
                EXPECT_FALSE(onDuringTheRun(input.control)) << input.control->objectName().toStdString();
        });
        gui::ScriptedResponder script(failOnSurprise);
        clickStart();
        QCoreApplication::processEvents();
        script.verifyDone();
        EXPECT_TRUE(looked);
    }
    // A listed control a person changes in place must change what a run
    // reads; the rest open the dialogs and load the files that do.
    for (const Tf2D::RunInputControl& input : f2D->runInputControls()) {
        if (tried.count(input.control)) {
            EXPECT_TRUE(inputs.count(input.control))
                << input.control->objectName().toStdString() << " listed, reads nothing";
        }
    }
}

// The defect ticked in under a plan: the plan that ignored it goes, and the
// next run keeps every piece off the defect.
TEST_F(RunInputsTest, DefectsTickedUnderAPlanTakeItAndTheNextRunAvoidsTheDefect)
{
    demandRow(0, "300", "200", "5");
    stockRow(0, "1000", "500", "1");
    setBox(f2D->cbDefects, true);
    typeDefect();
    setBox(f2D->cbDefects, false);
    run();
    clickBox(f2D->cbDefects);
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    run();
    const Solution2D& p = plan();
    for (int i = 0; i < p.num_pieces; ++i) {
        const TFractionalPiece2D& piece = p.pieces[i];
        const bool clear = D(piece.top_x) >= 350 || D(piece.bottom_x) <= 10 || D(piece.top_y) >= 250 ||
                           D(piece.bottom_y) <= 10;
        EXPECT_TRUE(clear) << "piece " << i << " lies over the defect";
    }
}

// Accept checks the plans against the stock as its save reads it, with the
// grain and the defects a run leaves out by its boxes left out: under every
// setting of the two boxes, a run's plans are the stock's own and Accept
// takes them.
TEST_F(RunInputsTest, AcceptTakesARunsPlansUnderEverySettingOfTheGrainAndDefectsBoxes)
{
    for (const bool grain : {false, true}) {
        for (const bool defects : {false, true}) {
            SCOPED_TRACE(std::string(grain ? "grain" : "no grain") + (defects ? ", defects" : ", no defects"));
            newJob();
            demandRow(0, "300", "200", "2");
            stockRow(0, "1000", "500", "2");
            setBox(f2D->cbDefects, true);
            typeDefect();
            setBox(f2D->cbDefects, defects);
            setBox(f2D->cbInventoryGrainDirection, grain);
            run();
            ASSERT_TRUE(f2D->btnAccept->isEnabled());
            {
                gui::ScriptedResponder script(failOnSurprise);
                QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
                script.verifyDone();
            }
            EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
            EXPECT_FALSE(f2D->btnAccept->isEnabled());
        }
    }
}

// A setting changed where no command could ask (the settings dialog's field
// written from outside any of its commands): Accept finds the plans no
// longer belong to the data and takes nothing out of the stock.
TEST_F(RunInputsTest, AcceptCatchesAValueChangedUnderneathTheWindow)
{
    sampleRun();
    const QString stock = f2D->sgStock->cellText(project.stock_quantity_col, f2D->sgStock->firstDataRow());
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("8"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
    }
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
    EXPECT_EQ(f2D->sgStock->cellText(project.stock_quantity_col, f2D->sgStock->firstDataRow()), stock);

    // Put back as it was, the data matches a new run's plans, which Accept takes.
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    run();
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton, {}, QPoint(4, 4));
        script.verifyDone();
    }
    EXPECT_TRUE(f2D->UndoAccept1->isEnabled());
}

// Over the hand's edits the next hand edit asks first; a No keeps the plans
// to look at, but never to accept, and asks no more; a Yes lets them go.
TEST_F(RunInputsTest, AHandEditCatchesAValueChangedUnderneathAndAsksOverTheHandsEdits)
{
    for (gui::Answer answer : {gui::Answer::No, gui::Answer::Yes}) {
        SCOPED_TRACE(answer == gui::Answer::No ? "No" : "Yes");
        newJob();
        editPlanAndParkAPiece();
        fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("6"));
        const int k = pieceOfRow(0);
        ASSERT_GE(k, 0);
        const Kept before = kept();
        {
            // The press that would pick the piece up asks; after a Yes there
            // is no plan left to carry it over.
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(answer, kHandEdits);
            press(middleOf(plan().pieces[k]));
            script.verifyDone();
            if (answer == gui::Answer::No)
                release(parkingPoint(240));
        }
        if (answer == gui::Answer::Yes) {
            EXPECT_EQ(g_engine->solutions_2d().count(), 0);
            EXPECT_TRUE(f2D->parkedLabels().isEmpty());
            continue;
        }
        // Nothing was moved; Accept is off for good; the next edit goes on.
        Kept now = before;
        now.accept = false;
        EXPECT_EQ(kept(), now);
        {
            gui::ScriptedResponder script(failOnSurprise);
            drag(middleOf(plan().pieces[k]), parkingPoint(240));
            script.verifyDone();
        }
        EXPECT_EQ(f2D->parkedLabels().size(), before.parked + 1);
        EXPECT_FALSE(f2D->btnAccept->isEnabled());
    }
}

// A parked piece dropped back onto plans the data no longer matches is not
// placed: the label goes home, and the question comes once its event is
// over. A Yes drops the plans and the labels with them; a No keeps them to
// look at, never to accept.
TEST_F(RunInputsTest, AParkedPieceDroppedOnPlansTheDataNoLongerMatchesIsNotPlaced)
{
    for (gui::Answer answer : {gui::Answer::No, gui::Answer::Yes}) {
        SCOPED_TRACE(answer == gui::Answer::No ? "No" : "Yes");
        newJob();
        editPlanAndParkAPiece();
        fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("6"));
        const Kept before = kept();
        const int pieces = plan().num_pieces;
        QLabel* parked = f2D->parkedLabels().front();
        const QPoint home = parked->pos();
        const TFractionalWaste w = plan().wastes[largestWaste()];
        {
            gui::ScriptedResponder script(failOnSurprise);
            script.expectQuestion(answer, kHandEdits);
            dragLabel(parked, at(D(w.top_x) + 10, D(w.top_y) + 10));
            QCoreApplication::processEvents();
            script.verifyDone();
        }
        if (answer == gui::Answer::Yes) {
            EXPECT_EQ(g_engine->solutions_2d().count(), 0);
            EXPECT_TRUE(f2D->parkedLabels().isEmpty());
            EXPECT_FALSE(f2D->btnAccept->isEnabled());
            continue;
        }
        Kept now = before;
        now.accept = false;
        EXPECT_EQ(kept(), now);
        EXPECT_EQ(plan().num_pieces, pieces);
        ASSERT_EQ(f2D->parkedLabels().size(), 1);
        EXPECT_EQ(f2D->parkedLabels().front()->pos(), home);
    }
}

// A cell copied onto itself, and a paste that writes what the cells hold,
// change nothing: the plans, the edit flag and Accept stay.
TEST_F(RunInputsTest, ACellPastedOntoItselfKeepsThePlans)
{
    sampleRun();
    showGrids();
    gui::DataGrid& g = *f2D->sgParts;
    const int row = g.firstDataRow();
    g.setFocusCell(project.parts_length_col, row);
    g.setFocus();
    f2D->DemandChanged = false;
    const Kept before = kept();
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
        script.verifyDone();
    }
    EXPECT_EQ(kept(), before);
    EXPECT_FALSE(f2D->DemandChanged);

    // A paste of another size is a change like any other.
    g.setFocusCell(project.parts_width_col, row);
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
        script.verifyDone();
    }
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
}

} // namespace
