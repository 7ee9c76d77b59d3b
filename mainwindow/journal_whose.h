#pragma once
// Whose a file is that keeps a cut-off Accept's journal from being finished,
// and the way on, as the one line every word of it ends with: the start's,
// the refused command's and the close's.

#include <QString>

#include <string>

// Empty where the running person's own start finishes the journal: the
// file is theirs alone (or gone). `journal`: the file is the journal
// itself, which only its owner's start finishes; else a file of its batch.
QString journalWhoseLine(const std::string& file, bool journal);
