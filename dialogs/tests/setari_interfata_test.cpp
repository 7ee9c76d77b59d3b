/*
 * Tests the interface-settings dialog TfSetariInterfata: its registry round trip, its reset, its
 * modal Ok, Cancel and close-box paths, logo browsing, the font button, and its exchange with the
 * interface_settings record. writeStored and fillControls describe the same settings, one as
 * registry values and one as control states, and expectStoredUpToTheFont checks them from the form
 * side. Several tests show that the load reads values in a fixed order and stops at the first
 * missing or mistyped one. Controls after that point keep the values the form had at construction.
 * The dialog saves when it is destroyed, so each test's scopes decide when the registry is
 * written.
 */
#include "dialogs/setari_interfata.h"

#include "dialogs/size_field.h"
#include "languages/language_tables.h"
#include "model/interface_settings.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using platform::Registry;

// Fixture for every test here. gtest builds a new fixture per test, so each test gets its own
// TempHome for its files.
class InterfaceSettings : public ::testing::Test {
protected:
    // English is loaded once for the whole suite, because the caption and tooltip checks compare
    // against English text.
    static void SetUpTestSuite() { LoadLanguageEnglish(); }

    // A BMP file in the temporary home.
    QString bitmap(const char* name, int width, int height) const
    {
        // Pictures are written inside the temporary home, so they go away with the fixture.
        const QString path = QString::fromStdString(home.file(name));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // A failed save is reported, but the path is still returned and the test carries on.
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    platform::test::TempHome home;
};

// A full set of stored values, none of them the form's own, without the
// names in `omit`.
void writeStored(const std::set<std::string>& omit = {}, const std::string& logo = {})
{
    // openKey with true creates the key when it is absent, so this works on an empty registry.
    Registry r;
    ASSERT_TRUE(r.openKey(dialogs::kRegistryKey, true));
    // The flag and text helpers skip any name in omit, which lets a test mimic an older or damaged
    // store. Integers use their own guards further down.
    auto flag = [&](const std::string& name, bool value) {
        if (!omit.count(name))
            r.writeBool(name, value);
    };
    auto text = [&](const std::string& name, const std::string& value) {
        if (!omit.count(name))
            r.writeString(name, value);
    };
    // Values go in the order the tests treat as the load order. ShowWasteLabel comes fourteenth,
    // after the thirteen values the mistyped-value test still expects to load.
    flag("GroupSimilarLayouts", false);
    flag("ShowEdgeBand", false);
    // False here pairs with rbShowColorBand being checked in fillControls.
    flag("DisplayNameOfCant", false);
    flag("ShowCutLength", true);
    flag("ShowEdgeBandSettingsInANewWindow", true);
    flag("ShowTrimMarginSettingsInANewWindow", true);
    flag("ShowGrindingSettingsInANewWindow", true);
    flag("GroupPartsAfterLoadingFromFile", true);
    // False here pairs with rbPieceIndex being checked in fillControls.
    flag("FullInfoToShow", false);
    flag("HorizontalLabelsAlways", true);
    flag("ShowCustomTextOnEachDemandPiece", true);
    // Stored already trimmed, while fillControls types the same text with blanks around it.
    text("CustomTextOnEachDemandPiece", "Order 17");
    flag("ShowCustomerName", true);
    flag("ShowWasteLabel", true);
    flag("GenerateCNC", true);
    if (!omit.count("LineThickness"))
        r.writeInteger("LineThickness", 3);
    // The trailing blank is kept, because the registry holds the company name exactly as it was
    // typed.
    text("CompanyName", "Joinery Ltd ");
    text("CompanyAddress1", "1 Mill Lane");
    text("CompanyAddress2", "Unit 4");
    text("CompanyEmail", "office@example.com");
    text("CompanyPhone", "555 0100");
    text("CompanyCity", "Brenvik");
    text("CompanyZip", "4020");
    // The logo path is empty unless a test passes one. It is written like any other text, so it is
    // still present when not omitted.
    text("Logo", logo);
    if (!omit.count("FontSize"))
        r.writeInteger("FontSize", 14);
    text("FontName", "DejaVu Serif");
    flag("FontBold", true);
    flag("FontItalic", true);
    flag("SetTheSameEdgeBandForAllEdges", true);
    flag("SetTheSameTrimForAllEdges", true);
    flag("SetTheSameGrindingForAllEdges", true);
    flag("DisplayTheSizeForSmallWaste", false);
    // Closing the key before any form is built lets the form's own load open it fresh.
    r.closeKey();
}

// The controls set to the same values writeStored writes.
void fillControls(TfSetariInterfata& f)
{
    // These are the values a saving form should write. They match writeStored except for the
    // blanks around the custom text.
    f.cbGroupSimilarLayouts->setChecked(false);
    f.cbShowCant->setChecked(false);
    // Checking rbShowColorBand is what makes DisplayNameOfCant save as false.
    f.rbShowColorBand->setChecked(true);
    f.cbTotalCuttingLength->setChecked(true);
    f.cbShowEdgeBandSettingsInANewWindow->setChecked(true);
    f.cbShowTrimMarginSettingsInANewWindow->setChecked(true);
    f.cbShowGrindingSettingsInANewWindow->setChecked(true);
    f.cbGroupPartsAfterLoadingFromFile->setChecked(true);
    f.rbPieceIndex->setChecked(true);
    f.cbHorizontalLabelsAlways->setChecked(true);
    f.cbShowCustomTextOnEachDemandPiece->setChecked(true);
    // The surrounding blanks test trimming. The saved value and the record both come out as "Order
    // 17".
    f.eCustomTextOnEachDemandPiece->setText(QStringLiteral("  Order 17 "));
    f.cbShowCustomerName->setChecked(true);
    f.cbShowWasteLabel->setChecked(true);
    f.cbGenerateCNC->setChecked(true);
    f.udLineThickness->setPosition(3);
    f.eCompanyName->setText(QStringLiteral("Joinery Ltd "));
    f.eAddress1->setText(QStringLiteral("1 Mill Lane"));
    f.eAddress2->setText(QStringLiteral("Unit 4"));
    f.eEmail->setText(QStringLiteral("office@example.com"));
    f.ePhone->setText(QStringLiteral("555 0100"));
    f.eCity->setText(QStringLiteral("Brenvik"));
    f.eZip->setText(QStringLiteral("4020"));
    // The font dialog holds the chosen font. Its family, size and style bits become FontName,
    // FontSize, FontBold and FontItalic.
    QFont font(QStringLiteral("DejaVu Serif"), 14);
    font.setBold(true);
    font.setItalic(true);
    f.FontDialog1.setFont(font);
    f.cbSetTheSameEdgeBandForAllEdges->setChecked(true);
    f.cbSetTheSameTrimForAllEdges->setChecked(true);
    f.cbSetTheSameGrindingForAllEdges->setChecked(true);
    f.cbDisplayTheSizeForSmallWaste->setChecked(false);
}

// Everything up to the font, as written by writeStored.
void expectStoredUpToTheFont(const TfSetariInterfata& f)
{
    // Both radio buttons of each pair are checked, so a load that fails to switch a pair shows up
    // on the other button.
    EXPECT_FALSE(f.cbGroupSimilarLayouts->isChecked());
    EXPECT_FALSE(f.cbShowCant->isChecked());
    EXPECT_TRUE(f.rbShowColorBand->isChecked());
    EXPECT_FALSE(f.rbShowEdgeBandName->isChecked());
    EXPECT_TRUE(f.cbTotalCuttingLength->isChecked());
    EXPECT_TRUE(f.cbShowEdgeBandSettingsInANewWindow->isChecked());
    EXPECT_TRUE(f.cbShowTrimMarginSettingsInANewWindow->isChecked());
    EXPECT_TRUE(f.cbShowGrindingSettingsInANewWindow->isChecked());
    EXPECT_TRUE(f.cbGroupPartsAfterLoadingFromFile->isChecked());
    EXPECT_TRUE(f.rbPieceIndex->isChecked());
    EXPECT_FALSE(f.rbFullInfo->isChecked());
    EXPECT_TRUE(f.cbHorizontalLabelsAlways->isChecked());
    EXPECT_TRUE(f.cbShowCustomTextOnEachDemandPiece->isChecked());
    EXPECT_EQ(f.eCustomTextOnEachDemandPiece->text(), QStringLiteral("Order 17"));
    EXPECT_TRUE(f.cbShowCustomerName->isChecked());
    EXPECT_TRUE(f.cbShowWasteLabel->isChecked());
    EXPECT_TRUE(f.cbGenerateCNC->isChecked());
    EXPECT_EQ(f.udLineThickness->position(), 3);
    EXPECT_EQ(f.eCompanyName->text(), QStringLiteral("Joinery Ltd ")); // as typed
    EXPECT_EQ(f.eAddress1->text(), QStringLiteral("1 Mill Lane"));
    EXPECT_EQ(f.eAddress2->text(), QStringLiteral("Unit 4"));
    EXPECT_EQ(f.eEmail->text(), QStringLiteral("office@example.com"));
    EXPECT_EQ(f.ePhone->text(), QStringLiteral("555 0100"));
    EXPECT_EQ(f.eCity->text(), QStringLiteral("Brenvik"));
    EXPECT_EQ(f.eZip->text(), QStringLiteral("4020"));
    // Checked through FontDialog1, since that is where the load puts the stored font.
    const QFont& font = f.FontDialog1.font();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

// Expected state when the load stops at ShowWasteLabel. Every value here is the form's own from
// construction, not writeStored's; for example, the size-for-small-waste box is checked, whereas
// writeStored stores false.
void expectFormValuesFromTheWasteLabelOn(const TfSetariInterfata& f)
{
    EXPECT_FALSE(f.cbShowWasteLabel->isChecked());
    EXPECT_FALSE(f.cbGenerateCNC->isChecked());
    EXPECT_EQ(f.udLineThickness->position(), 1);
    EXPECT_TRUE(f.eCompanyName->text().isEmpty());
    EXPECT_TRUE(f.eZip->text().isEmpty());
    EXPECT_TRUE(f.logoPath().isEmpty());
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(f.FontDialog1.font().pointSize(), 10);
    EXPECT_FALSE(f.cbSetTheSameEdgeBandForAllEdges->isChecked());
    EXPECT_TRUE(f.cbDisplayTheSizeForSmallWaste->isChecked());
}

// Checks captions, the values a new form starts with, and that SetDefaultValues changes controls
// without touching the registry.
TEST_F(InterfaceSettings, FormValuesCaptionsAndTheResetThatWritesNothing)
{
    TfSetariInterfata f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Interface settings"));
    EXPECT_EQ(f.bbCancel->text(), QStringLiteral("Cancel it"));
    EXPECT_EQ(f.PageControl1->tabText(2), QStringLiteral("Your company"));
    EXPECT_EQ(f.cbShowWasteLabel->text(), QStringLiteral("Waste label"));
    EXPECT_EQ(f.cbDisplayTheSizeForSmallWaste->text(), QStringLiteral("Display the size for small waste"));
    EXPECT_EQ(f.rbPieceIndex->toolTip(), QStringLiteral("This index has value between 1 and the number of pieces."));
    EXPECT_EQ(f.lEmail->text(), QStringLiteral("Email"));
    // The spin control and the edit are the same object, and its range is 1 to 5. A later test
    // relies on that range when it clamps a thickness of 9 to 5.
    EXPECT_EQ(f.udLineThickness, f.eLineThickness);
    EXPECT_EQ(f.udLineThickness->min(), 1);
    EXPECT_EQ(f.udLineThickness->max(), 5);

    // The form's own values.
    EXPECT_TRUE(f.cbShowCant->isChecked());
    EXPECT_TRUE(f.cbGroupSimilarLayouts->isChecked());
    EXPECT_TRUE(f.cbDisplayTheSizeForSmallWaste->isChecked());
    EXPECT_TRUE(f.rbFullInfo->isChecked());
    EXPECT_TRUE(f.rbShowEdgeBandName->isChecked());
    EXPECT_FALSE(f.cbShowWasteLabel->isChecked());
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(f.FontDialog1.font().pointSize(), 10);

    // The controls are filled first, so every box the reset leaves unchecked has visibly changed.
    fillControls(f);
    f.SetDefaultValues();
    EXPECT_FALSE(f.cbShowWasteLabel->isChecked());
    EXPECT_FALSE(f.cbShowCustomerName->isChecked());
    EXPECT_FALSE(f.cbTotalCuttingLength->isChecked());
    EXPECT_TRUE(f.cbShowCant->isChecked());
    EXPECT_FALSE(f.cbHorizontalLabelsAlways->isChecked());
    EXPECT_FALSE(f.cbShowCustomTextOnEachDemandPiece->isChecked());
    EXPECT_TRUE(f.eCustomTextOnEachDemandPiece->text().isEmpty());
    EXPECT_EQ(f.udLineThickness->position(), 1);
    EXPECT_TRUE(f.rbFullInfo->isChecked());
    EXPECT_TRUE(f.rbShowEdgeBandName->isChecked());
    // The reset font differs from the construction font (size 12 against 10), so these checks can
    // tell the two apart.
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.FontDialog1.font().pointSize(), 12);
    EXPECT_FALSE(f.FontDialog1.font().bold());
    EXPECT_FALSE(f.FontDialog1.font().italic());
    // After a reset the button caption is the family and size followed by " ...".
    EXPECT_EQ(f.bbFont->text(), QStringLiteral("Times New Roman, 12 ..."));
    // Each box's caption is streamed into the failure message, so a failing loop names the box.
    for (const gui::CheckBox* box :
         {f.cbGroupSimilarLayouts, f.cbShowEdgeBandSettingsInANewWindow, f.cbShowTrimMarginSettingsInANewWindow,
          f.cbShowGrindingSettingsInANewWindow, f.cbSetTheSameEdgeBandForAllEdges, f.cbSetTheSameTrimForAllEdges,
          f.cbSetTheSameGrindingForAllEdges, f.cbGenerateCNC, f.cbGroupPartsAfterLoadingFromFile,
          f.cbDisplayTheSizeForSmallWaste})
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    // The company data stay.
    EXPECT_EQ(f.eCompanyName->text(), QStringLiteral("Joinery Ltd "));
    EXPECT_EQ(f.eZip->text(), QStringLiteral("4020"));
    // The form was never saved, so the key must still be absent. This proves the reset writes
    // nothing.
    EXPECT_FALSE(Registry().keyExists(dialogs::kRegistryKey));
}

TEST_F(InterfaceSettings, SavedAtDestructionLoadedAtConstruction)
{
    // At 290 by 100 the picture is wider than the logo frame, so it must be scaled when loaded.
    const QString logo = bitmap("logo.bmp", 290, 100);
    {
        TfSetariInterfata f;
        fillControls(f);
        // Answers scripts the open-file dialog, so bBrowseClick receives this path without a real
        // dialog.
        gui::test::Answers answers;
        answers.expectOpenFile(logo);
        f.bBrowseClick();
        EXPECT_FALSE(f.iLogo->pixmap().isNull());
    }
    {
        Registry r;
        ASSERT_TRUE(r.openKey(dialogs::kRegistryKey, false));
        EXPECT_EQ(r.readString("CustomTextOnEachDemandPiece"), "Order 17"); // trimmed
        EXPECT_EQ(r.readString("CompanyName"), "Joinery Ltd ");             // as typed
        EXPECT_EQ(r.readString("Logo"), logo.toStdString());
        EXPECT_EQ(r.readInteger("FontSize"), 14);
        // False because fillControls checked rbShowColorBand rather than the name radio button.
        EXPECT_FALSE(r.readBool("DisplayNameOfCant"));
    }
    // A new form loads what the first one saved at construction.
    TfSetariInterfata f;
    expectStoredUpToTheFont(f);
    EXPECT_TRUE(f.cbSetTheSameEdgeBandForAllEdges->isChecked());
    EXPECT_TRUE(f.cbSetTheSameTrimForAllEdges->isChecked());
    EXPECT_TRUE(f.cbSetTheSameGrindingForAllEdges->isChecked());
    EXPECT_FALSE(f.cbDisplayTheSizeForSmallWaste->isChecked());
    // The stored path comes back unchanged. The 290 by 100 picture is then expected at 145 by 50,
    // which is one half on both sides.
    EXPECT_EQ(f.logoPath(), logo);
    // Scaled into its 145-pixel frame, proportions kept.
    EXPECT_EQ(f.iLogo->pixmap().size(), QSize(145, 50));
}

// Leaving out only the last three values must still load everything before them.
TEST_F(InterfaceSettings, OlderRegistryWithoutTheLastThreeLoadsEverythingElse)
{
    writeStored({"SetTheSameTrimForAllEdges", "SetTheSameGrindingForAllEdges", "DisplayTheSizeForSmallWaste"});
    TfSetariInterfata f;
    expectStoredUpToTheFont(f);
    EXPECT_TRUE(f.cbSetTheSameEdgeBandForAllEdges->isChecked());
    // The three absent values leave the construction values: false, false and true.
    EXPECT_FALSE(f.cbSetTheSameTrimForAllEdges->isChecked());
    EXPECT_FALSE(f.cbSetTheSameGrindingForAllEdges->isChecked());
    EXPECT_TRUE(f.cbDisplayTheSizeForSmallWaste->isChecked());
}

// When the first of the last four values is missing, the load stops there.
TEST_F(InterfaceSettings, MissingSameEdgeBandValueEndsTheLoadThere)
{
    writeStored({"SetTheSameEdgeBandForAllEdges"});
    TfSetariInterfata f;
    expectStoredUpToTheFont(f);
    EXPECT_FALSE(f.cbSetTheSameEdgeBandForAllEdges->isChecked());
    // Present, yet not read.
    EXPECT_FALSE(f.cbSetTheSameTrimForAllEdges->isChecked());
    // Trim and Grinding are stored as true yet stay false, so the load ends at the missing name
    // rather than skipping it.
    EXPECT_FALSE(f.cbSetTheSameGrindingForAllEdges->isChecked());
    EXPECT_TRUE(f.cbDisplayTheSizeForSmallWaste->isChecked());
}

TEST_F(InterfaceSettings, MissingOrMistypedValueEndsTheLoadWhereItStands)
{
    // Each case has a trace name and a way to damage the store before the form is built.
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"missing waste label", [] { writeStored({"ShowWasteLabel"}); }},
        {"waste label stored as text",
         [] {
             // Everything is written first, and then ShowWasteLabel is overwritten as a string, so
             // a bool read of it fails.
             writeStored();
             Registry r;
             ASSERT_TRUE(r.openKey(dialogs::kRegistryKey, true));
             r.writeString("ShowWasteLabel", "1");
             r.closeKey();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is deleted first, because the previous case's form saved at destruction and
        // would otherwise leave a complete store.
        Registry().deleteKey(dialogs::kRegistryKey);
        c.spoil();
        {
            // The form is scoped so that it saves and goes away before the next case deletes the
            // key.
            TfSetariInterfata f;
            // The first thirteen values of the load came in.
            EXPECT_FALSE(f.cbGroupSimilarLayouts->isChecked());
            EXPECT_TRUE(f.rbShowColorBand->isChecked());
            EXPECT_TRUE(f.rbPieceIndex->isChecked());
            EXPECT_EQ(f.eCustomTextOnEachDemandPiece->text(), QStringLiteral("Order 17"));
            EXPECT_TRUE(f.cbShowCustomerName->isChecked());
            // Both cases must stop at the same place, whether the value is absent or has the wrong
            // type.
            expectFormValuesFromTheWasteLabelOn(f);
        }
    }
}

// With only FontItalic left out, the family, size and bold bit still load, and italic stays off.
TEST_F(InterfaceSettings, FontStyleBitsOnlyWhenStoredAndSet)
{
    writeStored({"FontItalic"});
    TfSetariInterfata f;
    const QFont& font = f.FontDialog1.font();
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
}

TEST_F(InterfaceSettings, AnUnreadableLogoCostsNothingStoredAfterIt)
{
    // The file has a .bmp name but holds plain text, so loading the picture fails.
    const QString broken = QString::fromStdString(home.file("broken.bmp"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    writeStored({}, broken.toStdString());
    TfSetariInterfata f;
    // A failed picture leaves no pixmap, and no message is expected during construction.
    EXPECT_TRUE(f.iLogo->pixmap().isNull());
    EXPECT_EQ(f.logoPath(), broken); // kept, and written back at exit
    // The values after the logo still load, so an unreadable picture does not end the load.
    expectStoredUpToTheFont(f);
    EXPECT_TRUE(f.cbSetTheSameGrindingForAllEdges->isChecked());
    EXPECT_FALSE(f.cbDisplayTheSizeForSmallWaste->isChecked());

    // The same file chosen with Browse: a message, the path taken.
    gui::test::Answers answers;
    // The picture is 20 by 30 and is expected at that same size.
    const QString good = bitmap("good.bmp", 20, 30);
    answers.expectOpenFile(good);
    f.bBrowseClick();
    EXPECT_EQ(f.iLogo->pixmap().size(), QSize(20, 30));
    // Choosing the broken file shows an error message. The path is taken, but the previous picture
    // stays on screen.
    answers.expectOpenFile(broken).expectMessage(QStringLiteral("Cannot load the picture:"), gui::MessageIcon::Error);
    f.bBrowseClick();
    EXPECT_EQ(f.logoPath(), broken);
    EXPECT_EQ(f.iLogo->pixmap().size(), QSize(20, 30));
    // nullopt stands for a cancelled file dialog, which changes neither the path nor the picture.
    answers.expectOpenFile(std::nullopt);
    f.bBrowseClick();
    EXPECT_EQ(f.logoPath(), broken);
}

TEST_F(InterfaceSettings, CancelRestoresTheSnapshotButNotTheCityZipAndWasteLabel)
{
    gui::test::Answers answers;
    TfSetariInterfata f;
    // These edits are made before showModal, so they are the snapshot that Cancel returns to.
    f.rbPieceIndex->setChecked(true);
    // Checking rbFullInfo after rbPieceIndex leaves full info as the snapshot's choice.
    f.rbFullInfo->setChecked(true);
    f.eCompanyName->setText(QStringLiteral("Old name"));
    f.udLineThickness->setPosition(2);
    // Returning None leaves the result to the Cancel button's click.
    answers.expectModal([&](gui::Form&) {
        // The dialog opens on its first page.
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        f.rbPieceIndex->setChecked(true);
        f.rbShowColorBand->setChecked(true);
        f.eCompanyName->setText(QStringLiteral("New name"));
        f.eCity->setText(QStringLiteral("Oslo"));
        f.eZip->setText(QStringLiteral("0150"));
        f.cbShowWasteLabel->setChecked(true);
        f.cbGroupSimilarLayouts->setChecked(false);
        f.cbDisplayTheSizeForSmallWaste->setChecked(false);
        f.udLineThickness->setPosition(5);
        f.eCustomTextOnEachDemandPiece->setText(QStringLiteral("x"));
        f.FontDialog1.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
        f.bbCancel->click();
        return gui::ModalResult::None;
    });
    // Cancel both returns Cancel and puts back every snapshot control checked below.
    EXPECT_EQ(f.showModal(), gui::ModalResult::Cancel);
    EXPECT_TRUE(f.rbFullInfo->isChecked());
    EXPECT_FALSE(f.rbPieceIndex->isChecked());
    EXPECT_TRUE(f.rbShowEdgeBandName->isChecked());
    EXPECT_FALSE(f.rbShowColorBand->isChecked());
    EXPECT_EQ(f.eCompanyName->text(), QStringLiteral("Old name"));
    EXPECT_TRUE(f.cbGroupSimilarLayouts->isChecked());
    EXPECT_TRUE(f.cbDisplayTheSizeForSmallWaste->isChecked());
    EXPECT_EQ(f.udLineThickness->position(), 2);
    // The custom text was empty before the modal, so restoring it empties the edit again.
    EXPECT_TRUE(f.eCustomTextOnEachDemandPiece->text().isEmpty());
    EXPECT_EQ(f.FontDialog1.font().family(), QStringLiteral("Tahoma"));
    // Not in the snapshot: kept as edited, and saved at exit.
    EXPECT_EQ(f.eCity->text(), QStringLiteral("Oslo"));
    EXPECT_EQ(f.eZip->text(), QStringLiteral("0150"));
    EXPECT_TRUE(f.cbShowWasteLabel->isChecked());
    // FormDestroy does the save, and the city and zip are written with their edited values.
    f.FormDestroy();
    Registry r;
    ASSERT_TRUE(r.openKey(dialogs::kRegistryKey, false));
    EXPECT_EQ(r.readString("CompanyCity"), "Oslo");
    EXPECT_EQ(r.readString("CompanyZip"), "0150");
}

TEST_F(InterfaceSettings, OkAndTheCloseBoxKeepTheEdits)
{
    gui::test::Answers answers;
    TfSetariInterfata f;
    // The Ok click both ends the modal and decides its result.
    answers.expectModal([&](gui::Form&) {
        f.cbGroupSimilarLayouts->setChecked(false);
        f.bbOk->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(f.showModal(), gui::ModalResult::Ok);
    EXPECT_FALSE(f.cbGroupSimilarLayouts->isChecked());

    // The close box: Cancel's result without Cancel's restore.
    answers.expectModal([&](gui::Form&) {
        f.cbGroupSimilarLayouts->setChecked(true);
        f.rbPieceIndex->setChecked(true);
        // Returning Cancel stands for the close box. The result matches Cancel, but the edits
        // stay.
        return gui::ModalResult::Cancel;
    });
    EXPECT_EQ(f.showModal(), gui::ModalResult::Cancel);
    EXPECT_TRUE(f.cbGroupSimilarLayouts->isChecked());
    EXPECT_TRUE(f.rbPieceIndex->isChecked());
}

TEST_F(InterfaceSettings, FontButtonCaptionWithDotsOnShowWithoutAfterAChoice)
{
    gui::test::Answers answers;
    TfSetariInterfata f;
    // Reset first, so the caption starts from a known family and size.
    f.SetDefaultValues();
    answers.expectModal([&](gui::Form&) {
        EXPECT_EQ(f.bbFont->text(), QStringLiteral("Times New Roman, 12 ..."));
        // A cancelled font dialog leaves the caption unchanged, dots included.
        answers.expectFont(std::nullopt);
        f.bbFont->click();
        EXPECT_EQ(f.bbFont->text(), QStringLiteral("Times New Roman, 12 ..."));
        // A chosen font sets the caption without dots, the button's own font, and FontDialog1.
        answers.expectFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        f.bbFont->click();
        EXPECT_EQ(f.bbFont->text(), QStringLiteral("DejaVu Sans, 9"));
        EXPECT_EQ(f.bbFont->font().family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(f.FontDialog1.font().pointSize(), 9);
        f.bbOk->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(f.showModal(), gui::ModalResult::Ok);
    // On the next show the caption gets its " ..." suffix again.
    answers.expectModal([&](gui::Form&) {
        EXPECT_EQ(f.bbFont->text(), QStringLiteral("DejaVu Sans, 9 ..."));
        return gui::ModalResult::Ok;
    });
    f.showModal();
}

TEST_F(InterfaceSettings, CustomTextLosesItsBlanksWhenTheEditIsLeft)
{
    TfSetariInterfata f;
    // The custom-text edit is on this page, and it must be visible to take focus.
    f.PageControl1->setCurrentWidget(f.tsInterfaceGraphics);
    // The form must be shown and active for focus and key events to reach the edit.
    ASSERT_TRUE(gui::test::showActive(f));
    f.eCustomTextOnEachDemandPiece->setFocus();
    f.eCustomTextOnEachDemandPiece->setText(QStringLiteral("  Kitchen B  "));
    // Tab moves focus out of the edit, and leaving the edit trims its text.
    QTest::keyClick(f.eCustomTextOnEachDemandPiece, Qt::Key_Tab);
    EXPECT_EQ(f.eCustomTextOnEachDemandPiece->text(), QStringLiteral("Kitchen B"));
    // Hidden so the shown window does not outlast the test.
    f.hide();
}

TEST_F(InterfaceSettings, DisplaySettingsRecordBothWays)
{
    TfSetariInterfata f;
    fillControls(f);
    interface_settings record;
    // This field is outside the dialog's settings, so reading into the record must keep it at 7.
    record.top_printer_margin_percent = 7; // not this dialog's
    f.readInterfaceSettings(record);
    EXPECT_EQ(record.show_waste_label_2d, 1);
    // Zero because fillControls unchecked cbShowCant.
    EXPECT_EQ(record.show_edge_band, 0);
    EXPECT_EQ(record.show_piece_index, 1);
    EXPECT_EQ(record.show_edge_band_color, 1);
    EXPECT_EQ(record.line_thickness, 3);
    EXPECT_EQ(record.font_size, 14);
    EXPECT_EQ(record.font_name.text, u"DejaVu Serif");
    EXPECT_EQ(record.font_bold, 1);
    EXPECT_EQ(record.group_similar_layout, 0);
    EXPECT_EQ(record.display_the_size_for_small_waste, 0);
    EXPECT_EQ(record.custom_text_for_parts.text, u"Order 17");
    // The record gets the company name trimmed, unlike the registry, which keeps the trailing
    // blank.
    EXPECT_EQ(record.company_name.text, u"Joinery Ltd");
    EXPECT_EQ(record.zip.text, u"4020");
    EXPECT_EQ(record.top_printer_margin_percent, 7);

    TfSetariInterfata g;
    // A fresh form takes the record and gives the same values back, so the exchange works in both
    // directions.
    g.writeInterfaceSettings(record);
    interface_settings back;
    g.readInterfaceSettings(back);
    EXPECT_EQ(back.show_piece_index, 1);
    EXPECT_EQ(back.same_trim_for_all_edges, 1);
    EXPECT_EQ(back.font_italic, 1);
    EXPECT_EQ(back.font_name.text, u"DejaVu Serif");
    EXPECT_EQ(back.phone.text, u"555 0100");

    // Clear style flags leave the style; a thickness past the pen's range
    // comes to its end.
    record.font_bold = 0;
    record.font_italic = 0;
    // Nine is above the 1 to 5 range, so the position is expected at 5.
    record.line_thickness = 9;
    record.show_piece_index = 0;
    g.writeInterfaceSettings(record);
    // Bold stays on from the earlier write, because a zero flag does not clear the style.
    EXPECT_TRUE(g.FontDialog1.font().bold());
    EXPECT_EQ(g.udLineThickness->position(), 5);
    // A show_piece_index of zero selects the full-info radio button.
    EXPECT_TRUE(g.rbFullInfo->isChecked());
}

} // namespace
