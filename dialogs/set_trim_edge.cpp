#include "dialogs/set_trim_edge.h"

#include "dialogs/piece_dialog_texts.h"

TfSetTrimEdge::TfSetTrimEdge(QWidget* parent)
    : SideEditsForm(parent)
{
    setObjectName(QStringLiteral("fSetTrimEdge"));
    setWindowTitle(dlgtext::setTheCuttingForDefectsOf());
}
