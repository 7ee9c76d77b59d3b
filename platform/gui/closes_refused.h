#pragma once
// While one lives, every close of a window is refused where the window
// system hands it over, at the window's QWindow. Qt counts a close that
// reaches a widget already inside one as done, without a close event, and
// while the window's own close() is under way (File > Exit, the close after
// a run) it lets the close box through even past a modal box: the window
// would go with the question unanswered and what was typed lost.

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace gui {

class FurtherClosesRefused : public QObject {
public:
    explicit FurtherClosesRefused(const QWidget& window);
    ~FurtherClosesRefused() override;
    FurtherClosesRefused(const FurtherClosesRefused&) = delete;
    FurtherClosesRefused& operator=(const FurtherClosesRefused&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
};

} // namespace gui
