#include "output/cell_refusal.h"

#include "languages/own_text.h"
#include "languages/own_text_paste.h"
#include "languages/slot_qstring.h"
#include "platform/gui/cell_value.h"

QString controlCharacterRefusal(const QString& text)
{
    const qsizetype at = gui::firstControlCharacter(text);
    if (at < 0)
        return {};
    return lt(ownTxtControlCharacter).arg(gui::showControlCharacters(text.mid(at, 1)));
}

QString cellFaultMessage(const CellCheck& check)
{
    switch (check.fault) {
    case CellFault::None: return {};
    case CellFault::ControlCharacter: return controlCharacterRefusal(QString::fromStdU16String(check.text));
    case CellFault::NotASize: return lt(txtValueMustBeARealNumber);
    case CellFault::NotANumber: return lt(txtInvalidNumber);
    case CellFault::BelowZero: return lt(txtValueMustBeGreaterOrEqual);
    case CellFault::NotAboveZero: return lt(txtValueMustBeGreaterThanZero);
    case CellFault::OutOfRange: return lt(ownTxtGrainValues);
    case CellFault::NotListed: return lt(ownTxtNotInList);
    }
    return {};
}
