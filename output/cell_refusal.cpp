#include "output/cell_refusal.h"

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
