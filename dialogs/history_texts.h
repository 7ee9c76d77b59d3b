#pragma once
// The texts of the history dialogs (used material and waste, and the stock
// backups). Captions, titles and most messages come from the text slots of
// the current language through lt(); the texts below are the same in every
// language, or are the program's own texts for what the slots have no words
// for.

#include "languages/own_text_file_messages.h"
#include "languages/own_text_windows.h"
#include "languages/slot_qstring.h"

#include <QString>

namespace histtext {

// The same in every language.
inline QString ok() { return QStringLiteral("OK"); }
inline QString suffix1D() { return QStringLiteral(": 1D"); }
inline QString suffix2D() { return QStringLiteral(": 2D"); }
inline QString indexTitle() { return QStringLiteral("#"); }

inline QString deleteAll() { return lt(ownTxtDeleteAll); }
inline QString invalidFileCouldNotBeWritten() { return lt(ownTxtInvalidFileNotWritten); }
inline QString exportFilter()
{
    return lt(ownTxtFilterExcelFiles) + QStringLiteral(" (*.xls)|*.xls|") + lt(ownTxtFilterCommaSeparated) +
           QStringLiteral(" (*.csv)|*.csv");
}

// A history file that is there but cannot be read is shown empty and kept
// as it is, so that the rows it may still hold are not written over.
inline QString historyFileCannotBeRead()
{
    return lt(ownTxtHistoryFileCannotBeRead);
}
inline QString historyNotSaved()
{
    return lt(ownTxtHistoryNotSaved);
}
// %1 the file, %2 the line where the reading stopped.
inline QString olderHistoryFileStopped()
{
    return lt(ownTxtOlderHistoryFileStopped);
}
inline QString printingFailed() { return lt(ownTxtHistoryNotPrinted); }
inline QString backupCannotBeRead() { return lt(ownTxtBackupCannotBeRead); }

} // namespace histtext
