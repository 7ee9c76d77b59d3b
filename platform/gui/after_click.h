#pragma once
// A word a press brings, said in a box, must wait until the click is over.
// Shown between the press and its release, the box takes the window's mouse
// while it is up: the release never reaches the control that was pressed,
// and a control that acts on its release (a check box, a button) does
// nothing. So the word is said once no button is held any more.

#include <functional>

class QObject;

namespace gui {

// Runs `fn` from the event loop once no mouse button is held: after the
// release of the press under way, or at the loop's next turn when none is
// held (a key, a shortcut, a press that a box of its own already ended).
// Nothing runs once `context` is gone.
void afterTheClick(QObject* context, std::function<void()> fn);

} // namespace gui
