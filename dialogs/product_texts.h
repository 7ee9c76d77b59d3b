#pragma once
// The texts of the simple-products editor and the product chooser: captions,
// titles and messages come from the text slots of the current language; the
// few the dialogs keep in English in every language stand here as well.

#include "languages/slot_qstring.h"

#include <QString>

namespace prodtext {

// Kept in English in every language.
inline QString ok() { return QStringLiteral("OK"); }
inline QString indexTitle() { return QStringLiteral("#"); }
inline QString printJobTitle() { return QStringLiteral("Products"); }
inline QString invalidNumericFormat() { return QStringLiteral("Invalid numeric format"); }
inline QString printingFailed() { return QStringLiteral("The product could not be printed."); }

// A products file that exists but does not load is the user's data: it is
// kept, and moved aside before a save would replace it.
inline QString productsFileUnreadable(const QString& path, const QString& fileName)
{
    return QStringLiteral("The products file could not be read: %1\n"
                          "It is kept as it is and will be set aside as \"%2.damaged\" before the products are saved.")
        .arg(path, fileName);
}
inline QString productsFileNotRead(const QString& path)
{
    return QStringLiteral("The products file could not be read: %1").arg(path);
}
// The older text files: the line of the first item that could not be read.
inline QString olderProductsFileDamaged(const QString& path, int line)
{
    return QStringLiteral("The older products file could not be read: %1\n"
                          "Line %2 does not hold what the file should hold there. The products were not changed.")
        .arg(path)
        .arg(line);
}

} // namespace prodtext
