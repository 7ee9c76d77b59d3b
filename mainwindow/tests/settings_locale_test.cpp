// The technical settings typed on a German desktop and read on an English
// one (the same profile, a second login or a changed desktop language), and
// the other way: a size means the number that was typed, through exit and
// start, and settings stored earlier in either form read whole. A stored
// size that cannot be read whole keeps its default, and the person is told
// once.

#include "dialogs/choose_language.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "mainwindow/app_forms.h"
#include "model/fractional_double.h"
#include "model/parameters_2d.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/file_writes.h"
#include "platform/registry.h"
#include "platform/tests/c_library_locale.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QTest>

#include <map>
#include <string>

namespace {

using mwtest::failOnSurprise;
using mwtest::ProgramTest;

using Desktop = platform::test::ScopedDesktop;

// The boxes of both dialogs by the names their values are stored under.
using Boxes = std::map<std::string, QString>;

gui::Edit* boxOf(const std::string& name)
{
    const std::map<std::string, gui::Edit*> boxes = {
        {"CutterThickness2D", fTechnicalSettings2D->eGrosimeaTaieturii2D},
        {"MinimalUsefulSize2D", fTechnicalSettings2D->eLatimeMinimaUtilizabila2D},
        {"EdgeBandTolerance", fTechnicalSettings2D->eTolerantaCant},
        {"MinimalBreakingSize", fTechnicalSettings2D->eLatimeMinimadeRupere},
        {"MaximalCutLength", fTechnicalSettings2D->eLungimeMaximaTaietura},
        {"CutterThickness1D", fTechnicalSettings1D->eGrosimeaTaieturii1D},
        {"MinimalUsefulSize1D", fTechnicalSettings1D->eLatimeMinimaUtilizabila1D},
        {"WasteGreaterThan", fTechnicalSettings1D->eWasteGreaterThan},
    };
    const auto it = boxes.find(name);
    return it == boxes.end() ? nullptr : it->second;
}

bool inDialog2D(const std::string& name)
{
    return name.size() > 2 && name.compare(name.size() - 2, 2, "1D") != 0 && name != "WasteGreaterThan";
}

class SettingsAcrossDesktops : public ProgramTest {
protected:
    void firstStart()
    {
        ProgramTest::firstStart();
        f2D->DemandChanged = false;
    }
    void exitProgram()
    {
        gui::ScriptedResponder script(failOnSurprise);
        f2D->DemandChanged = false;
        f2D->StockChanged = false;
        closeAndStop();
        script.verifyDone();
    }

    // Settings > Technical > Rectangular or Linear through the menus: the
    // person clicks into each box, selects what it holds, types the value
    // and presses Return (OK is the default button). Without values the
    // boxes are read and the dialog is left with Escape.
    Boxes throughDialog(bool sheets, const Boxes& typed = {})
    {
        Boxes shown;
        gui::ScriptedResponder script(failOnSurprise);
        script.expectModal(
            [&](gui::Form& form) {
                EXPECT_TRUE(gui::test::showActive(form));
                for (const auto& [name, text] : typed) {
                    gui::Edit* box = boxOf(name);
                    QTest::mouseClick(box, Qt::LeftButton);
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(box, text);
                }
                for (const char* name : {"CutterThickness2D", "MinimalUsefulSize2D", "EdgeBandTolerance",
                                         "CutterThickness1D", "MinimalUsefulSize1D", "WasteGreaterThan"})
                    if (inDialog2D(name) == sheets)
                        shown[name] = boxOf(name)->text();
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : &form, typed.empty() ? Qt::Key_Escape : Qt::Key_Return);
                return gui::ModalResult::None;
            },
            sheets ? QStringLiteral("fTechnicalSettings2D") : QStringLiteral("fTechnicalSettings1D"));
        mwtest::pickMenuItem(f2D->menuBar(), sheets ? f2D->miTechnicalSettings2D : f2D->miTechnicalSettings1D);
        script.verifyDone();
        return shown;
    }
    Boxes bothDialogs()
    {
        Boxes shown = throughDialog(true);
        shown.merge(throughDialog(false));
        return shown;
    }

    static std::string stored(const std::string& name)
    {
        platform::Registry registry;
        if (!registry.openKey(dialogs::kRegistryKey, false))
            return "(no key)";
        return registry.readString(name);
    }
};

Boxes withSeparator(char decimal)
{
    Boxes boxes = {{"CutterThickness2D", "3#2"}, {"MinimalUsefulSize2D", "100#5"}, {"EdgeBandTolerance", "0#5"},
                   {"CutterThickness1D", "2#5"}, {"MinimalUsefulSize1D", "50#5"},  {"WasteGreaterThan", "0"}};
    for (auto& [name, text] : boxes)
        text.replace(QLatin1Char('#'), QLatin1Char(decimal));
    return boxes;
}

TEST_F(SettingsAcrossDesktops, SizesTypedOnOneDesktopMeanTheSameOnTheOther)
{
    for (const bool typedGerman : {true, false}) {
        SCOPED_TRACE(typedGerman ? "typed on the German desktop" : "typed on the English desktop");
        const char typedDecimal = typedGerman ? ',' : '.';
        const char readDecimal = typedGerman ? '.' : ',';
        {
            Desktop typing(typedGerman);
            if (typedGerman)
                firstStart();
            else
                start();
            Boxes typed = withSeparator(typedDecimal);
            Boxes sheets, bars;
            for (const auto& [name, text] : typed)
                (inDialog2D(name) ? sheets : bars)[name] = text;
            throughDialog(true, sheets);
            throughDialog(false, bars);
            EXPECT_EQ(bothDialogs(), typed);
            exitProgram();
        }
        // One form in the settings, whichever desktop wrote them.
        EXPECT_EQ(stored("CutterThickness2D"), "3.2");
        EXPECT_EQ(stored("MinimalUsefulSize2D"), "100.5");
        EXPECT_EQ(stored("EdgeBandTolerance"), "0.5");
        EXPECT_EQ(stored("CutterThickness1D"), "2.5");
        EXPECT_EQ(stored("MinimalUsefulSize1D"), "50.5");

        Desktop reading(!typedGerman);
        start();
        EXPECT_EQ(bothDialogs(), withSeparator(readDecimal));
        // A run takes the blade as typed.
        parameters_as_number_2d p;
        fTechnicalSettings1D->readParameters(p);
        EXPECT_DOUBLE_EQ(FractionToDouble(p.cutter_thickness_1d), 2.5);
        fTechnicalSettings2D->readParameters(p);
        EXPECT_DOUBLE_EQ(FractionToDouble(p.cutter_thickness_2d), 3.2);
        exitProgram();
        EXPECT_EQ(stored("CutterThickness2D"), "3.2");
    }
}

TEST_F(SettingsAcrossDesktops, OlderSettingsReadWholeAndAnUnreadableOneKeepsItsDefaultAndIsToldOnce)
{
    {
        Desktop english(false);
        firstStart();
        exitProgram();
    }
    {
        // As earlier versions stored the texts: typed on either desktop.
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        registry.writeString("CutterThickness2D", "3,2");
        registry.writeString("MinimalUsefulSize2D", "100.5");
        registry.writeString("MaximalCutLength", "3.050,5");
        registry.writeString("CutterThickness1D", " 2,5 ");
        registry.writeString("MinimalUsefulSize1D", "5 1/2");
        registry.writeString("WasteGreaterThan", "12,5 mm");
        // Taken when typed by earlier versions, and rounded into 1 1/16 at
        // the next start.
        registry.writeString("EdgeBandTolerance", "1 2/-3");
        // Below zero, which no size takes: "-1/42" was shown as "1/-42".
        registry.writeString("MinimalBreakingSize", "-1/42");
        registry.writeString("HeightTolerance", "-5");
        registry.closeKey();
    }
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        Desktop desktop(german);
        gui::ScriptedResponder script(failOnSurprise);
        if (!german)
            script.expectMessage(QStringLiteral("could not be read"));
        start();
        script.verifyDone();
        if (!german) {
            ASSERT_EQ(script.asked().size(), 1u);
            const QString told = script.asked()[0].text;
            // Each named where the person finds it, with what was stored.
            EXPECT_TRUE(told.contains(QStringLiteral("\"3.050,5\""))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("\"12,5 mm\""))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("\"1 2/-3\""))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("\"-1/42\""))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("\"-5\""))) << told.toStdString();
            EXPECT_TRUE(told.contains(fTechnicalSettings2D->lLatimeRupere->text().remove(QLatin1Char('&'))))
                << told.toStdString();
            EXPECT_TRUE(told.contains(fTechnicalSettings2D->lLungimeMaximaTaietura->text())) << told.toStdString();
            EXPECT_TRUE(told.contains(fTechnicalSettings1D->lWasteGreaterThan->text())) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("3,2"))) << told.toStdString();
        }
        const Boxes decimals = withSeparator(german ? ',' : '.');
        const Boxes shown = bothDialogs();
        for (const char* name : {"CutterThickness2D", "MinimalUsefulSize2D", "CutterThickness1D"})
            EXPECT_EQ(shown.at(name), decimals.at(name)) << name;
        EXPECT_EQ(shown.at("MinimalUsefulSize1D"), QStringLiteral("5 1/2"));
        // Not half a number: the defaults.
        EXPECT_EQ(fTechnicalSettings2D->eLungimeMaximaTaietura->text(), QStringLiteral("7000"));
        EXPECT_EQ(shown.at("WasteGreaterThan"), QStringLiteral("0"));
        EXPECT_EQ(shown.at("EdgeBandTolerance"), QStringLiteral("0"));
        // Below zero: the defaults, never a negative size.
        EXPECT_FALSE(fTechnicalSettings2D->eLatimeMinimadeRupere->text().contains(QLatin1Char('-')));
        EXPECT_FALSE(fTechnicalSettings2D->eHeightTolerance->text().contains(QLatin1Char('-')));
        exitProgram();
    }
    EXPECT_EQ(stored("CutterThickness2D"), "3.2");
    EXPECT_EQ(stored("MaximalCutLength"), "7000");
}

// Under a stored language the message is that language's, each box named as
// its dialog now shows it and followed by the value it holds now.
TEST_F(SettingsAcrossDesktops, AnUnreadableStoredSizeIsToldInTheStoredLanguage)
{
    {
        Desktop english(false);
        firstStart();
        exitProgram();
    }
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(g_registryKey, false));
        registry.writeString("Language", "German");
        registry.closeKey();
    }
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        registry.writeString("MaximalCutLength", "3.050,5");
        registry.closeKey();
    }
    platform::Registry::flush();
    Desktop german(true);
    gui::ScriptedResponder script(failOnSurprise);
    script.expectMessage(QStringLiteral("Einige gespeicherte Einstellungen konnten nicht als Zahlen gelesen werden"));
    start();
    script.verifyDone();
    ASSERT_EQ(script.asked().size(), 1u);
    const QString told = script.asked()[0].text;
    const QString label = fTechnicalSettings2D->lLungimeMaximaTaietura->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(told.contains(label + QStringLiteral(": \"3.050,5\" (jetzt 7000)"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("now"))) << told.toStdString();
    exitProgram();
}

// A settings file that does not read is named once, in the language the
// person chooses at the start it leads to, and is kept under another name.
TEST_F(SettingsAcrossDesktops, AnUnreadableSettingsFileIsToldInTheLanguageChosen)
{
    const std::string settings = platform::Registry::storePath();
    platform::makeFolders(platform::extractFilePath(settings));
    const std::string damaged = "<settings><key name=\"Software\">";
    ASSERT_TRUE(platform::writeFileAtomic(settings, damaged));
    gui::ScriptedResponder script(failOnSurprise);
    script.expectModal(
        [](gui::Form&) {
            gui::RadioGroup& languages = *fChooseLanguage->rgLanguage;
            languages.setItemIndex(static_cast<int>(languages.items().indexOf(QStringLiteral("German"))));
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fChooseLanguage"));
    script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
    script.expectMessage(QStringLiteral("Die Einstellungsdatei konnte nicht gelesen werden, daher werden die "
                                        "Standardeinstellungen verwendet: ") +
                         QString::fromStdString(settings));
    start();
    script.verifyDone();
    std::string aside;
    EXPECT_TRUE(platform::readFile(settings + ".damaged", aside));
    EXPECT_EQ(aside, damaged);
    exitProgram();
}

} // namespace
