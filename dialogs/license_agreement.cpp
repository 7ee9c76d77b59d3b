/*
 * Builds the agreement dialog: the read-only, selectable agreement text above a fixed-height panel
 * holding ACCEPT, which closes with OK, and Cancel, which closes with Cancel.
 */
#include "dialogs/license_agreement.h"

#include "dialogs/about_texts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 667;
constexpr int kClientHeight = 574;
constexpr int kPanelHeight = 54;
constexpr int kCancelWidth = 154;

} // namespace

TfLicenseAgreement::TfLicenseAgreement(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fLicenseAgreement"));
    setWindowTitle(abouttext::licenseAgreement());
    // Keeps the form's point size and changes only the family to the agreement font.
    setFont(QFont(abouttext::agreementFont(), font().pointSize()));
    resize(kClientWidth, kClientHeight);

    mLicense = new QPlainTextEdit(this);
    mLicense->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mLicense->setPlainText(abouttext::agreementText());
    // The agreement is read, never written: a key typed into it changes
    // nothing, and Return passes on to the box, which presses ACCEPT.
    mLicense->setReadOnly(true);
    // Selection by mouse and keyboard stays on, so the text can still be copied.
    mLicense->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(kPanelHeight);
    bbAgree = new gui::Button(abouttext::accept(), gui::ModalResult::Ok, Panel1);
    bbAgree->setDefault(true);
    bbAgree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bbCancel = new gui::Button(abouttext::cancel(), gui::ModalResult::Cancel, Panel1);
    // Without auto-default, Cancel taking focus does not become the button that Return presses.
    bbCancel->setAutoDefault(false);
    bbCancel->setFixedWidth(kCancelWidth);
    bbCancel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCancelButton(bbCancel);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives ACCEPT all the panel width left after Cancel's fixed width.
    buttons->addWidget(bbAgree, 1);
    buttons->addWidget(bbCancel);

    auto* layout = new QVBoxLayout(this);
    // The text takes all the height above the 54-pixel panel.
    layout->addWidget(mLicense, 1);
    layout->addWidget(Panel1);
}
