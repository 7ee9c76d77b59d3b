/*
 * A scrollable row of tabs paired with a page control that owns one page widget per tab and shows
 * only the current one. The bar measures each tab with the style and lays the row out lazily: the
 * m_measureAll and m_dirty flags make ensureMeasured and ensureLaidOut redo only what a change
 * made stale. Arrow buttons appear when the row is wider than the bar. The page control forwards
 * tab inserts and removals to the bar, and the bar's currentChanged drives showPage, which then
 * emits the control's own currentChanged. A Batch raises the control's m_batch count, which the
 * bar also reads, so every relayout waits until the outermost Batch ends.
 */
#include "platform/gui/long_page_control.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace gui {

// --- the bar ---

LongTabBar::LongTabBar(QWidget* parent)
    : QWidget(parent)
{
    // Focus comes by Tab only, so a click on a tab leaves the keyboard focus where it was; hover
    // is turned on so HoverMove and HoverLeave reach event() for the highlight.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover, true);
    // Both buttons stay hidden until layoutButtons finds the row too wide; auto-repeat makes a
    // held button keep bringing in tab after tab.
    m_left = new QToolButton(this);
    m_left->setAutoRepeat(true);
    m_left->setArrowType(Qt::LeftArrow);
    m_left->hide();
    m_right = new QToolButton(this);
    m_right->setAutoRepeat(true);
    m_right->setArrowType(Qt::RightArrow);
    m_right->hide();
    // The left button scrolls towards the row's start, the right one towards its end, whatever
    // arrow layoutButtons gives them.
    connect(m_left, &QToolButton::clicked, this, [this] { scrollBy(true); });
    connect(m_right, &QToolButton::clicked, this, [this] { scrollBy(false); });
}

QString LongTabBar::tabText(int index) const
{
    // Out-of-range indices, including -1, give an empty string rather than failing.
    if (index < 0 || index >= count())
        return {};
    return m_tabs[static_cast<size_t>(index)].text;
}

// A tab's size as the style gives it for its text, as Qt's tab bar asks it.
QSize LongTabBar::measure(const QString& text) const
{
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.features |= QStyleOptionTab::HasFrame;
    opt.text = text;
    // The style's horizontal and vertical tab padding is added to the text size before the style
    // turns it into a full tab size.
    const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this);
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this);
    const QFontMetrics fm = fontMetrics();
    const QSize textSize = fm.size(Qt::TextShowMnemonic, text);
    const QSize contents(textSize.width() + hframe, fm.height() + vframe);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, contents, this);
}

// Runs only after a font or style change. It measures every tab again and marks the layout dirty,
// since any width may have moved.
void LongTabBar::ensureMeasured() const
{
    if (!m_measureAll)
        return;
    m_measureAll = false;
    for (Tab& tab : m_tabs) {
        tab.size = measure(tab.text);
        tab.measured = true;
    }
    m_dirty = true;
}

void LongTabBar::ensureLaidOut() const
{
    ensureMeasured();
    if (!m_dirty)
        return;
    m_dirty = false;
    // Each tab's x is the sum of the widths before it: widths 80, 100 and 60 give x 0, 80 and 180
    // and a row width of 240. The row height is the tallest tab's height.
    int x = 0;
    int height = 0;
    for (Tab& tab : m_tabs) {
        tab.x = x;
        x += tab.size.width();
        height = std::max(height, tab.size.height());
    }
    m_rowWidth = x;
    m_rowHeight = height;
}

// A change of the tabs: noted, and shown at once unless the page control
// holds it for the end of a batch.
void LongTabBar::changed()
{
    m_dirty = true;
    // Inside a batch the change is only marked dirty, and the Batch destructor's relayout calls
    // refresh once at the end.
    if (auto* pages = qobject_cast<LongPageControl*>(parentWidget()); pages && pages->m_batch > 0)
        return;
    refresh();
}

void LongTabBar::refresh()
{
    // A hidden bar scrolls to its current tab when it is shown, at the
    // width it has then, as Qt's bar does.
    if (isVisible()) {
        // Lay out before placing the buttons, since layoutButtons reads m_rowWidth, and place the
        // buttons before makeVisible, which does nothing while they are hidden.
        ensureLaidOut();
        layoutButtons();
        makeVisible(m_current);
    }
    // Repaint and geometry requests go out even when hidden, so the parent asks for the size hint
    // again.
    update();
    updateGeometry();
}

void LongTabBar::setTabText(int index, const QString& text)
{
    if (index < 0 || index >= count())
        return;
    Tab& tab = m_tabs[static_cast<size_t>(index)];
    if (tab.text == text)
        return;
    tab.text = text;
    // Only this tab is measured again; the x values wait for the next layout that changed() marks
    // as needed.
    tab.size = measure(text);
    changed();
}

int LongTabBar::insertTab(int index, const QString& text)
{
    // Any out-of-range index appends: -1 or count()+5 both insert at the end.
    if (index < 0 || index > count())
        index = count();
    Tab tab;
    tab.text = text;
    tab.size = measure(text);
    tab.measured = true;
    m_tabs.insert(m_tabs.begin() + index, std::move(tab));
    // The hovered tab keeps its highlight as it moves one place right; -1 stays -1 because index
    // is never negative here.
    if (m_hover >= index)
        ++m_hover;
    if (count() == 1) {
        // Marked dirty before setCurrentIndex, which may lay out at once and must then see the new
        // tab.
        m_dirty = true;
        setCurrentIndex(index);
    } else if (index <= m_current) {
        ++m_current;
    }
    changed();
    return index;
}

void LongTabBar::removeTab(int index)
{
    if (index < 0 || index >= count())
        return;
    m_tabs.erase(m_tabs.begin() + index);
    // Pressed and hover indices would point at shifted tabs, so both are cleared.
    m_pressed = -1;
    m_hover = -1;
    // Dirty before setCurrentIndex, which may lay out and scroll with the shorter row.
    m_dirty = true;
    if (index == m_current) {
        // The tab that takes its place becomes current, or the one before
        // when it was the last, as Qt's bar does.
        m_current = -1;
        // m_current is reset first, or setCurrentIndex would skip an index equal to the old one.
        // Removing tab 2 of 5 makes the old tab 3 current at index 2; removing tab 4 of 5 gives
        // min(4, 3) = 3.
        if (count() > 0)
            setCurrentIndex(std::min(index, count() - 1));
        else
            emit currentChanged(-1);
    } else if (index < m_current) {
        // The same tab stays current, but its index drops by one, so currentChanged is emitted
        // with the new index.
        setCurrentIndex(m_current - 1);
    }
    changed();
}

void LongTabBar::setCurrentIndex(int index)
{
    // Out-of-range and unchanged indices are ignored, and no signal is emitted.
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    auto* pages = qobject_cast<LongPageControl*>(parentWidget());
    // Scrolling waits while hidden or batched; showEvent or the batch's refresh brings the current
    // tab into view later.
    if (isVisible() && (!pages || pages->m_batch == 0)) {
        ensureLaidOut();
        makeVisible(index);
    }
    update();
    emit currentChanged(index);
}

// Row coordinates before scrolling and mirroring; there is no range check, so callers check the
// index first.
QRect LongTabBar::unscrolledRect(int index) const
{
    ensureLaidOut();
    const Tab& tab = m_tabs[static_cast<size_t>(index)];
    return QRect(tab.x, 0, tab.size.width(), m_rowHeight);
}

QRect LongTabBar::tabRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    // The row is shifted by the scroll offset, then mirrored within the bar for right-to-left
    // layouts.
    const QRect r = unscrolledRect(index).translated(-m_scrollOffset, 0);
    return QStyle::visualRect(layoutDirection(), rect(), r);
}

int LongTabBar::tabAt(const QPoint& point) const
{
    if (count() == 0)
        return -1;
    ensureLaidOut();
    // Mapped back to left-to-right coordinates, so the search below works on the unmirrored row.
    const QPoint p = QStyle::visualPos(layoutDirection(), rect(), point);
    if (p.y() < 0 || p.y() >= m_rowHeight)
        return -1;
    // x is now measured along the row, with the scroll offset undone.
    const int x = p.x() + m_scrollOffset;
    // The first tab whose right edge lies past x.
    const auto it = std::upper_bound(m_tabs.begin(), m_tabs.end(), x,
                                     [](int at, const Tab& tab) { return at < tab.x + tab.size.width(); });
    // A point left of the row's start, possible when the offset is negative, finds the first tab
    // but lies before it.
    if (it == m_tabs.end() || x < it->x)
        return -1;
    return static_cast<int>(it - m_tabs.begin());
}

QSize LongTabBar::sizeHint() const
{
    ensureLaidOut();
    return QSize(m_rowWidth, m_rowHeight);
}

QSize LongTabBar::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // Room for both scroll buttons plus 75 pixels of tabs; the height stays that of the row.
    return QSize(m_right->sizeHint().width() * 2 + 75, hint.height());
}

// The room the tabs have beside the scroll buttons and the tear marks, as
// Qt's bar reckons it, left to right.
QRect LongTabBar::scrollArea(int index) const
{
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.rect = rect();
    QRect leftButton = style()->subElementRect(QStyle::SE_TabBarScrollLeftButton, &opt, this);
    QRect rightButton = style()->subElementRect(QStyle::SE_TabBarScrollRightButton, &opt, this);
    QRect tearLeft = style()->subElementRect(QStyle::SE_TabBarTearIndicatorLeft, &opt, this);
    QRect tearRight = style()->subElementRect(QStyle::SE_TabBarTearIndicatorRight, &opt, this);
    // The style gives left-to-right rectangles, so they are mirrored here to match where the
    // buttons really sit.
    if (layoutDirection() == Qt::RightToLeft) {
        leftButton = QStyle::visualRect(Qt::RightToLeft, rect(), leftButton);
        rightButton = QStyle::visualRect(Qt::RightToLeft, rect(), rightButton);
        tearLeft = QStyle::visualRect(Qt::RightToLeft, rect(), tearLeft);
        tearRight = QStyle::visualRect(Qt::RightToLeft, rect(), tearRight);
    }
    int leftEdge = 0;
    int rightEdge = width();
    // Which side each button is on decides the room: both on the left, the room starts after them;
    // both on the right, it ends before them; otherwise it lies between them.
    const bool leftOnLeft = leftButton.x() < width() / 2;
    const bool rightOnLeft = rightButton.x() < width() / 2;
    if (leftOnLeft && rightOnLeft) {
        leftEdge = rightButton.right() + 1;
    } else if (!leftOnLeft && !rightOnLeft) {
        rightEdge = leftButton.left();
    } else {
        leftEdge = leftButton.right() + 1;
        rightEdge = rightButton.left();
    }
    // Reads the laid-out x values directly, so callers lay the row out first.
    const int rowEnd = m_tabs.empty() ? 0 : m_tabs.back().x + m_tabs.back().size.width();
    // In bar coordinates the row starts at -m_scrollOffset. A tear mark narrows the room unless
    // the tab is the first or the row already starts at the room's left edge; the right side
    // mirrors this.
    const bool tearLeftShown = index != 0 && leftEdge != -m_scrollOffset;
    const bool tearRightShown = index != count() - 1 && rightEdge != rowEnd - m_scrollOffset;
    if (tearLeftShown && !tearLeft.isNull())
        leftEdge = tearLeft.right() + 1;
    if (tearRightShown && !tearRight.isNull())
        rightEdge = tearRight.left();
    return QRect(leftEdge, 0, rightEdge - leftEdge, height());
}

// The scroll buttons, shown when the row is wider than the bar.
void LongTabBar::layoutButtons()
{
    // Scrolling is used unless the style prefers no arrows.
    const bool scroll = !style()->styleHint(QStyle::SH_TabBar_PreferNoArrows, nullptr, this);
    // When the row fits, the offset returns to 0 and the buttons hide, which also turns
    // makeVisible into a no-op.
    if (!scroll || m_tabs.empty() || m_rowWidth <= width()) {
        m_scrollOffset = 0;
        m_left->hide();
        m_right->hide();
        return;
    }
    QStyleOption opt;
    opt.initFrom(this);
    QRect leftRect = style()->subElementRect(QStyle::SE_TabBarScrollLeftButton, &opt, this);
    QRect rightRect = style()->subElementRect(QStyle::SE_TabBarScrollRightButton, &opt, this);
    const int buttonWidth = style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, &opt, this);
    // Each rectangle is cut to the style's button width, keeping its outer edge. In right-to-left
    // the arrows are swapped so each points the way the row moves on screen.
    if (layoutDirection() == Qt::RightToLeft) {
        rightRect.setWidth(buttonWidth);
        leftRect.setX(leftRect.right() + 1 - buttonWidth);
        leftRect.setWidth(buttonWidth);
        m_left->setArrowType(Qt::RightArrow);
        m_right->setArrowType(Qt::LeftArrow);
    } else {
        leftRect.setWidth(buttonWidth);
        rightRect.setX(rightRect.right() + 1 - buttonWidth);
        rightRect.setWidth(buttonWidth);
        m_left->setArrowType(Qt::LeftArrow);
        m_right->setArrowType(Qt::RightArrow);
    }
    m_left->setGeometry(leftRect);
    m_right->setGeometry(rightRect);
    m_left->show();
    m_right->show();
    const QRect area = scrollArea(0);
    // Left is enabled while the row's start lies left of the room, right while its end lies past
    // the room's right edge.
    m_left->setEnabled(m_scrollOffset > -area.left());
    m_right->setEnabled(m_rowWidth - m_scrollOffset > area.right());
}

void LongTabBar::makeVisible(int index)
{
    if (index < 0 || index >= count() || m_left->isHidden())
        return;
    ensureLaidOut();
    const Tab& tab = m_tabs[static_cast<size_t>(index)];
    const int old = m_scrollOffset;
    const int tabStart = tab.x;
    const int tabEnd = tab.x + tab.size.width() - 1;
    const int lastEnd = m_rowWidth - 1;
    const QRect area = scrollArea(index);
    // Both sides are in row coordinates. The clamps to 1 and lastEnd - 1 mean the first tab always
    // snaps to the room's left edge, giving offset -area.left(), and the last tab snaps to the
    // room's right edge.
    const int start = std::max(1, area.left() + m_scrollOffset);
    const int end = std::min(lastEnd - 1, area.right() + m_scrollOffset);
    // A tab cut off on either side is aligned with that edge. With area 20..279, offset 0 and a
    // tab at 300 of width 100, tabEnd 399 exceeds 279, so the offset becomes 120 and the tab is
    // drawn from 180 to 279.
    if (tabStart < start)
        m_scrollOffset = tabStart - area.left();
    else if (tabEnd > end)
        m_scrollOffset = tabEnd - area.right();
    m_left->setEnabled(m_scrollOffset > -area.left());
    m_right->setEnabled(m_scrollOffset < lastEnd - area.right());
    if (old != m_scrollOffset)
        update();
}

// A press of a scroll button: the next tab cut off on that side comes into
// view.
void LongTabBar::scrollBy(bool towardsStart)
{
    ensureLaidOut();
    // The room in row coordinates, so it can be compared with the tabs' x values.
    const QRect area = scrollArea().translated(m_scrollOffset, 0);
    if (towardsStart) {
        // The last tab that starts before the visible room.
        const auto it = std::lower_bound(m_tabs.begin(), m_tabs.end(), area.left(),
                                         [](const Tab& tab, int at) { return tab.x < at; });
        if (it != m_tabs.begin())
            makeVisible(static_cast<int>(it - m_tabs.begin()) - 1);
    } else {
        // From the first tab starting after the room's left edge, the first one whose end passes
        // the room's right edge is brought in.
        for (auto it = std::upper_bound(m_tabs.begin(), m_tabs.end(), area.left(),
                                        [](int at, const Tab& tab) { return at < tab.x; });
             it != m_tabs.end(); ++it) {
            if (it->x + it->size.width() - 1 > area.right()) {
                makeVisible(static_cast<int>(it - m_tabs.begin()));
                return;
            }
        }
    }
}

void LongTabBar::step(int offset)
{
    // There is no wrap-around: stepping past either end does nothing.
    const int next = m_current + offset;
    if (next >= 0 && next < count())
        setCurrentIndex(next);
}

void LongTabBar::setHover(int index)
{
    // Only the old and new hovered tabs are repainted. The old index is checked against count
    // because removals may have left it stale.
    if (index == m_hover)
        return;
    if (m_hover >= 0 && m_hover < count())
        update(tabRect(m_hover));
    m_hover = index;
    if (m_hover >= 0)
        update(tabRect(m_hover));
}

bool LongTabBar::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
        // Hover events are consumed here and not passed on to QWidget.
        setHover(tabAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
        return true;
    case QEvent::HoverLeave:
        setHover(-1);
        return true;
    default:
        return QWidget::event(event);
    }
}

void LongTabBar::paintEvent(QPaintEvent*)
{
    if (m_tabs.empty())
        return;
    ensureLaidOut();
    QStylePainter painter(this);
    const QRect area = scrollArea();
    if (m_left->isVisible() || m_right->isVisible()) {
        // The buttons may not fill their rectangles; no tab shows through.
        QRegion buttons;
        if (m_left->isVisible())
            buttons |= m_left->geometry();
        if (m_right->isVisible())
            buttons |= m_right->geometry();
        painter.setClipRegion(QRegion(rect()) - buttons);
    }
    const bool active = isActiveWindow();
    const bool focused = hasFocus();
    const auto elide = static_cast<Qt::TextElideMode>(style()->styleHint(QStyle::SH_TabBar_ElideMode, nullptr, this));
    auto option = [&](int i) {
        QStyleOptionTab opt;
        opt.initFrom(this);
        // initFrom sets focus and hover for the whole bar; they are cleared and set again per tab
        // below.
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        opt.rect = tabRect(i);
        opt.row = 0;
        if (i == m_pressed)
            opt.state |= QStyle::State_Sunken;
        if (i == m_current) {
            opt.state |= QStyle::State_Selected;
            if (focused)
                opt.state |= QStyle::State_HasFocus;
        }
        if (active)
            opt.state |= QStyle::State_Active;
        if (i == m_hover)
            opt.state |= QStyle::State_MouseOver;
        opt.shape = QTabBar::RoundedNorth;
        opt.features |= QStyleOptionTab::HasFrame;
        opt.text = m_tabs[static_cast<size_t>(i)].text;
        // The style is told whether a neighbour is the selected tab, so it can draw the joined
        // edges.
        if (i > 0 && i - 1 == m_current)
            opt.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        else if (i + 1 < count() && i + 1 == m_current)
            opt.selectedPosition = QStyleOptionTab::NextIsSelected;
        else
            opt.selectedPosition = QStyleOptionTab::NotAdjacent;
        const bool first = i == 0;
        const bool last = i == count() - 1;
        opt.position = first ? (last ? QStyleOptionTab::OnlyOneTab : QStyleOptionTab::Beginning)
                             : (last ? QStyleOptionTab::End : QStyleOptionTab::Middle);
        opt.tabIndex = i;
        // The text is cut to the width of the style's text rectangle with the style's elide mode.
        if (elide != Qt::ElideNone) {
            const QRect textRect = style()->subElementRect(QStyle::SE_TabBarTabText, &opt, this);
            opt.text = fontMetrics().elidedText(opt.text, elide, textRect.width(), Qt::TextShowMnemonic);
        }
        return opt;
    };

    // Only the tabs in view are drawn: the first whose right edge lies past
    // the left of the bar, to the first that starts past its right.
    const int from = m_scrollOffset;
    // Drawing starts at the first tab whose right edge lies past the bar's left edge and stops
    // once a tab starts beyond its right edge.
    auto it = std::upper_bound(m_tabs.begin(), m_tabs.end(), from,
                               [](int at, const Tab& tab) { return at < tab.x + tab.size.width(); });
    int cutLeft = -1;
    int cutRight = -1;
    for (; it != m_tabs.end() && it->x <= from + width(); ++it) {
        const int i = static_cast<int>(it - m_tabs.begin());
        const int tabStart = it->x;
        const int tabEnd = it->x + it->size.width() - 1;
        // cutLeft ends as the last drawn tab starting left of the room, and cutRight as the last
        // one ending past its right edge; these choose the tear marks.
        if (tabStart < area.left() + m_scrollOffset)
            cutLeft = i;
        else if (tabEnd > area.right() + m_scrollOffset)
            cutRight = i;
        if (i == m_current)
            continue;
        painter.drawControl(QStyle::CE_TabBarTab, option(i));
    }
    // The current tab last, over its neighbours.
    if (m_current >= 0 && m_current < count())
        painter.drawControl(QStyle::CE_TabBarTab, option(m_current));

    if (m_left->isVisible() && cutLeft >= 0) {
        // The tear mark takes the cut tab's option, but its rectangle is the style's tear
        // rectangle over the whole bar.
        QStyleOptionTab cut = option(cutLeft);
        cut.rect = rect();
        cut.rect = style()->subElementRect(QStyle::SE_TabBarTearIndicatorLeft, &cut, this);
        painter.drawPrimitive(QStyle::PE_IndicatorTabTearLeft, cut);
    }
    if (m_right->isVisible() && cutRight >= 0) {
        QStyleOptionTab cut = option(cutRight);
        cut.rect = rect();
        cut.rect = style()->subElementRect(QStyle::SE_TabBarTearIndicatorRight, &cut, this);
        painter.drawPrimitive(QStyle::PE_IndicatorTabTearRight, cut);
    }
}

void LongTabBar::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are ignored so the event goes on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = tabAt(event->position().toPoint());
    if (m_pressed < 0)
        return;
    QStyleOptionTabBarBase base;
    base.initFrom(this);
    // The style decides whether a tab is chosen on press or on release; for release, the pressed
    // tab is repainted at once to show it sunken.
    if (style()->styleHint(QStyle::SH_TabBar_SelectMouseType, &base, this) == QEvent::MouseButtonPress)
        setCurrentIndex(m_pressed);
    else
        repaint(tabRect(m_pressed));
}

void LongTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int pressed = m_pressed;
    m_pressed = -1;
    if (pressed < 0)
        return;
    QStyleOptionTabBarBase base;
    base.initFrom(this);
    const int at = tabAt(event->position().toPoint());
    // A release chooses the tab only if the pointer is still over the tab that was pressed.
    if (style()->styleHint(QStyle::SH_TabBar_SelectMouseType, &base, this) == QEvent::MouseButtonRelease &&
        at == pressed)
        setCurrentIndex(at);
    update(tabRect(pressed));
}

void LongTabBar::wheelEvent(QWheelEvent* event)
{
    if (!style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, this)) {
        QWidget::wheelEvent(event);
        return;
    }
    // A notch of the wheel moves to the tab before or after, as on Qt's bar.
    m_wheelAngle += event->angleDelta();
    const int xSteps = m_wheelAngle.x() / QWheelEvent::DefaultDeltasPerStep;
    const int ySteps = m_wheelAngle.y() / QWheelEvent::DefaultDeltasPerStep;
    int offset = 0;
    if (xSteps > 0 || ySteps > 0) {
        offset = -1;
        m_wheelAngle = QPoint();
    } else if (xSteps < 0 || ySteps < 0) {
        offset = 1;
        m_wheelAngle = QPoint();
    }
    const int before = m_current;
    step(offset);
    // When no tab changed (a partial step or an end of the row), the event goes to QWidget so a
    // parent may scroll.
    if (before != m_current) {
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void LongTabBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
        event->ignore();
        return;
    }
    // In right-to-left the Right key moves back; any other key is ignored and goes on to the
    // parent.
    step(event->key() == (isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) ? -1 : 1);
}

void LongTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width may show or hide the buttons and move the current tab out of view.
    ensureLaidOut();
    layoutButtons();
    makeVisible(m_current);
}

void LongTabBar::showEvent(QShowEvent* event)
{
    // Same as a resize: a bar changed while hidden is laid out and scrolled here.
    QWidget::showEvent(event);
    ensureLaidOut();
    layoutButtons();
    makeVisible(m_current);
}

void LongTabBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Every width may change, so all tabs are measured again at the next layout.
        m_measureAll = true;
        m_dirty = true;
        refresh();
    }
    QWidget::changeEvent(event);
}

// --- the page control ---

LongPageControl::LongPageControl(QWidget* parent)
    : QWidget(parent)
{
    m_bar = new LongTabBar(this);
    m_bar->setObjectName(QStringLiteral("tabs"));
    // A plain child widget that holds the pages; its filter keeps the shown page sized and notices
    // pages leaving it.
    m_stack = new QWidget(this);
    m_stack->setObjectName(QStringLiteral("pages"));
    m_stack->installEventFilter(this);
    setFocusPolicy(Qt::TabFocus);
    // Focus given to the control goes to the bar, where Left and Right change tabs.
    setFocusProxy(m_bar);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding, QSizePolicy::TabWidget));
    // The bar's index drives which page is shown.
    connect(m_bar, &LongTabBar::currentChanged, this, [this](int index) { showPage(index); });
    // onChange runs only for changes not made through setActivePageIndex or setActivePage.
    connect(this, &LongPageControl::currentChanged, this, [this](int) {
        if (!m_settingFromCode && onChange)
            onChange();
    });
    // Mouse tracking makes MouseMove arrive without a pressed button, so the filter can report
    // every move to onMouseMove.
    m_bar->setMouseTracking(true);
    m_bar->installEventFilter(this);
}

LongPageControl::~LongPageControl()
{
    // The pages go with the control, all at once: none is taken for a page
    // its owner deleted, which would show the next and place everything
    // again for each of them.
    m_stack->removeEventFilter(this);
    // Removing both filters and the bar's connections first means the children deleted by
    // QWidget's destructor reach neither pageGone nor showPage.
    m_bar->removeEventFilter(this);
    m_bar->disconnect(this);
    m_pages.clear();
    m_held.clear();
    m_shown = nullptr;
}

int LongPageControl::insertTab(int index, QWidget* page, const QString& text)
{
    // A null page is refused with -1.
    if (!page)
        return -1;
    // A page already held is moved: its old tab goes first, so index then counts positions without
    // it.
    if (m_held.count(page))
        removeTab(indexOf(page));
    if (index < 0 || index > count())
        index = count();
    // Held before it is moved in, so that the move is not taken for a page
    // leaving.
    m_held.insert(page);
    m_pages.insert(m_pages.begin() + index, page);
    if (page->parentWidget() != m_stack)
        page->setParent(m_stack);
    // Shown when its tab becomes the current one.
    page->hide();
    m_bar->insertTab(index, text);
    // Outside a batch the bar and the pages are placed at once.
    if (m_batch == 0)
        relayout();
    return index;
}

void LongPageControl::removeTab(int index)
{
    dropPage(index, true);
}

// alive is false when the page is being destroyed or re-parented, so only its address is used and
// it is not hidden. A page removed while alive keeps m_stack as its parent, hidden.
void LongPageControl::dropPage(int index, bool alive)
{
    if (index < 0 || index >= count())
        return;
    QWidget* page = m_pages[static_cast<size_t>(index)];
    m_pages.erase(m_pages.begin() + index);
    m_held.erase(page);
    // m_shown is cleared before the bar removes the tab, so showPage for the new current tab does
    // not touch this page.
    if (page == m_shown)
        m_shown = nullptr;
    if (alive)
        page->hide();
    m_bar->removeTab(index);
    if (m_batch == 0)
        relayout();
}

QWidget* LongPageControl::widget(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

int LongPageControl::indexOf(const QWidget* page) const
{
    // The set lookup rejects pages that are not held before the slower search of the list.
    if (!page || !m_held.count(page))
        return -1;
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

void LongPageControl::setTabText(int index, const QString& text)
{
    m_bar->setTabText(index, text);
    if (m_batch == 0)
        relayout();
}

void LongPageControl::setActivePageIndex(int index)
{
    // The flag is set only for this call, so the onChange connection skips a change emitted during
    // it.
    m_settingFromCode = true;
    setCurrentIndex(index);
    m_settingFromCode = false;
}

void LongPageControl::setActivePage(QWidget* page)
{
    m_settingFromCode = true;
    setCurrentWidget(page);
    m_settingFromCode = false;
}

int LongPageControl::indexOfTabAt(const QPoint& point) const
{
    // The point is given in control coordinates and mapped into the bar.
    return m_bar->tabAt(m_bar->mapFrom(this, point));
}

// The current page shown in the room for the pages, the one before hidden;
// the keyboard focus, when it was on the page that goes, goes with it.
void LongPageControl::showPage(int index)
{
    QWidget* next = widget(index);
    if (next != m_shown) {
        QWidget* before = m_shown;
        // Updates are off during the swap so no half-changed state is painted, and they are turned
        // back on only if they were on before.
        const bool updates = m_stack->updatesEnabled();
        if (updates)
            m_stack->setUpdatesEnabled(false);
        // QPointer becomes null if the focused widget is destroyed while the old page is hidden.
        QPointer<QWidget> focus = window()->focusWidget();
        const bool focusOnPage = focus && before && before->isAncestorOf(focus);
        if (before) {
            before->clearFocus();
            before->hide();
        }
        m_shown = next;
        if (next) {
            next->setGeometry(m_stack->rect());
            next->raise();
            next->show();
            // Focus moves to the new page only when it was inside the old one, preferring the
            // child that last had focus there.
            if (focusOnPage) {
                if (QWidget* inside = next->focusWidget())
                    inside->setFocus();
                else
                    next->setFocus();
            }
        }
        if (updates)
            m_stack->setUpdatesEnabled(true);
    }
    // Emitted even when the page is unchanged, as when the current index only shifts after a
    // removal.
    emit currentChanged(index);
}

void LongPageControl::pageGone(const QObject* page)
{
    // The object may be half destroyed, so it is only looked up by address.
    if (!m_held.count(page))
        return;
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it != m_pages.end())
        dropPage(static_cast<int>(it - m_pages.begin()), false);
}

QStyleOptionTabWidgetFrame LongPageControl::frameOption() const
{
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    // The frame settings shared by placeAll, paintEvent and the size hints.
    opt.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    opt.shape = QTabBar::RoundedNorth;
    // No corner widgets: their room is none, not unset.
    opt.leftCornerWidgetSize = QSize(0, 0);
    opt.rightCornerWidgetSize = QSize(0, 0);
    return opt;
}

// The bar, the frame and the room for the pages placed as Qt's tab widget
// places them.
void LongPageControl::placeAll()
{
    QStyleOptionTabWidgetFrame opt = frameOption();
    // The style places the bar from its size hint and current geometry.
    opt.tabBarSize = m_bar->sizeHint();
    opt.tabBarRect = m_bar->geometry();
    QRect selected = m_bar->tabRect(m_bar->currentIndex());
    // The selected tab's rectangle is moved from bar coordinates into the control's.
    selected.moveTopLeft(selected.topLeft() + opt.tabBarRect.topLeft());
    opt.selectedTabRect = selected;
    const QRect barRect = style()->subElementRect(QStyle::SE_TabWidgetTabBar, &opt, this);
    // The panel rectangle is kept for paintEvent to draw the frame.
    m_panel = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &opt, this);
    const QRect contents = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, this);
    m_bar->setGeometry(barRect);
    m_stack->setGeometry(contents);
    // The shown page fills the room for pages.
    if (m_shown)
        m_shown->setGeometry(m_stack->rect());
    update();
}

void LongPageControl::relayout()
{
    // The bar is refreshed first, so placeAll reads its new size hint.
    m_bar->refresh();
    if (isVisible())
        placeAll();
    // The parent's layout asks for the size hint again.
    updateGeometry();
}

QSize LongPageControl::sizeHint() const
{
    QStyleOptionTabWidgetFrame opt = frameOption();
    opt.state = QStyle::State_None;
    QSize pages;
    for (const QWidget* page : m_pages)
        pages = pages.expandedTo(page->sizeHint());
    // The bar counts for at most 200 by 200, so a row 3000 pixels wide does not widen the
    // control's preferred size.
    const QSize bar = m_bar->sizeHint().boundedTo(QSize(200, 200));
    const QSize size(std::max(pages.width(), bar.width()), pages.height() + bar.height());
    return style()->sizeFromContents(QStyle::CT_TabWidget, &opt, size, this);
}

QSize LongPageControl::minimumSizeHint() const
{
    QStyleOptionTabWidgetFrame opt = frameOption();
    opt.state = QStyle::State_None;
    QSize pages;
    for (const QWidget* page : m_pages)
        pages = pages.expandedTo(page->minimumSizeHint());
    // The bar's minimum is its two buttons plus 75 pixels.
    const QSize bar = m_bar->minimumSizeHint();
    const QSize size(std::max(pages.width(), bar.width()), pages.height() + bar.height());
    return style()->sizeFromContents(QStyle::CT_TabWidget, &opt, size, this);
}

LongPageControl::Batch::Batch(LongPageControl& pages)
    : m_pages(pages)
{
    // Batches nest: only the outermost one's end relayouts.
    ++m_pages.m_batch;
}

LongPageControl::Batch::~Batch()
{
    // With two nested Batches the inner end leaves 1 and returns; the outer one reaches 0 and
    // relayouts.
    if (--m_pages.m_batch > 0)
        return;
    // Placed now, not when the event loop comes round: the callers go on
    // with the final geometry.
    m_pages.relayout();
}

bool LongPageControl::event(QEvent* event)
{
    // The bar's updateGeometry, as refresh calls it, posts this event to the control, which then
    // places everything again.
    if (event->type() == QEvent::LayoutRequest) {
        if (isVisible())
            placeAll();
        updateGeometry();
    } else if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        if (isVisible())
            placeAll();
    }
    return QWidget::event(event);
}

bool LongPageControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar) {
        if (event->type() == QEvent::MouseMove && onMouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            // The position is given in control coordinates.
            onMouseMove(m_bar->mapTo(this, e->position().toPoint()));
        } else if (event->type() == QEvent::Leave && onMouseLeave) {
            onMouseLeave();
        }
    } else if (watched == m_stack) {
        if (event->type() == QEvent::Resize && m_shown) {
            // The shown page keeps filling the room when it changes size.
            m_shown->setGeometry(m_stack->rect());
        } else if (event->type() == QEvent::ChildRemoved) {
            // A page deleted or moved elsewhere by its owner leaves its tab.
            // It may be half destroyed already: only its address is used.
            pageGone(static_cast<QChildEvent*>(event)->child());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LongPageControl::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame opt = frameOption();
    opt.tabBarSize = m_bar->sizeHint();
    opt.tabBarRect = m_bar->geometry();
    QRect selected = m_bar->tabRect(m_bar->currentIndex());
    selected.moveTopLeft(selected.topLeft() + opt.tabBarRect.topLeft());
    opt.selectedTabRect = selected;
    // The frame is drawn in the panel rectangle that placeAll last computed.
    opt.rect = m_panel;
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, opt);
}

void LongPageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Bar, frame and pages are placed again for the new size.
    placeAll();
}

void LongPageControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeAll();
}

// Ctrl+Tab and Ctrl+Shift+Tab go round the pages, as in Qt's tab widget.
void LongPageControl::keyPressEvent(QKeyEvent* event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!tab || count() <= 1 || !(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // Shift+Tab may arrive as Backtab or as Tab with Shift; both step back.
    const int step = (event->key() == Qt::Key_Backtab || event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    int page = currentIndex() + step;
    // Steps wrap around: with 3 pages and page 0 current, Ctrl+Shift+Tab gives -1 and moves to
    // page 2.
    if (page < 0)
        page = count() - 1;
    else if (page >= count())
        page = 0;
    setCurrentIndex(page);
    // If hiding the old page left no focus at all, it goes to the bar.
    if (!QApplication::focusWidget())
        m_bar->setFocus();
}

} // namespace gui
