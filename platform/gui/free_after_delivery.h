#pragma once
// A widget a command takes away may be the very one the event that ran the
// command is still on its way to: a press that committed an open cell and
// so dropped the plans, a click on a sheet tab, the release that ends a
// drag. Freed at once, the rest of that delivery would reach freed memory.
// So a widget the program takes away while it runs goes through here: it
// leaves the screen and its parent at once (nothing that counts or looks
// up widgets finds it again, and no press, key or wheel reaches it any
// more), and is freed once the event under way has been delivered, when
// control is back in the event loop.

class QWidget;

namespace gui {

void freeAfterDelivery(QWidget* widget);

} // namespace gui
