#pragma once
// Helpers for tests of windows: scripted answers whose failures are test
// failures, and showing a window on the offscreen screen with the focus.

#include "platform/gui/scripted_responder.h"

#include <QTest>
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

} // namespace gui::test
