#include "dialogs/size_field.h"

#include "languages/slot_qstring.h"
#include "model/fractional_text.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"

namespace dialogs {

int32_t fractionDenominator(int itemIndex)
{
    if (itemIndex < 0 || itemIndex > 4)
        itemIndex = 3;
    return int32_t{1} << (itemIndex + 1);
}

int32_t fractionDenominator(const gui::ComboBox& roundFractionsTo)
{
    return fractionDenominator(roundFractionsTo.currentIndex());
}

SizeCheck checkSizeText(QString& text, SignTest test, Rounding rounding, int32_t denominator)
{
    fractional_double value;
    if (!TryParseTypedFraction(text.trimmed().toStdU16String(), value))
        return SizeCheck::NotANumber;
    const bool fails = test == SignTest::NonNegative ? value < 0.0 : value <= 0.0;
    if (fails)
        return SizeCheck::OutOfRange;
    if (rounding == Rounding::Up)
        RoundFractionUp(value, denominator);
    else if (rounding == Rounding::Down)
        RoundFractionDown(value, denominator);
    text = QString::fromStdU16String(FormatFraction(value));
    return SizeCheck::Accepted;
}

bool checkSizeEdit(gui::Edit& edit, SignTest test, const QString& signMessage, Rounding rounding,
                   int32_t denominator)
{
    QString text = edit.text();
    switch (checkSizeText(text, test, rounding, denominator)) {
    case SizeCheck::Accepted:
        edit.setText(text);
        return true;
    case SizeCheck::NotANumber:
        gui::Interaction::message(gui::MessageIcon::None, lt(txtValueMustBeARealNumber));
        return false;
    case SizeCheck::OutOfRange:
        gui::Interaction::message(gui::MessageIcon::None, signMessage);
        return false;
    }
    return false;
}

fractional_double sizeOf(const gui::Edit& edit)
{
    return ParseFraction(edit.text().trimmed().toStdU16String());
}

void setSize(gui::Edit& edit, const fractional_double& value)
{
    edit.setText(QString::fromStdU16String(FormatFraction(value)));
}

void loadSize(platform::Registry& registry, const std::string& name, gui::Edit& edit, int32_t denominator)
{
    edit.setText(QString::fromStdString(registry.readString(name)));
    fractional_double value = sizeOf(edit);
    RoundFractionUp(value, denominator);
    setSize(edit, value);
}

void saveSize(platform::Registry& registry, const std::string& name, const gui::Edit& edit)
{
    registry.writeString(name, edit.text().trimmed().toStdString());
}

bool checkSizeFields(std::initializer_list<SizeFieldCheck> fields, int32_t denominator)
{
    bool accepted = true;
    for (const SizeFieldCheck& field : fields) {
        if (!checkSizeEdit(*field.edit, SignTest::NonNegative, field.signMessage, Rounding::Up, denominator)) {
            accepted = false;
            field.edit->setFocus();
        }
    }
    return accepted;
}

} // namespace dialogs
