#pragma once
// The base of the program's windows and dialogs. A form shown modally returns
// its modal result: a button with a modal result, Esc, the close box or code
// setting the result ask the form to close; the close query and the close
// handler may refuse, which clears the result and keeps the form open.

#include <QDialog>
#include <QPushButton>

#include <functional>

namespace gui {

struct ModalResult {
    static constexpr int None = 0;
    static constexpr int Ok = 1;
    static constexpr int Cancel = 2;
    static constexpr int Abort = 3;
    static constexpr int Retry = 4;
    static constexpr int Ignore = 5;
    static constexpr int Yes = 6;
    static constexpr int No = 7;
};

enum class CloseAction { None, Hide, Free, Minimize };

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Shows the form modally (through Interaction, so tests answer it) and
    // returns its modal result.
    int showModal();

    int modalResult() const { return m_modalResult; }
    // A non-zero result on a form being shown modally asks it to close.
    void setModalResult(int result);
    bool isShowingModally() const { return m_modalState != ModalState::None; }

    // Esc presses this button (its click handler runs, then its modal result
    // applies); without one Esc closes with Cancel.
    void setCancelButton(QAbstractButton* button) { m_cancelButton = button; }

    // Handlers, in the order they run: when the form is shown; when it is
    // asked to close (may refuse); when it closes (CloseAction::None refuses).
    std::function<void()> onShow;
    std::function<void(bool& canClose)> onCloseQuery;
    std::function<void(CloseAction& action)> onClose;

    // For responders: shows the form with exec() and waits.
    int execModal();
    // For responders: runs the modal session without a window. The action
    // plays the person; its non-zero return asks the form to close. Returns
    // the modal result, None when the form did not close.
    int runHeadless(const std::function<int(Form&)>& action);

    // Widens the grids' columns to their titles and the form to its grids'
    // columns and its tool bars; it runs after onShow on every show.
    void fitToTexts();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    enum class ModalState { None, Exec, Headless };
    void fitStep();
    // Moves the window back inside the screen where it reaches past an edge.
    void keepOnScreen();
    int m_fitSteps = 0;
    // The close query and close handler; true when the form may close.
    bool askToClose();

    int m_modalResult = ModalResult::None;
    ModalState m_modalState = ModalState::None;
    bool m_closing = false;
    QAbstractButton* m_cancelButton = nullptr;
};

// A push button whose click runs its handler and then gives its form the
// button's modal result (when not None).
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(const QString& text = {}, QWidget* parent = nullptr);
    Button(const QString& text, int modalResult, QWidget* parent = nullptr);

    int modalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }

    std::function<void()> onClick;

private:
    void handleClick();
    int m_modalResult = ModalResult::None;
};

} // namespace gui
