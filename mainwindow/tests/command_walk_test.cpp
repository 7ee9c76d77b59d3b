// Every command a person can reach, walked over plans they care about: the
// menu bar's items, the tool bars' buttons with their drop-downs and boxes,
// the option boxes above the grids, the grids' column titles and keys, every
// cell of a row through its own editor (text, list, picture list, check box,
// button) on the first row and on the last, and the plan's popup. The
// commands are read from the window itself, so one added later is walked
// too. Every question is answered No (or Cancel where No would go on), and
// every dialog and form is cancelled; a second walk takes every form's OK
// instead, with a change made in those that change the data.
//
// Over a plan edited by hand with a piece parked beside it, and again right
// after that plan was accepted, no command may lose the edit, the parked
// piece, Accept or Undo Accept: a command that would, asks first, and the No
// leaves everything as it was. Right after an accept of plans as the run
// made them, a command refused everything it asked (a file dialog cancelled,
// say) keeps Undo Accept, and a sort keeps it as well.

#include "pick_language.h"
#include "plan_mouse_fixture.h"
#include "ui_events.h"

#include "dialogs/defects_manager.h"
#include "dialogs/inventory_history.h"
#include "dialogs/set_edge_band.h"
#include "dialogs/set_grinding.h"
#include "dialogs/set_trim_edge.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_general.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/window_texts.h"
#include "model/demand_files.h"
#include "model/stock_history_files.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <set>
#include <sstream>
#include <vector>

namespace {

using namespace mwtest;

const QString kHandEdits = QStringLiteral("changed by hand");

// What the person changes in a form before its OK, for the forms that
// change the data the plans were made from; nothing in any other.
void changeSomething(gui::Form& form)
{
    auto typeOver = [](QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    if (&form == fSetEdgeBand) {
        fSetEdgeBand->cbCant1->setEditText(fSetEdgeBand->cbCant1->currentText() + QStringLiteral("x"));
    } else if (&form == fSetGrinding || &form == fSetTrimEdge) {
        typeOver(static_cast<SideEditsForm&>(form).eEdge1, QStringLiteral("3"));
    } else if (&form == fDefectsManager) {
        QTest::mouseClick(fDefectsManager->tbDefects->widgetForAction(fDefectsManager->btnAdd), Qt::LeftButton);
        gui::DataGrid& g = *fDefectsManager->pgDefects;
        const int row = g.rowCount() - 1;
        const char* sides[] = {"10", "20", "30", "40"};
        for (int i = 0; i < 4; ++i)
            g.setCellText(g.toAbsoluteCol(i), row, QString::fromLatin1(sides[i]));
    } else if (&form == fTechnicalSettings2D) {
        typeOver(fTechnicalSettings2D->eGrosimeaTaieturii2D, QStringLiteral("5"));
    } else if (&form == fTechnicalSettings1D) {
        typeOver(fTechnicalSettings1D->eGrosimeaTaieturii1D, QStringLiteral("7"));
    } else if (&form == fTechnicalSettingsGeneral) {
        auto* fractions = static_cast<QComboBox*>(fTechnicalSettingsGeneral->cbRoundFractionsTo);
        fractions->setCurrentIndex(fractions->currentIndex() == 0 ? 1 : 0);
    }
}

// Plays the person who takes a form's OK: the change above, then its OK
// button (a form without one is left as if OK closed it).
int takeOk(gui::Form& form)
{
    changeSomething(form);
    for (gui::Button* button : form.findChildren<gui::Button*>())
        if (button->modalResult() == gui::ModalResult::Ok && button->isEnabled()) {
            button->click();
            return gui::ModalResult::None; // what the click left stands
        }
    return gui::ModalResult::Ok;
}

// The person who says No: No to a yes-or-no question and to deleting rows
// or the inventory, Cancel where else it is offered (No there goes on
// without saving), OK to a message; every dialog and form cancelled, or
// with `okForms` taken with OK; no page opened. Every request is kept.
class SaysNo : public gui::Responder {
public:
    explicit SaysNo(bool okForms = false)
        : m_okForms(okForms)
    {
        m_previous = gui::Interaction::setResponder(this);
    }
    ~SaysNo() override { gui::Interaction::setResponder(m_previous); }
    SaysNo(const SaysNo&) = delete;
    SaysNo& operator=(const SaysNo&) = delete;

    gui::Answer message(const gui::Request& r) override
    {
        asked.push_back(r);
        if (r.kind != gui::RequestKind::Question)
            return gui::Answer::Ok;
        switch (r.buttons) {
        case gui::MessageButtons::YesNo: return gui::Answer::No;
        case gui::MessageButtons::Ok: return gui::Answer::Ok;
        case gui::MessageButtons::YesNoCancel:
            if (r.text == lt(txtYouWantToDeleteThePiece) || r.text == lt(txtYouWantToDeleteTheInventory))
                return gui::Answer::No;
            return gui::Answer::Cancel;
        default: return gui::Answer::Cancel;
        }
    }
    std::optional<QString> input(const gui::Request& r) override { return note(r, std::nullopt); }
    std::optional<gui::FileChoice> openFile(const gui::Request& r) override { return note(r, std::nullopt); }
    std::optional<gui::FileChoice> saveFile(const gui::Request& r) override { return note(r, std::nullopt); }
    std::optional<QString> folder(const gui::Request& r) override { return note(r, std::nullopt); }
    std::optional<QColor> color(const gui::Request& r) override { return note(r, std::nullopt); }
    std::optional<QFont> font(const gui::Request& r) override { return note(r, std::nullopt); }
    bool print(const gui::Request& r, QPrinter&) override { return note(r, false); }
    int modal(const gui::Request& r, gui::Form& form) override
    {
        asked.push_back(r);
        if (!m_okForms)
            return gui::ModalResult::Cancel;
        const int result = form.runHeadless(takeOk);
        return result == gui::ModalResult::None ? int(gui::ModalResult::Cancel) : result;
    }
    bool openUrl(const gui::Request& r) override { return note(r, false); }

    // Something was put to the person and refused: a question answered No or
    // Cancel, a dialog or form cancelled (a message only read is not).
    bool refusedSomething() const
    {
        for (const gui::Request& r : asked)
            if (r.kind != gui::RequestKind::Message &&
                !(r.kind == gui::RequestKind::Question && r.buttons == gui::MessageButtons::Ok))
                return true;
        return false;
    }

    QString what() const
    {
        QStringList all;
        for (const gui::Request& r : asked)
            all << QString::fromLatin1(gui::requestKindName(r.kind)) + QLatin1Char(' ') + r.formName +
                       QLatin1Char(' ') + r.text.left(60);
        return all.join(QStringLiteral(" | "));
    }

    bool askedAboutHandEdits() const
    {
        for (const gui::Request& r : asked)
            if (r.kind == gui::RequestKind::Question && r.text.contains(kHandEdits))
                return true;
        return false;
    }

    std::vector<gui::Request> asked;

private:
    template <typename T>
    T note(const gui::Request& r, T answer)
    {
        asked.push_back(r);
        return answer;
    }
    gui::Responder* m_previous = nullptr;
    bool m_okForms = false;
};

// What no command may take from the person without asking.
struct Watched {
    std::string plans;
    QStringList parked;
    bool editedByHand = false;
    bool accept = false;
    bool undoAccept = false;

    bool operator==(const Watched&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Watched& w)
{
    return out << (w.plans.empty() ? "no plans" : "plans") << ", parked [" << w.parked.join(',').toStdString()
               << "], " << (w.editedByHand ? "edited" : "not edited") << ", Accept "
               << (w.accept ? "on" : "off") << ", Undo Accept " << (w.undoAccept ? "on" : "off");
}

Watched watch()
{
    Watched w;
    for (int i = 0; i < g_engine->solutions_2d().count(); ++i)
        w.plans += dump(g_engine->solutions_2d().at(i)) + "\n";
    for (QLabel* label : f2D->parkedLabels())
        w.parked << label->text();
    w.editedByHand = f2D->plans().editedByHand();
    w.accept = f2D->btnAccept->isEnabled();
    w.undoAccept = f2D->UndoAccept1->isEnabled();
    return w;
}

// What a step of the walk is.
enum class Kind {
    Menu,  // an item of the menu bar or of a tool button's drop-down
    Tool,  // a tool-bar button, box or list
    Title, // a column title: a sort, no change of data
    Cell,  // a cell through its editor, or a key in a grid
    Popup, // the plan's popup
};

struct Step {
    QString name;
    Kind kind;
    std::function<void()> take;
};

void settle()
{
    QCoreApplication::processEvents();
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    for (gui::DataGrid* g : {f2D->sgParts, f2D->sgStock})
        if (g->isEditing())
            QTest::keyClick(keyTarget(*g), Qt::Key_Escape);
    QCoreApplication::processEvents();
}

bool reachable(QAction* item)
{
    for (QObject* o = item; o; o = o->parent()) {
        if (auto* menu = qobject_cast<QMenu*>(o))
            if (!menu->menuAction()->isVisible() || !menu->menuAction()->isEnabled())
                return false;
        if (o == f2D->menuBar())
            break;
    }
    return item->isVisible();
}

// The items under the menu bar, each chosen through the menus above it; an
// item no menu shows is taken as its keys would take it.
void menuSteps(const QList<QAction*>& actions, const std::set<QAction*>& skip, std::vector<Step>& steps)
{
    for (QAction* a : actions) {
        if (a->isSeparator() || skip.count(a))
            continue;
        if (QMenu* menu = a->menu()) {
            menuSteps(menu->actions(), skip, steps);
            continue;
        }
        steps.push_back({QStringLiteral("menu ") + a->objectName() + QLatin1Char(' ') + a->text(), Kind::Menu, [a] {
                             if (!a->isEnabled())
                                 return;
                             if (reachable(a))
                                 pickMenuItem(f2D->menuBar(), a);
                             else
                                 a->trigger();
                         }});
    }
}

void clickTwice(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
    QTest::mouseClick(b, Qt::LeftButton);
}

void toolSteps(QToolBar* bar, const std::set<QObject*>& skip, std::vector<Step>& steps)
{
    for (QAction* a : bar->actions()) {
        QWidget* w = bar->widgetForAction(a);
        if (!w || skip.count(w))
            continue;
        const QString name = QStringLiteral("tool ") + w->objectName();
        if (auto* button = qobject_cast<QToolButton*>(w)) {
            steps.push_back({name, Kind::Tool, [button] {
                                 if (!button->isVisible() || !button->isEnabled())
                                     return;
                                 if (button->isCheckable())
                                     clickTwice(button);
                                 else
                                     QTest::mouseClick(button, Qt::LeftButton);
                             }});
            if (QMenu* menu = button->menu())
                for (QAction* item : menu->actions())
                    if (!item->isSeparator() && !skip.count(item))
                        steps.push_back({name + QStringLiteral(" > ") + item->objectName(), Kind::Menu, [button, item] {
                                             // The drop-down opens on its arrow into a menu
                                             // of its own; its items run as chosen there.
                                             if (button->isVisible() && button->isEnabled() && item->isEnabled())
                                                 item->trigger();
                                         }});
        } else if (auto* box = qobject_cast<QAbstractButton*>(w)) {
            steps.push_back({name, Kind::Tool, [box] {
                                 if (box->isVisible() && box->isEnabled())
                                     clickTwice(box);
                             }});
        } else if (w == f2D->cbLanguage) {
            steps.push_back({name, Kind::Tool, [] {
                                 pickLanguage(*f2D, QStringLiteral("German"));
                                 pickLanguage(*f2D, QStringLiteral("English"));
                             }});
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            steps.push_back({name, Kind::Tool, [list] {
                                 const int was = list->currentIndex();
                                 list->setCurrentIndex(was == 0 ? 1 : 0);
                                 settle();
                                 list->setCurrentIndex(was);
                             }});
        }
    }
}

// The option boxes above a grid, each ticked and back.
void optionSteps(QWidget* panel, std::vector<Step>& steps)
{
    for (QAbstractButton* box : panel->findChildren<QAbstractButton*>())
        steps.push_back({QStringLiteral("option ") + box->objectName(), Kind::Tool, [box] {
                             if (box->isVisible() && box->isEnabled())
                                 clickTwice(box);
                         }});
}

// Picks the next item of a cell's open list with the mouse, as a person
// does once Space has opened it, and takes it with Return.
void pickFromList(gui::DataGrid& g)
{
    auto* list = qobject_cast<QComboBox*>(g.editorWidget());
    ASSERT_TRUE(list);
    if (!list->view()->isVisible())
        list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }, 5000));
    QAbstractItemView* view = list->view();
    const QModelIndex item = view->model()->index((std::max(list->currentIndex(), 0) + 1) % list->count(), 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QCoreApplication::processEvents();
    if (g.isEditing())
        QTest::keyClick(keyTarget(g), Qt::Key_Return);
}

void showGrids()
{
    if (!f2D->sgParts->isVisible())
        f2D->pcMain->setActivePageIndex(0);
    QCoreApplication::processEvents();
}

QPoint cellPoint(gui::DataGrid& g, int col, int row)
{
    g.scrollToCell(col, std::max(row, g.firstDataRow()));
    QCoreApplication::processEvents();
    return g.cellRect(col, row).center();
}

// Where a person clicks a column's title: in its middle, clear of its
// borders (a press there sizes the column) and of a box standing there.
QPoint titlePoint(gui::DataGrid& g, int col)
{
    const QRect title = g.cellRect(col, 0);
    QPoint at(title.center().x(), title.top() + 4);
    if (g.hasCheckBox(col, 0) && g.checkBoxRect(col, 0).contains(at))
        at.setX(title.right() - 6);
    return at;
}

// A click on each shown column's title.
void titleSteps(gui::DataGrid* g, std::vector<Step>& steps)
{
    for (int col = g->fixedCols(); col < g->colCount(); ++col)
        steps.push_back({g->objectName() + QStringLiteral(" title ") + QString::number(col), Kind::Title, [g, col] {
                             showGrids();
                             if (!g->isColVisible(col))
                                 return;
                             cellPoint(*g, col, 0);
                             ASSERT_FALSE(g->cellRect(col, 0).isEmpty());
                             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, titlePoint(*g, col));
                         }});
    // The boxes in the titles stand for their whole columns.
    for (int col = 0; col < g->colCount(); ++col)
        for (int row = 0; row < g->fixedRows(); ++row)
            steps.push_back(
                {g->objectName() + QStringLiteral(" title box ") + QString::number(col), Kind::Cell, [g, col, row] {
                     showGrids();
                     if (!g->isColVisible(col) || !g->hasCheckBox(col, row))
                         return;
                     cellPoint(*g, col, row);
                     QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->checkBoxRect(col, row).center());
                 }});
}

// A cell through its own editor, as a person takes it: a box clicked, a
// button pressed, a list or picture list opened with Space, moved on and
// taken with Return, a text typed and taken with Return. A cell with a
// dialog of its own opens it on the click.
void takeCell(gui::DataGrid& g, int col, int row)
{
    showGrids();
    if (!g.isColVisible(col) || g.isColReadOnly(col))
        return;
    const QPoint at = cellPoint(g, col, row);
    if (g.hasCheckBox(col, row)) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.checkBoxRect(col, row).center());
        return;
    }
    auto* person = dynamic_cast<SaysNo*>(&gui::Interaction::responder());
    const size_t asked = person ? person->asked.size() : 0;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
    if (g.hasButton(col, row))
        return; // the click pressed it
    if (person && person->asked.size() > asked)
        return; // the cell's own dialog had the click
    if (col < g.fixedCols())
        return;
    QTest::keyClick(&g, Qt::Key_Space);
    if (!g.isEditing())
        return;
    QWidget* keys = keyTarget(g);
    if (!qobject_cast<QLineEdit*>(keys)) {
        pickFromList(g);
        return;
    }
    QTest::keyClick(keys, Qt::Key_Backspace);
    QTest::keyClicks(keys, QStringLiteral("7"));
    QTest::keyClick(keyTarget(g), Qt::Key_Return);
}

// Each shown cell of the first row, and of the last.
void cellSteps(gui::DataGrid* g, std::vector<Step>& steps)
{
    for (bool last : {false, true})
        for (int col = 0; col < g->colCount(); ++col)
            steps.push_back({g->objectName() + (last ? QStringLiteral(" last row cell ") : QStringLiteral(" cell ")) +
                                 QString::number(col),
                             Kind::Cell,
                             [g, col, last] { takeCell(*g, col, last ? g->rowCount() - 1 : g->firstDataRow()); }});
}

// The keys a grid acts on, on its first and its last row.
void keySteps(gui::DataGrid* g, std::vector<Step>& steps)
{
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool lastCell;
    };
    const Key keys[] = {
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, false}, {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, false},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, false},  {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, false},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, false},  {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, false},
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, false},  {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, false},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, false},  {"F9", Qt::Key_F9, Qt::NoModifier, false},
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, false},
        {"Down", Qt::Key_Down, Qt::NoModifier, true},       {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
    };
    for (const Key& k : keys)
        steps.push_back({g->objectName() + QStringLiteral(" key ") + QLatin1String(k.name), Kind::Cell, [g, k] {
                             showGrids();
                             QApplication::clipboard()->setText(QStringLiteral("500\t300\t1"));
                             const int row = k.lastCell ? g->rowCount() - 1 : g->firstDataRow();
                             const int col = k.lastCell ? g->lastVisibleCol() : g->firstVisibleDataCol();
                             // Reached with the arrow keys: a click would press a
                             // button or a box standing in the cell.
                             cellPoint(*g, col, row);
                             ASSERT_TRUE(g->setFocusCell(col, row));
                             g->setFocus();
                             QTest::keyClick(g, k.key, k.modifiers);
                         }});
}

class CommandWalkTest : public PlanMouseTest {
protected:
    void SetUp() override
    {
        PlanMouseTest::SetUp();
        fSetariInterfata->cbGroupSimilarLayouts->setChecked(false);
        // Every column there is, so every kind of cell is walked.
        for (gui::CheckBox* box : {f2D->cbDemandIndex, f2D->cbDemandGrainDirection, f2D->cbCant, f2D->cbGrinding,
                                   f2D->cbAngles, f2D->cbCustomerName, f2D->cbInventoryIndex, f2D->cbTrim,
                                   f2D->cbRepositoryPriority, f2D->cbDefects})
            if (!box->isChecked())
                box->click();
        // The cells with dialogs of their own open them.
        mwtest::openSideDialogsFromTheirCells();
        // The data and the plan side by side, both within reach.
        if (!f2D->cbTwoPanels->isChecked())
            f2D->cbTwoPanels->click();
        QCoreApplication::processEvents();
        spareStockRow();
    }

    // A stock row of a material the job does not use, so that the stock has
    // a last row other than its first.
    void spareStockRow() { stockRow(1, "1200", "600", "2", "oak"); }

    void accept()
    {
        gui::ScriptedResponder script([](const QString&) {});
        QTest::mouseClick(f2D->btnAccept, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(f2D->UndoAccept1->isEnabled());
        ASSERT_FALSE(f2D->btnAccept->isEnabled());
    }

    // Every command of the window, in the order of the walk.
    std::vector<Step> commands()
    {
        std::vector<Step> steps;
        // Accept and Undo Accept are what is watched; Exit ends the program.
        const std::set<QAction*> skipItems = {f2D->UndoAccept1, f2D->Exit1, f2D->miAcceptAll, f2D->miAcceptCurrent};
        menuSteps(f2D->menuBar()->actions(), skipItems, steps);
        std::set<QObject*> skipTools(skipItems.begin(), skipItems.end());
        skipTools.insert(f2D->btnAccept);
        for (QToolBar* bar : f2D->findChildren<QToolBar*>())
            toolSteps(bar, skipTools, steps);
        optionSteps(f2D->pDemandOptions, steps);
        optionSteps(f2D->pInventoryOptions, steps);
        for (gui::DataGrid* g : {f2D->sgParts, f2D->sgStock}) {
            titleSteps(g, steps);
            cellSteps(g, steps);
            keySteps(g, steps);
        }
        steps.push_back({QStringLiteral("the plan's popup on a piece"), Kind::Popup, [this] {
                             if (!f2D->activeSheetPlan() || plan().num_pieces == 0)
                                 return;
                             rightClick(middleOf(plan().pieces[0]));
                             // Its command edits the plan by hand, which is the
                             // person's own doing: while the plan still takes
                             // edits it is only opened, and closed again.
                             if (popupOpen() && f2D->plansTakenByAccept())
                                 chooseCommand();
                         }});
        return steps;
    }

    // Takes each command with every question answered No; `mustKeep` says
    // whether a step must have left what is watched as it was.
    // A step free to change what is watched, and that did, is followed by
    // `again`, which brings the start of the walk back.
    void walk(const std::function<bool(const Step&, const SaysNo&)>& mustKeep, const std::function<void()>& again = {},
              bool okForms = false)
    {
        const std::vector<Step> steps = commands();
        ASSERT_GT(steps.size(), 100u);
        int askedCount = 0;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name.toStdString());
            const Watched before = watch();
            SaysNo no(okForms);
            step.take();
            settle();
            if (no.askedAboutHandEdits())
                ++askedCount;
            if (mustKeep(step, no)) {
                EXPECT_EQ(watch(), before) << (no.askedAboutHandEdits() ? "asked, and No" : "not asked") << "; "
                                           << no.what().toStdString();
            } else if (again && watch() != before) {
                gui::ScriptedResponder quiet([](const QString&) {});
                again();
            }
            if (HasFailure())
                return;
        }
        m_asked = askedCount;
    }

    int m_asked = 0;
};

TEST_F(CommandWalkTest, NoCommandTakesAHandEditAParkedPieceOrAcceptWithoutAsking)
{
    editPlanAndParkAPiece();
    const Watched edited = watch();
    ASSERT_TRUE(edited.accept);
    walk([](const Step&, const SaysNo&) { return true; });
    if (HasFailure())
        return;
    EXPECT_GT(m_asked, 10) << "the commands that change the data asked";
    EXPECT_EQ(watch(), edited);

    // Accepted as it stands: the parked piece waits on, and nothing takes
    // the accept away either.
    accept();
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    walk([](const Step&, const SaysNo&) { return true; });
    EXPECT_GT(m_asked, 10);
}

TEST_F(CommandWalkTest, EveryFormTakenWithOkAsksBeforeItsChangeAndNoLosesNothing)
{
    editPlanAndParkAPiece();
    const Watched edited = watch();
    auto always = [](const Step&, const SaysNo&) { return true; };
    walk(always, {}, true);
    if (HasFailure())
        return;
    EXPECT_GT(m_asked, 10);
    EXPECT_EQ(watch(), edited);
    accept();
    walk(always, {}, true);
}

TEST_F(CommandWalkTest, RightAfterAnAcceptNothingRefusedOrSortedTakesUndoAcceptAway)
{
    sampleRun();
    accept();
    // Commands that change the data may take the accept away as they always
    // did; a command answered No or Cancel throughout, and a sort, may not.
    walk([](const Step& step, const SaysNo& no) { return step.kind == Kind::Title || no.refusedSomething(); },
         [this] {
             // The job typed again from empty grids, run and accepted.
             ResetGridToOneRow(*f2D->sgParts);
             ResetStockGridToOneRow(*f2D->sgStock, project);
             spareStockRow();
             sampleRun();
             accept();
         });
}

TEST_F(CommandWalkTest, AGrainPickedFromTheListAsksAndYesDropsThePlans)
{
    editPlanAndParkAPiece();
    gui::DataGrid& g = *f2D->sgStock;
    const int col = project.stock_grain_col;
    const int row = g.firstDataRow();
    // A typed row shows no grain until one is picked.
    ASSERT_TRUE(g.cellPicture(col, row).isNull());
    auto pick = [&] {
        showGrids();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellPoint(g, col, row));
        QTest::keyClick(&g, Qt::Key_Space);
        ASSERT_TRUE(g.isEditing());
        pickFromList(g);
        QCoreApplication::processEvents();
        EXPECT_FALSE(g.isEditing());
    };
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, kHandEdits);
        pick();
        script.verifyDone();
    }
    EXPECT_TRUE(g.cellPicture(col, row).isNull());
    EXPECT_TRUE(f2D->plans().editedByHand());
    EXPECT_EQ(f2D->parkedLabels().size(), 1);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, kHandEdits);
        pick();
        script.verifyDone();
    }
    EXPECT_FALSE(g.cellPicture(col, row).isNull());
    EXPECT_EQ(g_engine->solutions_2d().count(), 0);
    EXPECT_TRUE(f2D->parkedLabels().isEmpty());
    EXPECT_FALSE(f2D->btnAccept->isEnabled());
    EXPECT_TRUE(f2D->StockChanged);
}

TEST_F(CommandWalkTest, AcceptAfterTheStockWasSortedTakesTheSheetsFromTheirOwnRows)
{
    // Two sheets of the job's material, the smaller first, and the sort by
    // length puts the larger first: the rows are no longer where the run
    // read them.
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    demandRow(0, "700", "400", "2");
    stockRow(0, "800", "500", "5");
    stockRow(1, "2000", "1000", "3");
    run();
    gui::DataGrid& g = *f2D->sgStock;
    showGrids();
    for (int i = 0; i < 2 && g.cellText(project.stock_length_col, g.firstDataRow()) != QStringLiteral("2000"); ++i) {
        cellPoint(g, project.stock_length_col, 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, titlePoint(g, project.stock_length_col));
    }
    ASSERT_EQ(g.cellText(project.stock_length_col, g.firstDataRow()), QStringLiteral("2000"));
    ASSERT_TRUE(f2D->btnAccept->isEnabled());
    accept();
    // Whatever the plans used came off the sheets they were cut from.
    std::map<double, int> used;
    for (int i = 0; i < g_engine->solutions_2d().count(); ++i) {
        const auto* s = &g_engine->solutions_2d().at(i);
        used[D(s->length)] += s->quantity;
    }
    ASSERT_FALSE(used.empty());
    auto quantityOf = [&g](const QString& length) {
        for (int r = g.firstDataRow(); r < g.rowCount(); ++r)
            if (g.cellText(project.stock_length_col, r) == length)
                return g.cellText(project.stock_quantity_col, r).toInt();
        return 0;
    };
    EXPECT_EQ(quantityOf("800"), 5 - used[800.0]);
    EXPECT_EQ(quantityOf("2000"), 3 - used[2000.0]);
}

TEST_F(CommandWalkTest, AnAcceptStandsUntilAnotherDemandOrStockIsReallyLoaded)
{
    sampleRun();
    parts_array_2d parts;
    f2D->PartsFromMainDemandGrid(parts);
    const QString demandFile = QString::fromStdString(home->path() + "/job.xml");
    ASSERT_TRUE(SaveDemandXmlFile(demandFile.toStdU16String(), parts, nullptr));
    stock_array_2d birch;
    birch.resize(1);
    birch.items[0].length = ParseFraction(u"2800");
    birch.items[0].width = ParseFraction(u"2070");
    birch.items[0].quantity = 4;
    birch.items[0].material.text = u"Birch";
    platform::makeFolders(workingDir() + "backup/stock/");
    ASSERT_TRUE(SaveStockXmlFile(
        birch, QString::fromStdString(workingDir() + "backup/stock/stock2d_2020_1_2_3_4_5.xml").toStdU16String()));
    accept();
    f2D->DemandChanged = false;

    // Another demand chosen and read: the accept took the demand it replaces.
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(demandFile);
        QTest::mouseClick(f2D->btnIncarcaComanda, Qt::LeftButton);
        script.verifyDone();
    }
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
    EXPECT_FALSE(f2D->btnAccept->isEnabled());

    // A stock backup restored over an accepted stock: Undo Accept would
    // write the stock it took over the one restored.
    sampleRun();
    accept();
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectModal(
            [](gui::Form& form) {
                gui::DataGrid& list = *static_cast<TfInventoryHistory&>(form).sgInventoryHistory;
                EXPECT_TRUE(list.setFocusCell(0, list.firstDataRow()));
                return TfInventoryHistory::kRestoreResult;
            },
            QStringLiteral("fInventoryHistory"));
        pickMenuItem(f2D->menuBar(), f2D->miInventoryHistory);
        script.verifyDone();
    }
    EXPECT_EQ(f2D->sgStock->cellText(project.stock_material_col, f2D->sgStock->firstDataRow()), QStringLiteral("Birch"));
    EXPECT_FALSE(f2D->UndoAccept1->isEnabled());
}

} // namespace
