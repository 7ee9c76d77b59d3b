#pragma once
// The hourglass over the whole application while a scope runs, or until it
// is put away early (a message to read, a question to answer) and perhaps
// shown again.

#include <QCursor>
#include <QGuiApplication>

namespace dialogs {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void restore()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
        m_active = false;
    }
    void again()
    {
        if (!m_active)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_active = true;
    }

private:
    bool m_active = true;
};

} // namespace dialogs
