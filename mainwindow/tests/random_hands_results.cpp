// The random hands where the plans are: presses and drags aimed at the
// result area, the job brought back so that runs make plans, and the last
// look at a session's window.

#include "random_hands.h"

#include "control/cutting_software_2d.h"
#include "mainwindow/plan_image_control.h"
#include "output/exchange_files.h"
#include "platform/gui/long_page_control.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>

namespace mwtest {

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool shownIn(const QWidget* w)
{
    return w && w->isVisible() && !w->rect().isEmpty() && w->window() == f2D;
}

} // namespace

void RandomHands::keepTheValidJob()
{
    // The job the window starts with, written as its own files would hold
    // it; kept in memory, since any file at home may be saved over.
    const QString folder = m_home + QStringLiteral("/valid job");
    QDir().mkpath(folder);
    parts_array_2d parts;
    stock_array_2d stock;
    f2D->PartsFromMainDemandGrid(parts);
    f2D->StockFromMainStockGrid(stock);
    std::u16string demand = (folder + QStringLiteral("/demand.xml")).toStdU16String();
    const std::u16string stockPath = (folder + QStringLiteral("/stock.xml")).toStdU16String();
    if (SaveDemandFile(demand, parts, nullptr, f2D->cbDemandGrainDirection->isChecked()))
        m_validDemand = readBytes(QString::fromStdU16String(demand));
    if (SaveStockFile(stock, stockPath, f2D->cbInventoryGrainDirection->isChecked()))
        m_validStock = readBytes(QString::fromStdU16String(stockPath));
    QDir(folder).removeRecursively();
    if (m_validDemand.isEmpty() || m_validStock.isEmpty())
        ADD_FAILURE() << "the job the session begins with could not be kept";
}

bool RandomHands::resultAreaShown() const
{
    return f2D && shownIn(f2D->PageC);
}

bool RandomHands::pickResultPoint(Dice& dice, QPoint& at, QString& what)
{
    // What a person's hand goes to on the results: mostly the plan, then
    // the sheet tabs, the strip and its pieces, the plan's scroll bars,
    // and now and then anything else of the page.
    struct Target {
        QWidget* widget;
        QRect rect; // in the widget's coordinates
        int weight;
    };
    std::vector<Target> targets;
    const auto add = [&targets](QWidget* w, int weight, QRect r = {}) {
        if (shownIn(w))
            targets.push_back({w, r.isEmpty() ? w->rect() : r, weight});
    };
    add(f2D->PlanImage, 10);
    add(f2D->ParkingPanel, 2);
    for (QLabel* label : f2D->parkedLabels())
        add(label, 4);
    if (gui::LongTabBar* bar = f2D->PageC->tabBar(); shownIn(bar)) {
        const int tab = dice.below(f2D->PageC->count());
        add(bar, 4, bar->tabRect(tab).intersected(bar->rect()));
    }
    add(f2D->PlanHScroll, 1);
    add(f2D->PlanVScroll, 1);
    if (targets.empty())
        return pickAnyPoint(dice, f2D, at, what);
    int total = 1; // the rest of the page
    for (const Target& t : targets)
        total += t.weight;
    int roll = dice.below(total);
    for (const Target& t : targets) {
        if (roll < t.weight) {
            const QPoint inside(t.rect.x() + dice.below(t.rect.width()), t.rect.y() + dice.below(t.rect.height()));
            at = t.widget->mapTo(f2D, inside);
            if (!f2D->rect().contains(at))
                return false;
            what = pointName(f2D, at);
            return true;
        }
        roll -= t.weight;
    }
    std::vector<QWidget*> page;
    for (QWidget* w : f2D->PageC->findChildren<QWidget*>())
        if (shownIn(w))
            page.push_back(w);
    if (page.empty())
        return false;
    QWidget* w = dice.pick(page);
    at = w->mapTo(f2D, QPoint(dice.below(w->width()), dice.below(w->height())));
    if (!f2D->rect().contains(at))
        return false;
    what = pointName(f2D, at);
    return true;
}

void RandomHands::dragOnPlan()
{
    PlanImageControl* image = f2D->PlanImage;
    if (!resultAreaShown() || !shownIn(image))
        return drag();
    const auto onImage = [this, image] {
        return image->mapTo(f2D, QPoint(m_dice.below(image->width()), m_dice.below(image->height())));
    };
    // From a parked piece now and then, else from the plan.
    QPoint from = onImage();
    const QList<QLabel*> parked = f2D->parkedLabels();
    if (!parked.isEmpty() && m_dice.oneIn(3)) {
        QLabel* label = parked[m_dice.below(static_cast<int>(parked.size()))];
        if (shownIn(label))
            from = label->mapTo(f2D, QPoint(m_dice.below(label->width()), m_dice.below(label->height())));
    }
    // To the plan, to the strip, or onto the sheet tabs.
    QPoint to = onImage();
    if (shownIn(f2D->ParkingPanel) && m_dice.oneIn(3)) {
        QWidget* strip = f2D->ParkingPanel;
        to = strip->mapTo(f2D, QPoint(m_dice.below(strip->width()), m_dice.below(strip->height())));
    } else if (gui::LongTabBar* bar = f2D->PageC->tabBar(); shownIn(bar) && m_dice.oneIn(6)) {
        to = bar->mapTo(f2D, QPoint(m_dice.below(bar->width()), m_dice.below(bar->height())));
    }
    if (!f2D->rect().contains(from) || !f2D->rect().contains(to))
        return note(QStringLiteral("%1 (nothing there)").arg(m_sent));
    const int steps = m_dice.between(2, 6);
    // The right button pressed on the way turns the piece.
    const int turnAt = m_dice.oneIn(3) ? m_dice.between(1, steps) : 0;
    const bool loopTurns = m_dice.oneIn(3);
    note(QStringLiteral("%1 drag on the plan from %2 to %3 in %4 steps%5%6")
             .arg(m_sent)
             .arg(pointName(f2D, from), pointName(f2D, to))
             .arg(steps)
             .arg(turnAt ? QStringLiteral(", right button at step %1").arg(turnAt) : QString(),
                  loopTurns ? QStringLiteral(", the loop turning") : QString()));
    QPointer<QWindow> window = f2D->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps && window; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        QTest::mouseMove(window, p);
        if (i == turnAt && window) {
            QTest::mousePress(window, Qt::RightButton, {}, p);
            if (window)
                QTest::mouseRelease(window, Qt::RightButton, {}, p);
        }
        if (loopTurns)
            QCoreApplication::processEvents();
    }
    release(window, Qt::LeftButton, {}, to);
}

bool RandomHands::menuCommand(QMenu* menu, QMenu* submenu, QAction* item)
{
    QMenuBar* bar = f2D->menuBar();
    const QRect title = bar->actionGeometry(menu->menuAction());
    if (title.isEmpty() || !bar->isVisible() || !menu->menuAction()->isEnabled())
        return false;
    QTest::mouseClick(f2D->windowHandle(), Qt::LeftButton, {}, bar->mapTo(f2D, title.center()));
    if (!menu->isVisible())
        return false;
    const QRect sub = menu->actionGeometry(submenu->menuAction());
    if (sub.isEmpty())
        return false;
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, sub.center());
    // A submenu opens on the click after a short delay; the arrow key opens
    // it at once, as a person in a hurry does.
    if (!submenu->isVisible() && menu->isVisible())
        QTest::keyClick(menu->windowHandle(), Qt::Key_Right);
    const QRect at = submenu->actionGeometry(item);
    if (!submenu->isVisible() || at.isEmpty() || !item->isEnabled())
        return false;
    QTest::mouseClick(submenu->windowHandle(), Qt::LeftButton, {}, at.center());
    return true;
}

void RandomHands::bringBackTheJob()
{
    // Whatever menu is open goes first, as a person's Esc does it.
    for (int attempt = 0; QApplication::activePopupWidget() && attempt < 3; ++attempt)
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // A text a cell refuses is let go with Esc: the menu would take it first.
    for (int attempt = 0; (f2D->sgParts->isEditing() || f2D->sgStock->isEditing()) && attempt < 3; ++attempt)
        QTest::keyClick(keyWindow(), Qt::Key_Escape);
    ++m_mends;
    const QString folder = m_home + QStringLiteral("/job");
    QDir().mkpath(folder);
    // A fresh copy each time: the session may have saved over the last one.
    const QString demand = folder + QStringLiteral("/demand%1.xml").arg(m_mends);
    const QString stock = folder + QStringLiteral("/stock%1.xml").arg(m_mends);
    if (!writeBytes(demand, m_validDemand) || !writeBytes(stock, m_validStock))
        return note(QStringLiteral("    (the job's copies could not be written)"));
    m_responder.startMending(demand);
    const bool demandLoaded = menuCommand(f2D->miFisier, f2D->miDemand, f2D->miLoadDemand);
    m_responder.stopMending();
    QCoreApplication::processEvents();
    if (!f2D)
        return;
    m_responder.startMending(stock);
    const bool stockLoaded = menuCommand(f2D->miFisier, f2D->miInventory, f2D->miLoadRepository);
    m_responder.stopMending();
    if (!demandLoaded || !stockLoaded)
        note(QStringLiteral("    (the File menu did not offer %1)")
                 .arg(demandLoaded ? QStringLiteral("Load stock") : QStringLiteral("Load demand")));
}

void RandomHands::letGoOfOpenCells()
{
    // A text the cell refuses answers every press and key on the window
    // with its message, the menu bar's included, until it is let go; the
    // session may have left its editor out of sight (its cell scrolled
    // off) with the keyboard elsewhere, where Esc is one more key the
    // refusal takes. As a person does it: the cell brought into view, a
    // click into its editor, Esc (a second one when the click opened the
    // editor's list). An editor the keys cannot reach even so (on a page
    // not shown) is let go as the grid's own cancel does: the last look is
    // about the window's work, not about what the session left open.
    for (const QPointer<gui::DataGrid> grid : f2D->findChildren<gui::DataGrid*>()) {
        for (int attempt = 0; grid && grid->isEditing() && attempt < 3; ++attempt) {
            const gui::GridCoord cell = grid->editCell();
            grid->scrollToCell(cell.col, cell.row);
            QCoreApplication::processEvents();
            QWidget* editor = grid && f2D ? grid->editorWidget() : nullptr;
            if (!editor || !editor->isVisible() || editor->window() != f2D)
                break;
            note(QStringLiteral("    click into the open cell of %1, key Esc").arg(describe(grid)));
            QTest::mouseClick(f2D->windowHandle(), Qt::LeftButton, {}, editor->mapTo(f2D, editor->rect().center()));
            for (int key = 0; key < 2 && f2D && grid && grid->isEditing(); ++key)
                QTest::keyClick(keyWindow(), Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        if (f2D && grid && grid->isEditing()) {
            note(QStringLiteral("    (the open cell of %1 is out of the keys' reach: let go)").arg(describe(grid)));
            grid->cancelEdit();
        }
        if (!f2D)
            return;
    }
}

void RandomHands::mendJob()
{
    note(QStringLiteral("%1 the job brought back: File > Demand > Load, File > Stock > Load").arg(m_sent));
    bringBackTheJob();
    QCoreApplication::processEvents();
    if (f2D && m_dice.oneIn(3)) {
        note(QStringLiteral("    key F9"));
        pressF9();
    }
}

void RandomHands::checkTheWindowStillWorks()
{
    if (::testing::Test::HasFailure())
        return;
    // Not one of the events sent: a replay of them (the transcript's count)
    // ends with this look as well, so it is left out of the count.
    m_watchdog.progressed();
    note(QStringLiteral("then the last look: the job brought back, F9"));
    EXPECT_GT(m_runsWithPlans, 0) << "no run of the session made plans";
    settle();
    ASSERT_TRUE(f2D);
    letGoOfOpenCells();
    settle();
    bringBackTheJob();
    settle();
    ASSERT_TRUE(f2D);
    const int before = m_runsWithPlans;
    pressF9();
    settle();
    ASSERT_TRUE(f2D);
    EXPECT_GT(m_runsWithPlans, before) << "F9 on a valid job made no plans";
    EXPECT_TRUE(shownIn(f2D->PlanImage)) << "no plan drawn";
    // Offered, that is: the hands may have hidden its tool bar.
    EXPECT_TRUE(f2D->btnAccept->isEnabled()) << "Accept is not offered";
    if (!f2D->btnAccept->isVisible())
        note(QStringLiteral("    (Accept is offered on a tool bar the hands hid)"));
}

} // namespace mwtest
