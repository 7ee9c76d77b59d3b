#pragma once
// A page control for pages by the thousand, as the results show one tab per
// sheet plan. Qt's tab bar lays out and hit-tests all its tabs at every
// insertion and removal, so a bar filled tab by tab costs the square of the
// count, however its layout is held back. This bar keeps its tabs as plain
// records, measures each once, and lays the row out again only when it is
// next drawn or asked where a tab is, so any number of changes costs one pass.
// It draws through the style as Qt's tab bar does and takes the mouse, the
// wheel and the keys the same way; the control around it frames and places
// its pages as Qt's tab widget does.

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <unordered_set>
#include <vector>

class QStyleOptionTabWidgetFrame;
class QToolButton;

namespace gui {

class LongTabBar : public QWidget {
    Q_OBJECT
public:
    explicit LongTabBar(QWidget* parent = nullptr);

    int count() const { return static_cast<int>(m_tabs.size()); }
    QString tabText(int index) const;
    void setTabText(int index, const QString& text);
    // At the end when index is out of range; the first tab becomes current.
    int insertTab(int index, const QString& text);
    void removeTab(int index);
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    // Where the tab is drawn now, scrolled; empty when out of range.
    QRect tabRect(int index) const;
    int tabAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The row laid out again now and the current tab scrolled into view, as
    // after a change; the owner calls it when a batch of changes ends.
    void refresh();

signals:
    void currentChanged(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Tab {
        QString text;
        QSize size;       // measured once, until the font or the style changes
        bool measured = false;
        int x = 0;        // left edge in the unscrolled row
    };

    QSize measure(const QString& text) const;
    void ensureMeasured() const;
    void ensureLaidOut() const;
    void changed();
    void layoutButtons();
    QRect scrollArea(int index = -1) const;
    void makeVisible(int index);
    void scrollBy(bool towardsStart);
    void step(int offset);
    void setHover(int index);
    QRect unscrolledRect(int index) const;

    mutable std::vector<Tab> m_tabs;
    mutable bool m_measureAll = false; // font or style changed
    mutable bool m_dirty = false;      // positions to compute again
    mutable int m_rowWidth = 0;
    mutable int m_rowHeight = 0;
    int m_current = -1;
    int m_pressed = -1;
    int m_hover = -1;
    int m_scrollOffset = 0;
    QPoint m_wheelAngle;
    QToolButton* m_left = nullptr;
    QToolButton* m_right = nullptr;
};

class LongPageControl : public QWidget {
    Q_OBJECT
public:
    explicit LongPageControl(QWidget* parent = nullptr);
    ~LongPageControl() override;
    LongPageControl(const LongPageControl&) = delete;
    LongPageControl& operator=(const LongPageControl&) = delete;

    int addTab(QWidget* page, const QString& text) { return insertTab(-1, page, text); }
    int insertTab(int index, QWidget* page, const QString& text);
    // The page stays, hidden, a child of this control until its owner moves
    // or deletes it.
    void removeTab(int index);
    int count() const { return static_cast<int>(m_pages.size()); }
    QWidget* widget(int index) const;
    int indexOf(const QWidget* page) const;
    QString tabText(int index) const { return m_bar->tabText(index); }
    void setTabText(int index, const QString& text);
    int currentIndex() const { return m_bar->currentIndex(); }
    QWidget* currentWidget() const { return widget(currentIndex()); }
    // Runs onChange, as a person's click does.
    void setCurrentIndex(int index) { m_bar->setCurrentIndex(index); }
    void setCurrentWidget(QWidget* page) { setCurrentIndex(indexOf(page)); }
    LongTabBar* tabBar() const { return m_bar; }

    int pageCount() const { return count(); }
    int activePageIndex() const { return currentIndex(); }
    QWidget* activePage() const { return currentWidget(); }
    // Without running onChange: the callers run what they need themselves.
    void setActivePageIndex(int index);
    void setActivePage(QWidget* page);
    // The tab under a point of the control, -1 when none.
    int indexOfTabAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // For many pages added, removed or renamed at once: the bar and the
    // pages are placed once, when the outermost batch ends.
    class Batch {
    public:
        explicit Batch(LongPageControl& pages);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LongPageControl& m_pages;
    };

    std::function<void()> onChange;
    std::function<void(const QPoint&)> onMouseMove;
    std::function<void()> onMouseLeave;

signals:
    void currentChanged(int index);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class LongTabBar;
    void showPage(int index);
    // A page its owner deleted: its tab goes, the page is not touched.
    void pageGone(const QObject* page);
    void dropPage(int index, bool alive);
    QStyleOptionTabWidgetFrame frameOption() const;
    void placeAll();
    void relayout();

    LongTabBar* m_bar = nullptr;
    QWidget* m_stack = nullptr; // holds the pages; the current one fills it
    std::vector<QWidget*> m_pages;
    std::unordered_set<const QObject*> m_held;
    QWidget* m_shown = nullptr;
    QRect m_panel;
    int m_batch = 0;
    bool m_settingFromCode = false;
};

} // namespace gui
