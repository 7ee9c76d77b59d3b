// The interface settings in the registry: saved at exit, loaded at start-up.

#include "dialogs/setari_interfata.h"

#include "platform/registry.h"
#include "platform/text.h"

#include <QFileInfo>

namespace {

// Reads a stored text value through readString and turns its UTF-8 bytes into a QString.
QString readText(const platform::Registry& registry, const std::string& name)
{
    return QString::fromStdString(registry.readString(name));
}

// Converts to UTF-8 as typed, with no trimming; the company data and the logo path are stored this
// way.
std::string text(const QString& value)
{
    return value.toStdString();
}

// Trims through platform::trim, which works on the UTF-16 form of the text, and then converts back
// to UTF-8. Only the custom piece text is written through it.
std::string trimmedText(const QString& value)
{
    return platform::utf16ToUtf8(platform::trim(value.toStdU16String()));
}

} // namespace

// Writes every setting held by the controls and the two dialogs under one key. The writes run in a
// different order from the reads in LoadFromRegistry, so a partial save and a partial load keep
// different sets of values.
void TfSetariInterfata::SaveToRegistry(const std::string& key)
{
    platform::Registry registry;
    // Opened with the flag set to true, where the load passes false. If the open fails, nothing is
    // written and no closeKey is needed.
    if (!registry.openKey(key, true))
        return;
    // A RegistryError stops the writing at the failing value. The values before it stay written,
    // the ones after it keep their old stored content, and the key is still closed below.
    try {
        // One bool stands for the two radio buttons: false is read back as rbShowColorBand.
        registry.writeBool("DisplayNameOfCant", rbShowEdgeBandName->isChecked());
        registry.writeBool("ShowEdgeBand", cbShowCant->isChecked());
        registry.writeBool("ShowCutLength", cbTotalCuttingLength->isChecked());
        registry.writeBool("ShowEdgeBandSettingsInANewWindow", cbShowEdgeBandSettingsInANewWindow->isChecked());
        registry.writeBool("ShowTrimMarginSettingsInANewWindow", cbShowTrimMarginSettingsInANewWindow->isChecked());
        registry.writeBool("ShowGrindingSettingsInANewWindow", cbShowGrindingSettingsInANewWindow->isChecked());
        registry.writeBool("HorizontalLabelsAlways", cbHorizontalLabelsAlways->isChecked());
        registry.writeBool("ShowCustomTextOnEachDemandPiece", cbShowCustomTextOnEachDemandPiece->isChecked());
        registry.writeString("CustomTextOnEachDemandPiece", trimmedText(eCustomTextOnEachDemandPiece->text()));
        registry.writeBool("FullInfoToShow", rbFullInfo->isChecked());
        registry.writeBool("GroupSimilarLayouts", cbGroupSimilarLayouts->isChecked());
        // The company data as typed: only the project file's copy is trimmed.
        registry.writeString("CompanyName", text(eCompanyName->text()));
        registry.writeString("CompanyAddress1", text(eAddress1->text()));
        registry.writeString("CompanyAddress2", text(eAddress2->text()));
        registry.writeString("CompanyEmail", text(eEmail->text()));
        registry.writeString("CompanyPhone", text(ePhone->text()));
        registry.writeString("CompanyCity", text(eCity->text()));
        registry.writeString("CompanyZip", text(eZip->text()));
        // The up-down's position is stored, not the text of its edit.
        registry.writeInteger("LineThickness", udLineThickness->position());
        // The path is stored even when it names no file any more; the load checks for the file
        // again.
        registry.writeString("Logo", text(logoPath()));
        registry.writeBool("ShowCustomerName", cbShowCustomerName->isChecked());
        registry.writeBool("ShowWasteLabel", cbShowWasteLabel->isChecked());
        registry.writeBool("GenerateCNC", cbGenerateCNC->isChecked());
        // Only size, family, bold and italic are stored. Any other property of the font comes from
        // a default QFont on the next load.
        const QFont& font = FontDialog1.font();
        // QFont::pointSize gives -1 for a font sized in pixels. The load ignores sizes of 0 or
        // less, so such a font comes back at the default point size.
        registry.writeInteger("FontSize", font.pointSize());
        registry.writeString("FontName", text(font.family()));
        registry.writeBool("FontBold", font.bold());
        registry.writeBool("FontItalic", font.italic());
        registry.writeBool("SetTheSameEdgeBandForAllEdges", cbSetTheSameEdgeBandForAllEdges->isChecked());
        registry.writeBool("SetTheSameTrimForAllEdges", cbSetTheSameTrimForAllEdges->isChecked());
        registry.writeBool("SetTheSameGrindingForAllEdges", cbSetTheSameGrindingForAllEdges->isChecked());
        registry.writeBool("GroupPartsAfterLoadingFromFile", cbGroupPartsAfterLoadingFromFile->isChecked());
        registry.writeBool("DisplayTheSizeForSmallWaste", cbDisplayTheSizeForSmallWaste->isChecked());
    } catch (const platform::RegistryError&) {
    }
    // Reached after a normal end and after a caught error alike.
    registry.closeKey();
}

// Fills the controls from the key. If the key is missing or cannot be opened, every control keeps
// its current value.
void TfSetariInterfata::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    // The first missing or mistyped value ends the load: what was read stays,
    // the controls after it keep what they held. A missing text reads empty.
    try {
        // The reads run in this order, so the order decides which settings survive a failed read.
        cbGroupSimilarLayouts->setChecked(registry.readBool("GroupSimilarLayouts"));
        cbShowCant->setChecked(registry.readBool("ShowEdgeBand"));
        (registry.readBool("DisplayNameOfCant") ? rbShowEdgeBandName : rbShowColorBand)->setChecked(true);
        cbTotalCuttingLength->setChecked(registry.readBool("ShowCutLength"));
        cbShowEdgeBandSettingsInANewWindow->setChecked(registry.readBool("ShowEdgeBandSettingsInANewWindow"));
        cbShowTrimMarginSettingsInANewWindow->setChecked(registry.readBool("ShowTrimMarginSettingsInANewWindow"));
        cbShowGrindingSettingsInANewWindow->setChecked(registry.readBool("ShowGrindingSettingsInANewWindow"));
        cbGroupPartsAfterLoadingFromFile->setChecked(registry.readBool("GroupPartsAfterLoadingFromFile"));
        (registry.readBool("FullInfoToShow") ? rbFullInfo : rbPieceIndex)->setChecked(true);
        cbHorizontalLabelsAlways->setChecked(registry.readBool("HorizontalLabelsAlways"));
        cbShowCustomTextOnEachDemandPiece->setChecked(registry.readBool("ShowCustomTextOnEachDemandPiece"));
        eCustomTextOnEachDemandPiece->setText(readText(registry, "CustomTextOnEachDemandPiece"));
        cbShowCustomerName->setChecked(registry.readBool("ShowCustomerName"));
        cbShowWasteLabel->setChecked(registry.readBool("ShowWasteLabel"));
        cbGenerateCNC->setChecked(registry.readBool("GenerateCNC"));
        // A thickness outside the pen's range comes to its nearer end.
        udLineThickness->setPosition(registry.readInteger("LineThickness"));
        eCompanyName->setText(readText(registry, "CompanyName"));
        eAddress1->setText(readText(registry, "CompanyAddress1"));
        eAddress2->setText(readText(registry, "CompanyAddress2"));
        eEmail->setText(readText(registry, "CompanyEmail"));
        ePhone->setText(readText(registry, "CompanyPhone"));
        eCity->setText(readText(registry, "CompanyCity"));
        eZip->setText(readText(registry, "CompanyZip"));
        // The path is kept even when its file is gone, so logoPath still returns it.
        odLogo.fileName = readText(registry, "Logo");
        // A logo that no longer reads as a picture leaves the picture empty;
        // it must not cost the settings stored after it.
        if (!odLogo.fileName.isEmpty() && QFileInfo(odLogo.fileName).isFile())
            loadLogo(odLogo.fileName);

        // A fresh font: what is not stored keeps a new font's property.
        QFont font;
        // Every font value is checked for existence first, so a missing font value never ends the
        // load.
        if (registry.valueExists("FontSize")) {
            const int32_t size = registry.readInteger("FontSize");
            // A size of 0 or less, such as the -1 of a pixel-sized font, keeps the default size.
            if (size > 0)
                font.setPointSize(size);
        }
        if (registry.valueExists("FontName")) {
            const QString name = readText(registry, "FontName");
            // An empty family name keeps the default family.
            if (!name.isEmpty())
                font.setFamily(name);
        }
        // Only true is applied, because false is already the default of a new QFont.
        if (registry.valueExists("FontBold") && registry.readBool("FontBold"))
            font.setBold(true);
        if (registry.valueExists("FontItalic") && registry.readBool("FontItalic"))
            font.setItalic(true);
        // The whole font is replaced, so the dialog's earlier font leaves nothing behind.
        FontDialog1.setFont(font);

        // This value has no existence check, so if it is missing the load ends here and only the
        // three values below are lost.
        cbSetTheSameEdgeBandForAllEdges->setChecked(registry.readBool("SetTheSameEdgeBandForAllEdges"));
        // Values that older versions did not write.
        if (registry.valueExists("SetTheSameTrimForAllEdges"))
            cbSetTheSameTrimForAllEdges->setChecked(registry.readBool("SetTheSameTrimForAllEdges"));
        // If the value is missing, the check box keeps its current state.
        if (registry.valueExists("SetTheSameGrindingForAllEdges"))
            cbSetTheSameGrindingForAllEdges->setChecked(registry.readBool("SetTheSameGrindingForAllEdges"));
        if (registry.valueExists("DisplayTheSizeForSmallWaste"))
            cbDisplayTheSizeForSmallWaste->setChecked(registry.readBool("DisplayTheSizeForSmallWaste"));
    } catch (const platform::RegistryError&) {
    }
    // Closes the key whether the load finished or stopped early.
    registry.closeKey();
}
