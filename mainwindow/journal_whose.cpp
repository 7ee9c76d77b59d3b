/*
 * Words the warning for a journal, or for a file of its batch, that the running person's start
 * cannot finish. It gives a line when the file belongs to someone else or others may write to it,
 * and an empty string otherwise.
 */
#include "mainwindow/journal_whose.h"

#include "languages/own_text_foreign_journal.h"
#include "languages/slot_qstring.h"
#include "platform/own_folders.h"

#include <sys/stat.h>

QString journalWhoseLine(const std::string& file, bool journal)
{
    struct stat st;
    // lstat judges a symbolic link by the link itself; an empty path or a failed lstat gives no
    // line.
    if (file.empty() || ::lstat(file.c_str(), &st) != 0)
        return QString();
    const QString name = QString::fromStdString(file);
    switch (platform::whoseFile(st)) {
    case platform::Whose::Someone: {
        const QString owner = QString::fromStdString(platform::ownerName(st));
        return lt(journal ? ownTxtJournalOfColleague : ownTxtJournalFileOfColleague).arg(name, owner);
    }
    case platform::Whose::OthersMayWrite:
        return lt(ownTxtJournalOthersMayWrite).arg(name);
    case platform::Whose::Own:
    case platform::Whose::Unreadable:
        break;
    }
    return QString();
}
