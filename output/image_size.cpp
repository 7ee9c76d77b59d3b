/*
 * A form with one edit for the largest picture side, stored in the registry under the output key.
 * The constructor builds and wires the widgets and loads the stored size, and the destructor saves
 * whatever the edit then holds. OK checks the text and clamps it to 100 to 10000. Cancel puts back
 * the size remembered when the form was last shown. FormClose hides the form only while
 * m_closeAllowed allows it.
 */
#include "output/image_size.h"

#include "languages/own_text.h"
#include "languages/slot_qstring.h"
#include "output/print_options.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// OK clamps the edit's value to these two bounds.
constexpr int kSmallest = 100;
constexpr int kLargest = 10000;

// The trimmed text as a whole number; false when it is none or does not fit.
bool readInteger(const QString& text, int& value)
{
    bool ok = false;
    // Digits that overflow an int, or any other characters, make `ok` false.
    value = text.trimmed().toInt(&ok, 10);
    return ok;
}

} // namespace

TfImageSize::TfImageSize(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fImageSize"));
    lImageLargestSize = new QLabel(this);
    // This starting text matches the default of m_rememberedSize.
    eImageLargestSize = new gui::Edit(QStringLiteral("1000"), this);
    eImageLargestSize->setObjectName(QStringLiteral("eImageLargestSize"));
    eImageLargestSize->setToolTip(QStringLiteral(">100; <10000"));

    bbOK = new gui::Button(QStringLiteral("OK"), gui::ModalResult::Ok, this);
    bbOK->setDefault(true);
    bbOK->onClick = [this] { bbOKClick(); };
    bbCancel = new gui::Button(QStringLiteral("Cancel"), gui::ModalResult::Cancel, this);
    bbCancel->setAutoDefault(false);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOK);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lImageLargestSize);
    layout->addWidget(eImageLargestSize);
    layout->addSpacing(20);
    layout->addLayout(buttons);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    applyLanguageTexts();
    // This runs after the edit exists, so a stored value replaces the starting "1000".
    LoadFromRegistry(output::kRegistryKey);
}

TfImageSize::~TfImageSize()
{
    // Because saving happens on destruction, the stored value is the edit's text at that moment;
    // after a Cancel, that is the restored size.
    FormDestroy();
}

void TfImageSize::applyLanguageTexts()
{
    setWindowTitle(lt(txtImageSize));
    bbCancel->setText(lt(ownTxtCancel));
    lImageLargestSize->setText(lt(txtTheLargestSize) + QStringLiteral("(") + lt(txtPixels) + QStringLiteral(")"));
}

int TfImageSize::largestSize() const
{
    int size = 0;
    return readInteger(eImageLargestSize->text(), size) ? size : 0;
}

void TfImageSize::FormShow()
{
    applyLanguageTexts();
    int size = 0;
    // An unreadable text keeps the size remembered earlier.
    if (readInteger(eImageLargestSize->text(), size))
        m_rememberedSize = size;
    adjustSize();
    // This is reset on each showing, so an OK refused in an earlier showing does not keep this one
    // from closing.
    m_closeAllowed = true;
}

void TfImageSize::bbOKClick()
{
    m_closeAllowed = true;
    int size = 0;
    if (!readInteger(eImageLargestSize->text(), size)) {
        gui::Interaction::message(gui::MessageIcon::None, lt(txtValueMustBeARealNumber));
        m_closeAllowed = false;
        eImageLargestSize->setFocus();
        return;
    }
    // A negative size shows a message and keeps the dialog open, but still falls through to the
    // clamp: -5 is shown as 100.
    if (size < 0) {
        gui::Interaction::message(gui::MessageIcon::None, lt(txtValueMustBeGreaterOrEqual));
        m_closeAllowed = false;
        eImageLargestSize->setFocus();
    }
    // The corrections alone do not keep the dialog open.
    if (size < kSmallest)
        eImageLargestSize->setText(QString::number(kSmallest));
    else if (size > kLargest)
        eImageLargestSize->setText(QString::number(kLargest));
}

void TfImageSize::bbCancelClick()
{
    eImageLargestSize->setText(QString::number(m_rememberedSize));
    m_closeAllowed = true;
}

void TfImageSize::FormClose(gui::CloseAction& action)
{
    // CloseAction::None leaves the form shown.
    action = m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

void TfImageSize::FormDestroy()
{
    SaveToRegistry(output::kRegistryKey);
}

void TfImageSize::SetDefaultValues()
{
    eImageLargestSize->setText(QStringLiteral("1000"));
}

void TfImageSize::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    // If the key is missing or will not open, the edit keeps its text.
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    try {
        // A registry error is ignored, and the key is closed either way.
        if (registry.valueExists("ImageLargestSize"))
            eImageLargestSize->setText(QString::number(registry.readInteger("ImageLargestSize")));
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}

void TfImageSize::SaveToRegistry(const std::string& key)
{
    // A text that is no whole number has nothing to keep.
    int size = 0;
    if (!readInteger(eImageLargestSize->text(), size))
        return;
    platform::Registry registry;
    if (!registry.openKey(key, true))
        return;
    try {
        registry.writeInteger("ImageLargestSize", size);
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}
