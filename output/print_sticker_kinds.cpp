// The demand-label and the inventory-label dialogs: their own line boxes and
// preview lines, captions, registry values and label records.

#include "model/project_extras.h"
#include "output/label_texts.h"
#include "output/print_options.h"
#include "output/print_sticker.h"
#include "platform/registry.h"

namespace {

// Sets the translated captions on the controls both dialogs share. Each applyLanguageTexts calls
// it first and then sets the captions of its own kind's boxes, so a caption set afterwards wins.
// It also replaces the "Your Company" placeholder of the company preview line.
void setCaptions(TfPrintStickerBase& f)
{
    f.bbCancel->setText(lt(txtCancelIt));
    f.btnPrint->setText(lt(txtPrint));
    f.gbWhatToPrint->setTitle(lt(txtWhatShouldIPrint));
    f.cbPieceSize->setText(lt(txtPieceSSize));
    f.cbCompanyName->setText(lt(txtCompanyName));
    f.cbMaterial->setText(lt(txtMaterial));
    f.cbPrint2D->setText(lt(txtPrint));
    f.cbPrint1D->setText(lt(txtPrint));
    // Both piece captions use the same pieces text and differ only in the suffix: the sheet suffix
    // for the 2D box and the bar suffix for the 1D box.
    f.l2DPieces->setText(lt(txtPieces) + labeltext::sheetSuffix());
    f.l1DPieces->setText(lt(txtPieces) + labeltext::barSuffix());
    f.lRows->setText(lt(txtRows));
    f.lColumns->setText(lt(txtColumns));
    f.gbStickerMargins->setTitle(lt(txtMarginsForPaper) + labeltext::paperMarginsRange());
    f.lDistanceBetweenRows->setText(lt(txtDistanceBetweenRows) + labeltext::percentSuffix());
    f.lMarginsOfTheLabel->setText(lt(txtMarginsOfTheLabel) + labeltext::percentSuffix());
    f.gbPreview->setTitle(lt(txtPreview));
    f.lPreviewCompanyName->setText(lt(txtYourCompany));
    f.lTopStickerMargin->setText(lt(txtTop));
    f.lLeftStickerMargin->setText(lt(txtLeft));
    f.lRightStickerMargin->setText(lt(txtRight));
    f.lBottomStickerMargin->setText(lt(txtBottom));
}

} // namespace

// ---- demand labels ----

TfDemandPrintSticker::TfDemandPrintSticker(QWidget* parent)
    : TfPrintStickerBase(0, 0, parent)
{
    setObjectName(QStringLiteral("fDemandPrintSticker"));

    // Slots as on the printed sheet label.
    lPreviewCompanyName = makePreviewLine(QStringLiteral("Your Company"), 0, PreviewAlign::Left);
    // A row index can carry one line on each side. Row 0 pairs the company (left) with the date
    // (right), and row 1 pairs the customer with the material.
    lPreviewDate = makePreviewLine(labeltext::previewDate(), 0, PreviewAlign::Right);
    lPreviewClient = makePreviewLine(QStringLiteral("Customer"), 1, PreviewAlign::Left);
    lPreviewMaterial = makePreviewLine(QStringLiteral("Material"), 1, PreviewAlign::Right);
    lPreviewDemandLabel = makePreviewLine(QStringLiteral("Label"), 2, PreviewAlign::Left);
    lPreviewPieceSize = makePreviewLine(labeltext::previewPieceSize(), 3, PreviewAlign::Left);
    lPreviewCant = makePreviewLine(labeltext::previewCant(), 4, PreviewAlign::Left);
    // The custom-message line starts from whatever the edit holds at construction. It is the only
    // line made with Fixed alignment instead of a side.
    lPreviewCustomMessage = makePreviewLine(eCustomMessage->text(), 5, PreviewAlign::Fixed);

    // Each box is made after its preview line because makeLineBox ties the two together. These
    // English captions are placeholders: applyLanguageTexts later sets the caption of all eight
    // boxes.
    cbPieceSize = makeLineBox(QStringLiteral("Piece size"), lPreviewPieceSize);
    cbCompanyName = makeLineBox(QStringLiteral("Company name"), lPreviewCompanyName);
    cbDemandLabel = makeLineBox(QStringLiteral("Demand label"), lPreviewDemandLabel);
    cbCant = makeLineBox(QStringLiteral("Edge banding (for furniture)"), lPreviewCant);
    cbCustomMessage = makeLineBox(QStringLiteral("Custom message ...."), lPreviewCustomMessage);
    cbClientName = makeLineBox(QStringLiteral("Customer name"), lPreviewClient);
    cbMaterial = makeLineBox(QStringLiteral("Material Type"), lPreviewMaterial);
    cbDate = makeLineBox(QStringLiteral("Current Date"), lPreviewDate);
    // finishForm receives the boxes in this list's order, with company and customer first, which
    // is not the order they were made in above.
    finishForm({cbCompanyName, cbClientName, cbDemandLabel, cbPieceSize, cbCant, cbMaterial, cbDate,
                cbCustomMessage});

    // Texts come first, then the saved settings, then the font button, so the button shows a font
    // the registry may have supplied. When the key is missing, LoadFromRegistry returns before
    // placing anything, and the placePreviewTexts inside applyLanguageTexts is then the only
    // layout.
    applyLanguageTexts();
    LoadFromRegistry(output::kRegistryKey);
    showFontOnButton(true);
}

// Settings are written each time the dialog is destroyed. From a destructor the call reaches this
// class's own FormDestroy.
TfDemandPrintSticker::~TfDemandPrintSticker()
{
    FormDestroy();
}

void TfDemandPrintSticker::FormDestroy()
{
    SaveToRegistry(output::kRegistryKey);
}

void TfDemandPrintSticker::applyLanguageTexts()
{
    setWindowTitle(lt(txtAdhesiveLabels) + labeltext::dash() + lt(txtDEMAND));
    setCaptions(*this);
    cbDemandLabel->setText(lt(txtLabel));
    cbCant->setText(lt(txtBandsForEdges));
    cbCustomMessage->setText(labeltext::demandCustomMessageBox());
    cbClientName->setText(lt(txtTheNameOfYourCustomer));
    cbDate->setText(lt(txtCurrentDate));
    lPreviewDemandLabel->setText(lt(txtLabel));
    lPreviewClient->setText(lt(txtCustomer));
    // Captions may have changed length, so the preview lines are placed again, using the
    // label-margin value.
    placePreviewTexts(udMarginsOfTheLabel->position());
}

// Restores the layout values: 8 rows by 3 columns, row distance 10, zero label margin and zero
// paper margins, and both Print boxes checked. The line boxes are left as they are, and the
// preview is redrawn at the end.
void TfDemandPrintSticker::SetDefaultValues()
{
    udRows->setPosition(8);
    udColumns->setPosition(3);
    udDistanceBetweenRows->setPosition(10);
    udMarginsOfTheLabel->setPosition(0);
    for (gui::UpDown* margin : {udTop, udLeft, udRight, udBottom})
        margin->setPosition(0);
    cbPrint2D->setChecked(true);
    cbPrint1D->setChecked(true);
    // Starts from the current font, so attributes such as bold or italic carry over; only the
    // family and point size change.
    QFont font = FontDialog1.font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    FontDialog1.setFont(font);
    showFontOnButton(true);
    placeMarginLines();
    placePreviewTexts(udMarginsOfTheLabel->position());
}

void TfDemandPrintSticker::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    // A missing or unopenable key changes nothing, and no redraw happens here.
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    // The first missing value ends the load; the controls after it keep
    // what they held.
    try {
        // Because values are read in this order, a missing "DemandPrintStickerRows" leaves the six
        // boxes above loaded while rows, columns, margins, material, date, font and both distances
        // keep their current values.
        cbPieceSize->setChecked(registry.readBool("DemandPrintStickerPieceSize"));
        cbCompanyName->setChecked(registry.readBool("DemandPrintStickerCompanyName"));
        cbDemandLabel->setChecked(registry.readBool("DemandPrintStickerDemandLabel"));
        cbCant->setChecked(registry.readBool("DemandPrintStickerCant"));
        cbCustomMessage->setChecked(registry.readBool("DemandPrintStickerCustomMessage"));
        cbClientName->setChecked(registry.readBool("DemandPrintStickerClientName"));
        udRows->setPosition(registry.readInteger("DemandPrintStickerRows"));
        udColumns->setPosition(registry.readInteger("DemandPrintStickerColumns"));
        // The four value names are passed in bottom, top, left, right order, the same order
        // SaveToRegistry writes them in.
        readStickerMargins(registry, "DemandBottomStickerMargin", "DemandTopStickerMargin", "DemandLeftStickerMargin",
                           "DemandRightStickerMargin");
        cbMaterial->setChecked(registry.readBool("DemandPrintStickerMaterial"));
        cbDate->setChecked(registry.readBool("DemandPrintStickerDate"));
        // The Print boxes are kept as well, so a choice lasts from one run
        // to the next; settings written without them leave both checked.
        if (registry.valueExists("DemandStickerPrint2DStick"))
            cbPrint2D->setChecked(registry.readBool("DemandStickerPrint2DStick"));
        if (registry.valueExists("DemandStickerPrint1DStick"))
            cbPrint1D->setChecked(registry.readBool("DemandStickerPrint1DStick"));
        readStickerFont(registry, "DemandStickerFontSize", "DemandStickerFontName", "DemandStickerFontBold",
                        "DemandStickerFontItalic");
        udDistanceBetweenRows->setPosition(registry.readInteger("DemandStickerDistanceBetweenRows"));
        // Read last; the placePreviewTexts after the try uses this position.
        udMarginsOfTheLabel->setPosition(registry.readInteger("DemandMarginsOfTheLabel"));
    } catch (const platform::RegistryError&) {
    }
    // The key is closed and the preview redrawn both after a full load and after a caught
    // RegistryError, so the preview matches whatever was loaded.
    registry.closeKey();
    placeMarginLines();
    placePreviewTexts(udMarginsOfTheLabel->position());
}

void TfDemandPrintSticker::SaveToRegistry(const std::string& key)
{
    platform::Registry registry;
    // An open that fails writes nothing. A RegistryError later on leaves the values before it
    // written and those after it unchanged in the registry.
    if (!registry.openKey(key, true))
        return;
    try {
        registry.writeBool("DemandPrintStickerPieceSize", cbPieceSize->isChecked());
        registry.writeBool("DemandPrintStickerCompanyName", cbCompanyName->isChecked());
        registry.writeBool("DemandPrintStickerDemandLabel", cbDemandLabel->isChecked());
        registry.writeBool("DemandPrintStickerCant", cbCant->isChecked());
        registry.writeBool("DemandPrintStickerCustomMessage", cbCustomMessage->isChecked());
        registry.writeBool("DemandPrintStickerClientName", cbClientName->isChecked());
        registry.writeInteger("DemandPrintStickerRows", udRows->position());
        registry.writeInteger("DemandPrintStickerColumns", udColumns->position());
        registry.writeInteger("DemandBottomStickerMargin", udBottom->position());
        registry.writeInteger("DemandTopStickerMargin", udTop->position());
        registry.writeInteger("DemandLeftStickerMargin", udLeft->position());
        registry.writeInteger("DemandRightStickerMargin", udRight->position());
        registry.writeBool("DemandPrintStickerMaterial", cbMaterial->isChecked());
        registry.writeBool("DemandPrintStickerDate", cbDate->isChecked());
        // Always written, so a later load finds them and its valueExists checks pass.
        registry.writeBool("DemandStickerPrint2DStick", cbPrint2D->isChecked());
        registry.writeBool("DemandStickerPrint1DStick", cbPrint1D->isChecked());
        writeStickerFont(registry, "DemandStickerFontSize", "DemandStickerFontName", "DemandStickerFontBold",
                         "DemandStickerFontItalic");
        registry.writeInteger("DemandStickerDistanceBetweenRows", udDistanceBetweenRows->position());
        registry.writeInteger("DemandMarginsOfTheLabel", udMarginsOfTheLabel->position());
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}

// Fills the record from the boxes. The shared options go first, then the four demand-only flags,
// each stored as 1 or 0.
void TfDemandPrintSticker::readAdhesiveLabel(adhesive_label& r) const
{
    readSharedLabelOptions(r);
    r.show_label = cbDemandLabel->isChecked() ? 1 : 0;
    r.show_customer = cbClientName->isChecked() ? 1 : 0;
    r.show_edge_band = cbCant->isChecked() ? 1 : 0;
    r.show_date = cbDate->isChecked() ? 1 : 0;
}

// Any nonzero flag checks its box. A show_date of 2, for example, shows as checked and is read
// back as 1. Shared options are applied after the demand-only boxes.
void TfDemandPrintSticker::writeAdhesiveLabel(const adhesive_label& r)
{
    cbDemandLabel->setChecked(r.show_label != 0);
    cbClientName->setChecked(r.show_customer != 0);
    cbCant->setChecked(r.show_edge_band != 0);
    cbDate->setChecked(r.show_date != 0);
    writeSharedLabelOptions(r);
}

// ---- inventory labels ----

TfInventoryPrintSticker::TfInventoryPrintSticker(QWidget* parent)
    : TfPrintStickerBase(1, 1, parent)
{
    setObjectName(QStringLiteral("fInventoryPrintSticker"));

    // Slots as on the printed sheet label.
    lPreviewCompanyName = makePreviewLine(QStringLiteral("Your Company"), 0, PreviewAlign::Left);
    // The label and the material share row 1. This label uses rows 0 to 3 and has no date,
    // customer or edge-band line.
    lPreviewInventoryLabel = makePreviewLine(QStringLiteral("Label"), 1, PreviewAlign::Left);
    lPreviewMaterial = makePreviewLine(QStringLiteral("Material"), 1, PreviewAlign::Right);
    lPreviewPieceSize = makePreviewLine(labeltext::previewPieceSize(), 2, PreviewAlign::Left);
    lPreviewCustomMessage = makePreviewLine(eCustomMessage->text(), 3, PreviewAlign::Fixed);

    cbPieceSize = makeLineBox(QStringLiteral("Piece size"), lPreviewPieceSize);
    cbCompanyName = makeLineBox(QStringLiteral("Company name"), lPreviewCompanyName);
    cbInventoryLabel = makeLineBox(QStringLiteral("Inventory label"), lPreviewInventoryLabel);
    cbCustomMessage = makeLineBox(QStringLiteral("Custom message ...."), lPreviewCustomMessage);
    cbMaterial = makeLineBox(QStringLiteral("Material"), lPreviewMaterial);
    // Only five boxes here; the demand-only boxes are not created for this kind.
    finishForm({cbCompanyName, cbInventoryLabel, cbPieceSize, cbMaterial, cbCustomMessage});

    applyLanguageTexts();
    // Same order as the demand dialog: captions, then saved settings, then the font button.
    LoadFromRegistry(output::kRegistryKey);
    showFontOnButton(true);
}

TfInventoryPrintSticker::~TfInventoryPrintSticker()
{
    FormDestroy();
}

void TfInventoryPrintSticker::FormDestroy()
{
    SaveToRegistry(output::kRegistryKey);
}

void TfInventoryPrintSticker::applyLanguageTexts()
{
    setWindowTitle(lt(txtAdhesiveLabels) + labeltext::dash() + lt(txtSTOCK));
    setCaptions(*this);
    cbInventoryLabel->setText(lt(txtLabel));
    cbCustomMessage->setText(labeltext::inventoryCustomMessageBox());
    lPreviewInventoryLabel->setText(lt(txtLabel));
    // This kind sets the material preview line to the translated text; the demand dialog leaves
    // that line with its "Material" placeholder.
    lPreviewMaterial->setText(lt(txtMaterial));
    placePreviewTexts(udMarginsOfTheLabel->position());
}

// Unlike the demand load, this reads no Print boxes, no material or date flags, and no label
// margin. The placePreviewTexts at the end therefore uses the label margin's current position.
void TfInventoryPrintSticker::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    try {
        // The same first-missing-value rule holds here: a RegistryError ends the load, and the
        // controls after it keep their values.
        cbPieceSize->setChecked(registry.readBool("InventoryPrintStickerPieceSize"));
        cbCompanyName->setChecked(registry.readBool("InventoryPrintStickerCompanyName"));
        cbInventoryLabel->setChecked(registry.readBool("InventoryPrintStickerInventoryLabel"));
        cbCustomMessage->setChecked(registry.readBool("InventoryPrintStickerCustomMessage"));
        cbMaterial->setChecked(registry.readBool("InventoryPrintStickerMaterial"));
        udRows->setPosition(registry.readInteger("InventoryPrintStickerRows"));
        udColumns->setPosition(registry.readInteger("InventoryPrintStickerColumns"));
        readStickerMargins(registry, "InventoryBottomStickerMargin", "InventoryTopStickerMargin",
                           "InventoryLeftStickerMargin", "InventoryRightStickerMargin");
        readStickerFont(registry, "InventoryStickerFontSize", "InventoryStickerFontName", "InventoryStickerFontBold",
                        "InventoryStickerFontItalic");
        udDistanceBetweenRows->setPosition(registry.readInteger("InventoryStickerDistanceBetweenRows"));
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
    placeMarginLines();
    placePreviewTexts(udMarginsOfTheLabel->position());
}

void TfInventoryPrintSticker::SaveToRegistry(const std::string& key)
{
    platform::Registry registry;
    if (!registry.openKey(key, true))
        return;
    try {
        // Writes exactly the values LoadFromRegistry reads for this kind, so the Print boxes and
        // the label margin are not kept by these two methods.
        registry.writeBool("InventoryPrintStickerPieceSize", cbPieceSize->isChecked());
        registry.writeBool("InventoryPrintStickerCompanyName", cbCompanyName->isChecked());
        registry.writeBool("InventoryPrintStickerInventoryLabel", cbInventoryLabel->isChecked());
        registry.writeBool("InventoryPrintStickerCustomMessage", cbCustomMessage->isChecked());
        registry.writeBool("InventoryPrintStickerMaterial", cbMaterial->isChecked());
        registry.writeInteger("InventoryPrintStickerRows", udRows->position());
        registry.writeInteger("InventoryPrintStickerColumns", udColumns->position());
        registry.writeInteger("InventoryBottomStickerMargin", udBottom->position());
        registry.writeInteger("InventoryTopStickerMargin", udTop->position());
        registry.writeInteger("InventoryLeftStickerMargin", udLeft->position());
        registry.writeInteger("InventoryRightStickerMargin", udRight->position());
        writeStickerFont(registry, "InventoryStickerFontSize", "InventoryStickerFontName",
                         "InventoryStickerFontBold", "InventoryStickerFontItalic");
        registry.writeInteger("InventoryStickerDistanceBetweenRows", udDistanceBetweenRows->position());
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}

// Only the label flag is set here; every other field of the record comes from
// readSharedLabelOptions.
void TfInventoryPrintSticker::readAdhesiveLabel(adhesive_label& r) const
{
    readSharedLabelOptions(r);
    r.show_label = cbInventoryLabel->isChecked() ? 1 : 0;
}

void TfInventoryPrintSticker::writeAdhesiveLabel(const adhesive_label& r)
{
    // The label box is set before the shared options, the same order the demand dialog uses.
    cbInventoryLabel->setChecked(r.show_label != 0);
    writeSharedLabelOptions(r);
}
