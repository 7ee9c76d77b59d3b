#pragma once
// The texts of the two extra-components dialogs and of the library files:
// captions and messages come from the text slots of the current language
// and the program's own texts.

#include "languages/own_text_file_messages.h"
#include "languages/own_text_windows.h"
#include "languages/slot_qstring.h"

#include <QString>

namespace extratext {

inline QString ok() { return QStringLiteral("OK"); }
// The file dialogs' filter; the items are numbered 1 to 3.
inline QString libraryFilter()
{
    return QStringLiteral("xml|*.xml|Excel (*.xls, *.xlsx)|*.xls;*.xlsx|") + lt(ownTxtFilterCommaSeparated) +
           QStringLiteral(" (*.csv)|*.csv");
}
inline QString cannotLoadTheFile() { return lt(ownTxtCannotLoadTheFile); }
inline QString invalidFormat() { return lt(ownTxtInvalidFormat); }
inline QString notALibraryFormat()
{
    return lt(ownTxtNotALibraryFormat);
}
inline QString cannotMoveAside()
{
    return lt(ownTxtCannotMoveAside);
}
inline QString cannotPrint() { return lt(ownTxtListNotPrinted); }

// The hint the main grid gives with a size that is no number, in the
// current language: its message after the first sentence ("Maybe you have
// used , instead of . or viceversa. Please fix it!"). Empty where the
// message has no second sentence.
inline QString decimalSeparatorHint()
{
    const QString whole = lt(txtValueMustBeARealNumber);
    qsizetype end = -1;
    for (const QString& stop : {QStringLiteral(". "), QStringLiteral("\u3002")}) {
        const qsizetype at = whole.indexOf(stop);
        if (at >= 0 && (end < 0 || at + stop.size() < end))
            end = at + stop.size();
    }
    return end > 0 ? whole.mid(end).trimmed() : QString();
}

// A price that is no number: the price's own message with that hint, as a
// number typed with the other decimal separator is the likely cause.
inline QString priceMustBeARealNumber()
{
    const QString hint = decimalSeparatorHint();
    return hint.isEmpty() ? lt(txtThePriceMustBeAReal) : lt(txtThePriceMustBeAReal) + QLatin1Char('\n') + hint;
}

} // namespace extratext
