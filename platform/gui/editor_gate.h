#pragma once
// What a person typed into a cell is what every command takes. While a
// cell editor is open, anything that can act on a window (a click, a turn
// of the wheel, a context menu or a key on any of its controls outside the
// grid, a menu, a shortcut, the window closing) first commits that editor through the same
// check as Return; a text the check refuses keeps the editor open with the
// check's message, and the command does not happen. One filter over the
// whole application does it, so a command added later needs nothing of its
// own.

#include <QPointer>

class QObject;
class QWidget;

namespace gui {

class DataGrid;

// True when no cell editor of `window` is open, or the open ones were
// committed; false when a text was refused (said, and left in its editor).
// For the commands that reach a window by another road than its controls:
// a key the grid hands on, the window's close.
bool commitOpenEditors(const QWidget* window);

// While the gate commits what is typed for a command: the control the
// command was aimed at (the widget pressed, or what a shortcut triggers);
// null at any other time. A window whose commit takes away what that
// control offered says so in the control's stead: its press finds nothing.
const QObject* commandAimedAt();

// A control that leaves without taking anything (a form's Cancel): a
// press on it passes the gate, and the control drops what is typed itself.
void leavesWithoutTaking(QWidget* control);

namespace editor_gate {
// Kept by the grids: which of them have an editor open.
void opened(DataGrid* grid);
void closed(DataGrid* grid);
// While a press that takes the keyboard (a box with a text of its own)
// commits the editor it took it from, which comes before the press
// reaches the gate: that control is what the command was aimed at.
class AimedAt {
public:
    explicit AimedAt(const QObject* command);
    ~AimedAt();
    AimedAt(const AimedAt&) = delete;
    AimedAt& operator=(const AimedAt&) = delete;

private:
    QPointer<const QObject> m_outer;
};
} // namespace editor_gate

} // namespace gui
