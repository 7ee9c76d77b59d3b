// The language picked on the tool bar, as a person meets it: the window's
// captions, menus and grid titles, a dialog's caption and a question all in
// that language at once, Qt's own buttons too where Qt has them; the choice
// kept by a restart and by the default view, and a stored name that is no
// language giving English.

#include "dialogs/about.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/window_texts.h"
#include "platform/registry.h"
#include "platform/gui/dialog_responder.h"
#include "platform/gui/qt_translation.h"
#include "pick_language.h"
#include "program_fixture.h"
#include "ui_events.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

using mwtest::chooseInList;
using mwtest::pickLanguage;
using mwtest::StartedProgramTest;

// What the person reads in one language, gathered from the window.
struct Shown {
    QString addButton, addHint, edgeBandBox, dataPage;
    QString fileMenu, openItem, defaultInterfaceItem;
    QString lengthTitle, bandsTitle, angleTitle, stockLengthHint, usedPartsBandsTitle, cutsTitle, cncTitle;
    QString aboutCaption;
};

Shown shown(const Tf2D& w)
{
    Shown s;
    s.addButton = w.btnAdaugaBucataComanda->text();
    s.addHint = w.btnAdaugaBucataComanda->toolTip();
    s.edgeBandBox = w.cbCant->text();
    s.dataPage = w.pcMain->tabText(w.pcMain->indexOf(w.tsData));
    s.fileMenu = w.miFisier->title();
    s.openItem = w.miLoadDemand->text();
    s.defaultInterfaceItem = w.DefaultInterface1->text();
    s.lengthTitle = w.sgParts->cellText(project.parts_length_col, 0);
    s.bandsTitle = w.sgParts->cellText(project.parts_band_top_col, 0);
    s.angleTitle = w.sgParts->cellText(project.parts_a2_col, 1);
    s.stockLengthHint = w.sgStock->cellHint(project.stock_length_col, 0);
    s.usedPartsBandsTitle = w.pgUtilizedParts2D->cellText(project.parts_band_top_col, 0);
    s.cutsTitle = w.pgTaieturi2D->cellText(5, 0);
    s.cncTitle = w.pgTaieturi2D->cellText(6, 0);
    s.aboutCaption = fAbout ? fAbout->windowTitle() : QString();
    return s;
}

// What the slots of the language loaded last say the window shows.
Shown fromSlots()
{
    Shown s;
    s.addButton = lt(txtAdd);
    s.addHint = lt(txtAddAPiece);
    s.edgeBandBox = lt(txtBandsForEdges);
    s.dataPage = lt(txtData);
    s.fileMenu = lt(txtFile);
    s.openItem = lt(txtOpen) + QStringLiteral("...");
    s.defaultInterfaceItem = lt(txtDefaultInterface);
    s.lengthTitle = lt(txtLength);
    s.bandsTitle = lt(txtBandsForEdges) + QStringLiteral(" (") + lt(txtName) + QStringLiteral(")");
    s.angleTitle = lt(txtAngle) + QStringLiteral("2");
    s.stockLengthHint = lt(txtSheetSizeForCutting);
    s.usedPartsBandsTitle = lt(txtBandsForEdges);
    s.cutsTitle = lt(txtCuts);
    s.cncTitle = QStringLiteral("CNC");
    s.aboutCaption = lt(txtAbout);
    return s;
}

void expectShown(const Shown& actual, const Shown& expected, const char* language)
{
    const std::pair<const char*, std::pair<QString, QString>> rows[] = {
        {"add button", {actual.addButton, expected.addButton}},
        {"add hint", {actual.addHint, expected.addHint}},
        {"edge band box", {actual.edgeBandBox, expected.edgeBandBox}},
        {"data page", {actual.dataPage, expected.dataPage}},
        {"File menu", {actual.fileMenu, expected.fileMenu}},
        {"Open item", {actual.openItem, expected.openItem}},
        {"Default Interface item", {actual.defaultInterfaceItem, expected.defaultInterfaceItem}},
        {"demand Length title", {actual.lengthTitle, expected.lengthTitle}},
        {"demand bands title", {actual.bandsTitle, expected.bandsTitle}},
        {"demand Angle2 title", {actual.angleTitle, expected.angleTitle}},
        {"stock Length hint", {actual.stockLengthHint, expected.stockLengthHint}},
        {"used parts bands title", {actual.usedPartsBandsTitle, expected.usedPartsBandsTitle}},
        {"cutting list Cuts title", {actual.cutsTitle, expected.cutsTitle}},
        {"cutting list CNC title", {actual.cncTitle, expected.cncTitle}},
        {"About caption", {actual.aboutCaption, expected.aboutCaption}},
    };
    for (const auto& [what, texts] : rows)
        EXPECT_EQ(texts.first.toStdString(), texts.second.toStdString()) << language << ": " << what;
}

class LanguageSwitch : public StartedProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageSwitch, EveryAreaShowsThePickedLanguageAtOnce)
{
    const QString language = QString::fromLatin1(GetParam());
    const Shown english = shown(*f2D);
    expectShown(english, fromSlots(), "English");

    pickLanguage(*f2D, language);
    EXPECT_EQ(f2D->LanguageName, language);
    const Shown now = shown(*f2D);
    expectShown(now, fromSlots(), GetParam());
    // Not English any more, but "CNC" reads the same everywhere.
    EXPECT_NE(now.fileMenu, english.fileMenu);
    EXPECT_NE(now.lengthTitle, english.lengthTitle);
    EXPECT_NE(now.aboutCaption, english.aboutCaption);
    EXPECT_NE(now.cutsTitle, english.cutsTitle);
    EXPECT_EQ(now.cncTitle, english.cncTitle);

    // A question asked now is in the language too; answered No, nothing is
    // reset and the language stays.
    {
        gui::ScriptedResponder script;
        script.expectQuestion(gui::Answer::No);
        f2D->DefaultInterface1->trigger();
        script.verifyDone();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.asked().front().text, lt(txtThisWillRestoreAllParametersTo));
        EXPECT_NE(script.asked().front().text,
                  QStringLiteral("This will restore all parameters to their default values. All your settings "
                                 "will be lost. Are you sure you want to do this?"));
    }
    EXPECT_EQ(f2D->cbLanguage->currentText(), language);
    EXPECT_EQ(f2D->LanguageName, language);

    // For a look by a person: SAWRILL_LANGUAGE_PNG=/tmp/window gives
    // /tmp/window.German.png and so on.
    if (const char* png = std::getenv("SAWRILL_LANGUAGE_PNG")) {
        QCoreApplication::processEvents(); // the layouts' pending updates
        f2D->grab().save(QString::fromLocal8Bit(png) + QLatin1Char('.') + language + QStringLiteral(".png"));
    }

    // A column option switched on shows its titles in the language as well.
    f2D->cbCant->setChecked(true);
    EXPECT_EQ(f2D->sgParts->cellText(project.parts_band_left_col, 1), lt(txtLeft));
    EXPECT_EQ(f2D->sgParts->cellHint(project.parts_band_left_col, 1), lt(txtTypeOfEdgeBandingForLeft));

    // The next start comes up in the same language.
    closeAndStop();
    gui::ScriptedResponder script;
    start();
    script.verifyDone();
    EXPECT_EQ(f2D->LanguageName, language);
    EXPECT_EQ(f2D->cbLanguage->currentText(), language);
    expectShown(shown(*f2D), now, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageSwitch, ::testing::Values("German", "Russian", "Chinese"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(StartedProgramTest, TheDefaultViewLeavesTheBoxOnTheLanguageInUse)
{
    chooseInList(*f2D, QStringLiteral("Russian"));
    const QString russianFile = f2D->miFisier->title();
    ASSERT_NE(russianFile, QStringLiteral("File"));
    {
        gui::ScriptedResponder script;
        script.expectQuestion(gui::Answer::Yes, lt(txtThisWillRestoreAllParametersTo));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->DefaultInterface1);
        script.verifyDone();
    }
    // The view is reset; the language is not, and the box says so.
    EXPECT_FALSE(f2D->cbGrinding->isChecked());
    EXPECT_EQ(f2D->cbLanguage->currentText(), QStringLiteral("Russian"));
    EXPECT_EQ(f2D->LanguageName, QStringLiteral("Russian"));
    EXPECT_EQ(f2D->miFisier->title(), russianFile);

    // Picking English then switches to it.
    chooseInList(*f2D, QStringLiteral("English"));
    EXPECT_EQ(f2D->LanguageName, QStringLiteral("English"));
    EXPECT_EQ(f2D->miFisier->title(), QStringLiteral("File"));
    closeQuietly();
}

// Asks a question through the program's own dialogs (Qt's message box) and
// answers No with its button; gives the texts of the box's buttons.
QStringList questionButtons(const std::function<void()>& ask)
{
    gui::DialogResponder dialogs;
    gui::Responder* before = gui::Interaction::setResponder(&dialogs);
    QStringList texts;
    // Looks at every turn of the event loop until the box is there; the
    // box's own loop then answers it.
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&texts, &look] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible())
                continue;
            look.stop();
            for (QAbstractButton* button : box->buttons())
                texts << button->text();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
            return;
        }
    });
    look.start();
    ask();
    look.stop();
    gui::Interaction::setResponder(before);
    texts.sort();
    return texts;
}

TEST_F(StartedProgramTest, QtsOwnButtonsAndDialogsFollowTheLanguage)
{
    const QString folder = gui::qtTranslationsFolder();
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/qtbase_de.qm")))
        << "Qt's own translations are not installed in " << folder.toStdString()
        << ": install the Debian package qt6-translations-l10n (scripts/install-deps.sh does)";
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    EXPECT_EQ(yes(), QStringLiteral("&Yes"));

    chooseInList(*f2D, QStringLiteral("German"));
    EXPECT_EQ(yes(), QStringLiteral("&Ja"));
    // The question of a real command, in Qt's own message box: German
    // buttons under the German question; No leaves the view as it is.
    f2D->cbGrinding->setChecked(true);
    EXPECT_EQ(questionButtons([this] { mwtest::pickMenuItem(f2D->menuBar(), f2D->DefaultInterface1); }),
              (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    EXPECT_TRUE(f2D->cbGrinding->isChecked());

    chooseInList(*f2D, QStringLiteral("Russian"));
    EXPECT_EQ(yes(), QStringLiteral("&Да"));
    chooseInList(*f2D, QStringLiteral("Chinese"));
    EXPECT_NE(yes(), QStringLiteral("&Yes"));
    // A language Qt has no translation for leaves Qt's texts in English.
    chooseInList(*f2D, QStringLiteral("Greek"));
    EXPECT_EQ(yes(), QStringLiteral("&Yes"));
    chooseInList(*f2D, QStringLiteral("German"));
    chooseInList(*f2D, QStringLiteral("English"));
    EXPECT_EQ(yes(), QStringLiteral("&Yes"));
    EXPECT_EQ(questionButtons([this] { mwtest::pickMenuItem(f2D->menuBar(), f2D->DefaultInterface1); }),
              (QStringList{QStringLiteral("&No"), QStringLiteral("&Yes")}));

    // The next start comes up with Qt's texts in the stored language.
    chooseInList(*f2D, QStringLiteral("German"));
    closeQuietly();
    gui::ScriptedResponder script;
    start();
    script.verifyDone();
    EXPECT_EQ(yes(), QStringLiteral("&Ja"));
    chooseInList(*f2D, QStringLiteral("English"));
    closeQuietly();
}

TEST_F(StartedProgramTest, AStoredNameThatIsNoLanguageStartsInEnglish)
{
    const Shown english = shown(*f2D);
    pickLanguage(*f2D, QStringLiteral("German"));
    closeAndStop();
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(g_registryKey, false));
        registry.writeString("Language", "Deutsch");
    }
    platform::Registry::flush();

    gui::ScriptedResponder script;
    start();
    script.verifyDone();
    EXPECT_EQ(f2D->LanguageName, QStringLiteral("Deutsch")); // kept as stored
    EXPECT_EQ(f2D->cbLanguage->currentText(), QStringLiteral("English"));
    expectShown(shown(*f2D), english, "English");
    EXPECT_EQ(f2D->miFisier->title(), QStringLiteral("File"));
}

} // namespace
