#pragma once
// What the window tells a person about the spreadsheet and text copies of the
// demand and the stock, in the current language (the program's own texts,
// languages/own_text.h).

#include "languages/own_text.h"
#include "languages/slot_qstring.h"

#include <QString>

namespace exchangetext {

// The title of the Save dialog that Save opens for a demand read through the
// column mapping.
inline QString saveMappedDemandTitle()
{
    return lt(ownTxtSaveMappedDemand);
}

// Asked when a stock read through the column mapping would become the copy
// that every stock save writes.
inline QString keepMappedStockCopy(const QString& path)
{
    return lt(ownTxtKeepMappedStockCopy).arg(path);
}

// Told once for each spreadsheet or text copy of a stock that has defects.
inline QString defectsOnlyInStockFile(const QString& copy, const QString& stockFile)
{
    return lt(ownTxtDefectsOnlyInStockFile).arg(copy, stockFile);
}

// Said at the start after a stock that had a spreadsheet or text copy: the
// grid holds the stock file, and the copy is left as it is.
inline QString stockReadFromStockFileNotCopy(const QString& stockFile, const QString& copy)
{
    return lt(ownTxtStockReadFromStockFileNotCopy).arg(stockFile, copy);
}

} // namespace exchangetext
