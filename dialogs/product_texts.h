#pragma once
// The texts of the simple-products editor and the product chooser: captions,
// titles and messages come from the text slots of the current language and
// the program's own texts; the few that are the same in every language stand
// here as well.

#include "languages/own_text_file_messages.h"
#include "languages/slot_qstring.h"

#include <QString>

namespace prodtext {

// The same in every language.
inline QString ok() { return QStringLiteral("OK"); }
inline QString indexTitle() { return QStringLiteral("#"); }

inline QString printJobTitle() { return lt(txtProducts); }
inline QString invalidNumericFormat() { return lt(ownTxtInvalidNumericFormat); }
inline QString printingFailed() { return lt(ownTxtProductNotPrinted); }

// A products file that exists but does not load is the user's data: it is
// kept, and moved aside before a save would replace it.
inline QString productsFileUnreadable(const QString& path, const QString& fileName)
{
    return lt(ownTxtProductsFileUnreadable).arg(path, fileName);
}
inline QString productsFileNotRead(const QString& path)
{
    return lt(ownTxtProductsFileNotRead).arg(path);
}
// The older text files: the line of the first item that could not be read.
inline QString olderProductsFileDamaged(const QString& path, int line)
{
    return lt(ownTxtOlderProductsFileDamaged)
        .arg(path)
        .arg(line);
}

} // namespace prodtext
