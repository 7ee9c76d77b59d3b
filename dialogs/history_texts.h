#pragma once
// The texts of the history dialogs (used material and waste, and the stock
// backups). Captions, titles and most messages come from the text slots of
// the current language through lt(); the texts below stay in English in
// every language, or are messages of our own for faults the slots have no
// words for.

#include "languages/slot_qstring.h"

#include <QString>

namespace histtext {

// Kept in English in every language.
inline QString ok() { return QStringLiteral("OK"); }
inline QString suffix1D() { return QStringLiteral(": 1D"); }
inline QString suffix2D() { return QStringLiteral(": 2D"); }
inline QString deleteAll() { return QStringLiteral("Delete ALL ?"); }
inline QString invalidFileCouldNotBeWritten() { return QStringLiteral("Invalid file! Could not be written !"); }
inline QString exportFilter() { return QStringLiteral("Excel files (*.xls)|*.xls|Comma separated (*.csv)|*.csv"); }
inline QString indexTitle() { return QStringLiteral("#"); }

// A history file that is there but cannot be read is shown empty and kept
// as it is, so that the rows it may still hold are not written over.
inline QString historyFileCannotBeRead()
{
    return QStringLiteral("The history file cannot be read. It is shown empty and will not be changed:");
}
inline QString historyNotSaved()
{
    return QStringLiteral("The changes to the history were not saved, because its file could not be read:");
}
// %1 the file, %2 the line where the reading stopped.
inline QString olderHistoryFileStopped()
{
    return QStringLiteral("The history file could not be read past line %2; the rows before it are shown:\n%1");
}
inline QString printingFailed() { return QStringLiteral("The history could not be printed."); }
inline QString backupCannotBeRead() { return QStringLiteral("The backup cannot be read:"); }

} // namespace histtext
