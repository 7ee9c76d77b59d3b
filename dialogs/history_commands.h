#pragma once
// The main window's two history commands, "Utilization and Wastes: 1D" and
// ": 2D": the history file of the working folder and the pending rows into
// the dialog, the dialog shown, and on OK the edited comments copied back
// into the pending rows and, when saved rows changed, the whole history
// file rewritten with a time-stamped copy under "backup/history1d/" (or
// "backup/history2d/"). The grid is emptied afterwards whatever the result.
//
// A history file that is there but could not be read is never written
// over (the user is told so), and a file that cannot be written is named
// in a message. A save the guard refused (another window changed the
// history since it was read, or is saving, or the folder keeps no locks)
// writes nothing and is said by `refused`, the main window's one box.

#include "output/backup_copies.h"

#include <string>

class TLista;
class TfHistory1D;
class TfHistory2D;

// `pending` holds `what_to_save_to_history_1d*` (2d*) rows, owned by the
// caller; only their comments change. Returns the dialog's modal result.
int ShowUsedWaste1D(TfHistory1D& dialog, const std::u16string& workingDir, TLista& pending,
                    const output::TellRefusal& refused = {});
int ShowUsedWaste2D(TfHistory2D& dialog, const std::u16string& workingDir, TLista& pending,
                    const output::TellRefusal& refused = {});
