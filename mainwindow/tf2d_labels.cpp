// Adhesive labels for the checked rows of the demand and of the stock: the
// label dialogs count, show and print them.

#include "dialogs/setari_interfata.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/tf2d.h"
#include "model/project_settings.h"
#include "output/label_printing.h"
#include "output/print_sticker.h"

#include <QPrinter>

namespace {

QString companyName()
{
    return fSetariInterfata ? fSetariInterfata->eCompanyName->text() : QString();
}

} // namespace

void Tf2D::tbDemandLabelClick()
{
    if (RunInProgress || !fDemandPrintSticker)
        return;
    if (!pdStickersPrinter)
        pdStickersPrinter = std::make_unique<QPrinter>();
    output::PrintDemandLabels(*fDemandPrintSticker, *pdStickersPrinter, *sgParts, project, companyName());
}

void Tf2D::tbInventoryLabelClick()
{
    if (RunInProgress || !fInventoryPrintSticker)
        return;
    if (!pdStickersPrinter)
        pdStickersPrinter = std::make_unique<QPrinter>();
    output::PrintInventoryLabels(*fInventoryPrintSticker, *pdStickersPrinter, *sgStock, project, companyName());
}
