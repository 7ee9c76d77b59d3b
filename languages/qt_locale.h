#pragma once
// The names under which Qt's own translations know the program's languages.

#include <vector>

// Qt's locale names for the language of that name (the selector's names),
// most fitting first; empty for English and for a name that is no language,
// where Qt's own texts stay English.
std::vector<const char*> QtLocalesOfLanguage(const char* utf8Name);
