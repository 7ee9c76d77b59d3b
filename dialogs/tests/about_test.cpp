/*
 * Checks the about box and the licence agreement through gui::test::Answers, which intercepts each
 * modal show and each request to open a URL. A callback given to expectModal runs while the form
 * is shown modally and drives it with clicks and keys. Returning None there leaves the result to
 * whatever the clicks set. English is loaded once for the fixture's suite, so a test that switches
 * language switches back before it ends.
 */
#include "dialogs/about.h"

#include "dialogs/about_texts.h"
#include "dialogs/license_agreement.h"
#include "languages/language_tables.h"
#include "platform/gui/tests/gui_test_support.h"

#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class AboutBox : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }
};

TEST_F(AboutBox, ShowsTheProductAndOpensTheWebPageOnAClick)
{
    gui::test::Answers answers;
    TfAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), QSize(579, 401));
    EXPECT_EQ(about.lProductName->text(), QStringLiteral("Sawrill"));
    EXPECT_EQ(about.lMaker->text(), QStringLiteral("Brenvik"));
    EXPECT_TRUE(about.lProductName->font().bold());

    answers.expectModal([&](gui::Form& form) {
        auto& f = static_cast<TfAbout&>(form);
        EXPECT_EQ(f.lEmailAddress->text(), abouttext::emailAddress());
        EXPECT_EQ(f.lWebPage->text(), abouttext::webPage());
        // The open is answered as failed. The request is still recorded, and the click must not
        // disturb the box.
        answers.expectOpenUrl(false); // no browser: nothing to report
        f.lWebPage->resize(f.lWebPage->sizeHint());
        QTest::mouseClick(f.lWebPage, Qt::LeftButton);
        // Clicking the web page link must not close the box; only the button does.
        EXPECT_TRUE(f.isShowingModally());
        f.BitBtn1->click();
        return gui::ModalResult::None;
    }, QStringLiteral("fAbout"));
    EXPECT_EQ(about.showModal(), gui::ModalResult::Ok);
    const auto& asked = answers.asked();
    const auto open = std::find_if(asked.begin(), asked.end(),
                                   [](const gui::Request& r) { return r.kind == gui::RequestKind::OpenUrl; });
    ASSERT_NE(open, asked.end());
    // The recorded request is found by kind, so other requests asked during the show do not
    // matter.
    EXPECT_EQ(open->url, QUrl(QStringLiteral("https://www.example.com/sawrill")));
}

// The rights line and the legal notice follow the language and name the
// maker; the "Version" caption stays as it is.
TEST_F(AboutBox, RightsAndNoticeFollowTheLanguage)
{
    TfAbout about;
    EXPECT_EQ(about.lRights->text(), QStringLiteral("Copyright \u00A9 Brenvik. All rights reserved."));
    // The language is switched on a box that already exists, and applyLanguageTexts must update it
    // in place.
    LoadLanguageGerman();
    about.applyLanguageTexts();
    EXPECT_EQ(about.lRights->text(), QStringLiteral("Copyright \u00A9 Brenvik. Alle Rechte vorbehalten."));
    EXPECT_TRUE(about.StaticText1->text().startsWith(QStringLiteral("Dieses Programm ist urheberrechtlich")));
    EXPECT_TRUE(about.StaticText1->text().contains(QStringLiteral("von Brenvik")));
    EXPECT_EQ(about.Version->text(), QStringLiteral("Version"));
    // SetUpTestSuite runs only once, so English is restored here for the tests that follow.
    LoadLanguageEnglish();
}

TEST(ProductPicture, BladeOverASheetOnATransparentGround)
{
    // The points checked below sit on this exact 100 by 142 size, so the size is asserted first.
    const QImage picture = productPicture(100, 142).toImage();
    ASSERT_EQ(picture.size(), QSize(100, 142));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(50, 51)), 0);    // the arbor hole
    EXPECT_EQ(qAlpha(picture.pixel(65, 51)), 255);  // the blade
    EXPECT_EQ(qAlpha(picture.pixel(50, 125)), 255); // the sheet
}

TEST(LicenseAgreement, AcceptCancelAndEscapeGiveTheirResults)
{
    gui::test::Answers answers;
    TfLicenseAgreement box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("License Agreement"));
    EXPECT_EQ(box.bbAgree->text(), QStringLiteral("ACCEPT"));
    EXPECT_TRUE(box.bbAgree->isDefault());
    EXPECT_TRUE(box.mLicense->toPlainText().contains(QStringLiteral("Check before you cut")));

    answers.expectModal([](gui::Form& form) {
        static_cast<TfLicenseAgreement&>(form).bbAgree->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(box.showModal(), gui::ModalResult::Ok);
    answers.expectModal([](gui::Form& form) {
        static_cast<TfLicenseAgreement&>(form).bbCancel->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(box.showModal(), gui::ModalResult::Cancel);
    answers.expectModal([](gui::Form& form) {
        // Escape must give Cancel just as the Cancel button does.
        QTest::keyClick(&form, Qt::Key_Escape);
        return gui::ModalResult::None;
    });
    EXPECT_EQ(box.showModal(), gui::ModalResult::Cancel);
}

TEST(LicenseAgreement, FromTheMenuWithoutButtonsThenBothAgain)
{
    gui::test::Answers answers;
    TfLicenseAgreement box;
    // The menu's way: the panel hidden for the show, the close box ends it.
    box.Panel1->hide();
    answers.expectModal([](gui::Form& form) {
        auto& f = static_cast<TfLicenseAgreement&>(form);
        EXPECT_FALSE(f.bbAgree->isVisibleTo(&f));
        EXPECT_FALSE(f.bbCancel->isVisibleTo(&f));
        // With both buttons hidden, the callback's Cancel stands in for the close box and ends the
        // show.
        return gui::ModalResult::Cancel;
    });
    box.showModal();
    // The panel is shown again, and the next show must bring back both buttons.
    box.Panel1->show();

    answers.expectModal([](gui::Form& form) {
        auto& f = static_cast<TfLicenseAgreement&>(form);
        EXPECT_TRUE(f.bbAgree->isVisibleTo(&f));
        EXPECT_TRUE(f.bbCancel->isVisibleTo(&f));
        f.bbAgree->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(box.showModal(), gui::ModalResult::Ok);
}

// The keyboard in the agreement's text: keys typed change nothing, and
// Return (or the keypad's Enter) presses ACCEPT, the default button.
TEST(LicenseAgreement, KeysTypedIntoTheTextChangeNothingAndReturnAccepts)
{
    gui::test::Answers answers;
    // A new box for each key keeps the first key's result from carrying into the second.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        TfLicenseAgreement box;
        const QString text = box.mLicense->toPlainText();
        answers.expectModal([&](gui::Form& form) {
            auto& f = static_cast<TfLicenseAgreement&>(form);
            EXPECT_TRUE(gui::test::showActive(f));
            f.mLicense->setFocus();
            // Focus changes arrive through the event loop, so the test waits for them before
            // typing.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f.mLicense; }));
            QTest::keyClicks(f.mLicense, QStringLiteral("abc x"));
            QTest::keyClick(f.mLicense, Qt::Key_Backspace);
            QTest::keyClick(f.mLicense, Qt::Key_Delete);
            // Ctrl+V checks that pasting is blocked as well as typing.
            QTest::keyClick(f.mLicense, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(f.mLicense->toPlainText(), text);
            EXPECT_EQ(f.modalResult(), gui::ModalResult::None);
            // The keypad's Enter is sent with KeypadModifier; both keys must set Ok without
            // editing the text.
            QTest::keyClick(f.mLicense, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(f.mLicense->toPlainText(), text);
            EXPECT_EQ(f.modalResult(), gui::ModalResult::Ok);
            // Hiding the form ends the show, which then reports the Ok that the key already set.
            f.hide();
            return gui::ModalResult::None;
        });
        // Streaming the key names which of the two failed.
        EXPECT_EQ(box.showModal(), gui::ModalResult::Ok) << key;
    }
}

} // namespace
