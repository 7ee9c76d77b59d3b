#pragma once
// Helpers for tests of windows: scripted answers whose failures are test
// failures, and showing a window on the offscreen screen with the focus.

#include "platform/gui/dialog_responder.h"
#include "platform/gui/scripted_responder.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace gui::test {

// Answers Interaction from a script; an unscripted or wrong request, or an
// expectation never asked, fails the running test.
class Answers : public ScriptedResponder {
public:
    Answers()
        : ScriptedResponder([](const QString& what) { ADD_FAILURE() << what.toStdString(); })
    {
    }
};

// Shows the window and makes it the active one, so that focus events flow.
inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The program's own message boxes, each answered as a person answers it: a
// key pressed where the keyboard is once the box is up. The boxes take the
// keyboard and give it back as they do on a desktop, which the scripted
// answers never do.
class RealMessageBoxes : public QObject {
public:
    explicit RealMessageBoxes(Qt::Key answer = Qt::Key_Return)
        : m_answer(answer)
        , m_previous(Interaction::setResponder(&m_dialogs))
    {
        qApp->installEventFilter(this);
    }
    ~RealMessageBoxes() override
    {
        qApp->removeEventFilter(this);
        Interaction::setResponder(m_previous);
    }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    // The texts of the boxes shown, in order.
    const QStringList& shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
        if (box) {
            m_shown.push_back(box->text());
            // Once the box's own loop runs, as the person sees it.
            QTimer::singleShot(0, box, [this, target = QPointer<QMessageBox>(box)] {
                if (!target)
                    return;
                QWidget* keys = QApplication::focusWidget();
                QTest::keyClick(keys && target->isAncestorOf(keys) ? keys : target.data(), m_answer);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Qt::Key m_answer;
    DialogResponder m_dialogs;
    Responder* m_previous;
    QStringList m_shown;
};

} // namespace gui::test
