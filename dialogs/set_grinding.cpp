#include "dialogs/set_grinding.h"

#include "dialogs/piece_dialog_texts.h"

TfSetGrinding::TfSetGrinding(QWidget* parent)
    : SideEditsForm(parent)
{
    setObjectName(QStringLiteral("fSetGrinding"));
    // This dialog keeps its English texts whatever the language.
    setWindowTitle(piecetext::grinding());
}
