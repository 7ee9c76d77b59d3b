/*
 * Edits the four grinding sides of a demand row through SideEditsForm, using the demand grid's
 * grinding column kind.
 */
#include "dialogs/set_grinding.h"

#include "dialogs/piece_dialog_texts.h"

TfSetGrinding::TfSetGrinding(QWidget* parent)
    : SideEditsForm(demandColumnKind(dfGrindingTop), parent)
{
    setObjectName(QStringLiteral("fSetGrinding"));
    applyLanguageTexts();
}

void TfSetGrinding::applyLanguageTexts()
{
    setWindowTitle(piecetext::grinding());
    applySideTexts();
}
