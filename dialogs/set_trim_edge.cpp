/*
 * Edits the four trim margins of a stock row through SideEditsForm, using the stock grid's
 * top-trim column kind.
 */
#include "dialogs/set_trim_edge.h"

#include "languages/slot_qstring.h"

TfSetTrimEdge::TfSetTrimEdge(QWidget* parent)
    : SideEditsForm(stockColumnKind(sfTrimTop), parent)
{
    setObjectName(QStringLiteral("fSetTrimEdge"));
    applyLanguageTexts();
}

void TfSetTrimEdge::applyLanguageTexts()
{
    setWindowTitle(lt(txtSetTheCuttingForDefectsOf));
    applySideTexts();
}
