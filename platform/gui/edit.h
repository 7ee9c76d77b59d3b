#pragma once
// A one-line edit whose exit handler runs when the focus leaves it for another
// control of its window, by keyboard, mouse or code; not when the whole
// window loses the focus or a popup opens. The handler may take the focus
// back by calling setFocus() on the edit.

#include <QLineEdit>

#include <functional>

namespace gui {

class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);
    explicit Edit(const QString& text, QWidget* parent = nullptr);

    std::function<void()> onExit;
    // Runs after each change of the text, by typing or from code.
    std::function<void()> onChange;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The exit handler runs only for an edit that was entered: a focus bounced
    // straight back by another edit's exit handler leaves without entering.
    bool m_entered = false;
};

} // namespace gui
