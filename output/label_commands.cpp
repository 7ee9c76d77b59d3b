// The label commands of the demand and stock grids: they count the labels
// of the checked rows, show the label dialog and the print dialog, and print.

#include "output/label_printing.h"
#include "output/label_texts.h"
#include "output/print_sticker.h"
#include "output/printed_file.h"
#include "platform/gui/interaction.h"

#include <QPrinter>

#include <algorithm>
#include <functional>

namespace output {

namespace {

QString countText(qint64 count)
{
    return QString::number(count);
}

// Steps run in a fixed order, and each early return leaves nothing printed: an empty grid stops
// before any dialog, either dialog cancelled stops before labels are built, and a failed file
// check stops before any page.
LabelCommandOutcome runLabelCommand(LabelGridKind kind, TfPrintStickerBase& dialog, QPrinter& printer,
                                    const gui::DataGrid& grid, const LabelColumns& columns,
                                    const std::function<LabelLineChoice()>& chosenLines)
{
    if (IsLabelGridEmpty(grid, columns))
        return LabelCommandOutcome::EmptyGrid;
    const LabelCounts counts = CountLabels(grid, columns);
    // The counts are written into the dialog before it opens, so the dialog shows them while the
    // person decides.
    dialog.lNr1D->setText(countText(counts.bars));
    dialog.lNr2D->setText(countText(counts.sheets));
    if (dialog.showModal() != gui::ModalResult::Ok)
        return LabelCommandOutcome::Cancelled;
    if (!gui::Interaction::printDialog(printer))
        return LabelCommandOutcome::Cancelled;

    // chosenLines is called only here, after both dialogs were accepted, so the line choice
    // reflects the check boxes as the person left them in the label dialog.
    const std::vector<LabelLines> labels =
        BuildLabels(kind, grid, columns, chosenLines(), dialog.cbPrint2D->isChecked(), dialog.cbPrint1D->isChecked());
    if (labels.empty())
        return LabelCommandOutcome::NoLabels;
    // Each page goes to a printer as its own job; a printer writing a file
    // gets one document, since a second job would overwrite the first.
    const LabelJobs jobs = printer.outputFileName().isEmpty() ? LabelJobs::OnePerPage : LabelJobs::OneDocument;
    PrintedFile file(printer);
    if (!file.mayPrint())
        return LabelCommandOutcome::Failed;
    // A lack of room is reported here with its own warning and returns before finish, so that
    // warning is the one shown for it.
    const LabelPrintResult result = PrintLabelPages(printer, labels, dialog.sheetSettings(), jobs);
    if (result.noRoom) {
        gui::Interaction::warning(labeltext::noRoomForLabels());
        return LabelCommandOutcome::NoRoom;
    }
    // The outcome is Printed only when finish reports success for a print whose result was ok;
    // otherwise it is Failed.
    return file.finish(result.ok, labeltext::printingFailed()) ? LabelCommandOutcome::Printed
                                                               : LabelCommandOutcome::Failed;
}

} // namespace

LabelCommandOutcome PrintDemandLabels(TfDemandPrintSticker& dialog, QPrinter& printer, const gui::DataGrid& grid,
                                      const class project& settings, const QString& companyName)
{
    // The lambda reads the dialog through its reference when runLabelCommand calls it, not when it
    // is made.
    return runLabelCommand(LabelGridKind::Demand, dialog, printer, grid, DemandLabelColumns(settings), [&] {
        LabelLineChoice choice;
        choice.company = dialog.cbCompanyName->isChecked();
        choice.customer = dialog.cbClientName->isChecked();
        choice.label = dialog.cbDemandLabel->isChecked();
        choice.size = dialog.cbPieceSize->isChecked();
        choice.edgeBand = dialog.cbCant->isChecked();
        choice.material = dialog.cbMaterial->isChecked();
        choice.date = dialog.cbDate->isChecked();
        choice.customMessage = dialog.cbCustomMessage->isChecked();
        choice.companyName = companyName;
        // The date text is filled in whether or not the date line is ticked; the choice.date flag
        // alone decides.
        choice.dateText = LabelDateText();
        choice.customText = dialog.eCustomMessage->text();
        return choice;
    });
}

LabelCommandOutcome PrintInventoryLabels(TfInventoryPrintSticker& dialog, QPrinter& printer,
                                         const gui::DataGrid& grid, const class project& settings,
                                         const QString& companyName)
{
    // Stock labels never carry a customer, an edge band or a date, whatever the dialog holds, and
    // their dateText is left as LabelLineChoice starts it.
    return runLabelCommand(LabelGridKind::Stock, dialog, printer, grid, StockLabelColumns(settings), [&] {
        LabelLineChoice choice;
        choice.company = dialog.cbCompanyName->isChecked();
        choice.customer = false;
        choice.label = dialog.cbInventoryLabel->isChecked();
        choice.size = dialog.cbPieceSize->isChecked();
        choice.edgeBand = false;
        choice.material = dialog.cbMaterial->isChecked();
        choice.date = false;
        choice.customMessage = dialog.cbCustomMessage->isChecked();
        choice.companyName = companyName;
        choice.customText = dialog.eCustomMessage->text();
        return choice;
    });
}

} // namespace output
