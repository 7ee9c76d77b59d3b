/*
 * Reads, checks, rounds and writes back the size texts of the dialogs, and loads and stores sizes
 * in the registry. checkSizeText holds the parse-and-round rule and turns the cell check's fault
 * into a SizeCheck, and checkSizeEdit and checkSizeFields add the messages and the focus on top of
 * it. loadSize adds each stored text that does not read to a list kept across calls, and
 * takeUnreadStoredSizesMessage turns that list into one message and empties it.
 */
#include "dialogs/size_field.h"

#include "languages/own_text.h"
#include "languages/slot_qstring.h"
#include "model/cell_checks.h"
#include "model/fractional_text.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/interaction.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>

#include <cmath>
#include <vector>

namespace dialogs {

int32_t fractionDenominator(int itemIndex)
{
    // Index 5, or -1 for a combo box with no choice, counts as index 3.
    if (itemIndex < 0 || itemIndex > 4)
        itemIndex = 3;
    // The denominator is a power of two: index 0 gives 1 << 1 = 2, index 2 gives 1 << 3 = 8, and
    // index 4 gives 1 << 5 = 32.
    return int32_t{1} << (itemIndex + 1);
}

int32_t fractionDenominator(const gui::ComboBox& roundFractionsTo)
{
    // The index is read at each call, so a new choice takes effect at the next check.
    return fractionDenominator(roundFractionsTo.currentIndex());
}

SizeCheck checkSizeText(QString& text, SignTest test, Rounding rounding, int32_t denominator)
{
    // An empty field reads as 0, as it always has.
    const std::u16string given = text.toStdU16String();
    // A text that is blank after trimming is checked as "0"; any other text is checked as typed,
    // with its blanks.
    const std::u16string_view typed = trimCellBlanks(given).empty() ? std::u16string_view(u"0") : given;
    // The dialog's Rounding is mapped to the model's SizeRounding one for one.
    const SizeRounding round = rounding == Rounding::Up     ? SizeRounding::Up
                               : rounding == Rounding::Down ? SizeRounding::Down
                                                            : SizeRounding::None;
    // Positive asks for a size above zero; NonNegative also accepts zero.
    const CellCheck check = checkSizeCell(typed, round, denominator,
                                          test == SignTest::Positive ? SizeLimit::AboveZero : SizeLimit::NotBelowZero);
    switch (check.fault) {
    // Only an accepted text is replaced by the cell check's canonical text.
    case CellFault::None: text = QString::fromStdU16String(check.text); return SizeCheck::Accepted;
    case CellFault::BelowZero:
    case CellFault::NotAboveZero: return SizeCheck::OutOfRange;
    // Every fault other than the two sign faults is reported as not a number.
    default: return SizeCheck::NotANumber;
    }
}

bool checkSizeEdit(gui::Edit& edit, SignTest test, const QString& signMessage, Rounding rounding,
                   int32_t denominator)
{
    QString text = edit.text();
    switch (checkSizeText(text, test, rounding, denominator)) {
    case SizeCheck::Accepted:
        // An accepted edit takes the canonical text even when it already held the same value in
        // another form.
        edit.setText(text);
        return true;
    case SizeCheck::NotANumber:
        gui::Interaction::message(gui::MessageIcon::None, lt(txtValueMustBeARealNumber));
        return false;
    case SizeCheck::OutOfRange:
        gui::Interaction::message(gui::MessageIcon::None, signMessage);
        return false;
    }
    // Reached only by a SizeCheck outside its three values.
    return false;
}

fractional_double sizeOf(const gui::Edit& edit)
{
    // ParseFraction reads the trimmed text, so an edit the checks have not passed still gives a
    // value.
    return ParseFraction(edit.text().trimmed().toStdU16String());
}

void setSize(gui::Edit& edit, const fractional_double& value)
{
    edit.setText(QString::fromStdU16String(FormatFraction(value)));
}

namespace {

// A stored size that did not read whole, for the message at start.
struct UnreadSize {
    // The registry value name, which placeOf uses when no widget is left to name the setting.
    std::string name;
    std::string text;
    // QPointer turns null once the widget is destroyed, so a later message never reaches a deleted
    // edit or label.
    QPointer<const gui::Edit> edit;
    QPointer<const QLabel> label;
};

std::vector<UnreadSize>& unreadSizes()
{
    // One list per process, filled by every loadSize of every dialog until the message is taken.
    static std::vector<UnreadSize> list;
    return list;
}

// The stored text in either decimal form, read whole; blanks read as 0.
bool readStoredSize(const std::string& stored, fractional_double& value)
{
    std::u16string text = QString::fromStdString(stored).trimmed().toStdU16String();
    // The value is reset first, so a blank text returns true with a zero size.
    value = fractional_double();
    if (text.empty())
        return true;
    // Every comma becomes a point, so "2,5" and "2.5" read alike.
    for (char16_t& c : text)
        if (c == u',')
            c = u'.';
    // A text that does not parse whole, or a whole part that is infinite or NaN, counts as unread.
    if (!ParseFractionW(value, text, u'.') || !std::isfinite(value.whole))
        return false;
    // "1 2/-3" or "1 -2/3", kept by an earlier version that took them when
    // typed: rounding would turn them into another size, so they are told
    // about rather than read.
    if (value.denominator < 0 || (value.numerator < 0 && std::fabs(value.whole) > 1e-6))
        return false;
    // No stored size is below zero ("-1/42" was shown as "1/-42", a kerf
    // the dialog's own check refuses): it keeps its default, told.
    if (value < 0.0 || value.numerator < 0)
        return false;
    return true;
}

QString withoutMnemonic(QString text)
{
    // Mnemonic marks are dropped, so a caption "&Cut" is shown as "Cut".
    return text.remove(QLatin1Char('&'));
}

// Where the person finds the setting: the dialog, the group and the label.
QString placeOf(const UnreadSize& unread)
{
    QStringList parts;
    // The window title is taken only while the edit still exists and its window has a title.
    if (unread.edit && !unread.edit->window()->windowTitle().isEmpty())
        parts << unread.edit->window()->windowTitle();
    if (unread.label) {
        if (const auto* group = qobject_cast<const QGroupBox*>(unread.label->parentWidget());
            group && !group->title().isEmpty())
            parts << withoutMnemonic(group->title());
        parts << withoutMnemonic(unread.label->text());
    }
    // With no widget left to name it, the registry value name stands for the setting.
    if (parts.isEmpty())
        parts << QString::fromStdString(unread.name);
    return parts.join(QStringLiteral(", "));
}

} // namespace

void loadSize(platform::Registry& registry, const std::string& name, gui::Edit& edit, int32_t denominator,
              const QLabel* label)
{
    const std::string stored = registry.readString(name);
    fractional_double value;
    // A text that does not read leaves the edit as it was, so the default text the form set before
    // the load stays.
    if (!readStoredSize(stored, value)) {
        // Half a number would be a size the person never set: the default
        // stays, and the person is told.
        unreadSizes().push_back({name, stored, &edit, label});
        return;
    }
    // A readable stored size is rounded up to the current denominator before it is shown.
    RoundFractionUp(value, denominator);
    setSize(edit, value);
}

void saveSize(platform::Registry& registry, const std::string& name, const gui::Edit& edit)
{
    std::u16string text = edit.text().trimmed().toStdU16String();
    fractional_double value;
    // Only a text that reads as a size has its separator changed; any other text is stored exactly
    // as typed.
    if (TryParseFraction(text, value)) {
        const char16_t decimal = static_cast<unsigned char>(platform::decimalSeparator());
        for (char16_t& c : text)
            if (c == decimal)
                c = u'.';
    }
    // Written as UTF-8 under the given value name of the key already open.
    registry.writeString(name, platform::utf16ToUtf8(text));
}

QString takeUnreadStoredSizesMessage()
{
    std::vector<UnreadSize> list;
    // The swap empties the shared list, so each unread size is reported once.
    list.swap(unreadSizes());
    if (list.empty())
        return {};
    QString message = lt(ownTxtUnreadStoredSizes);
    for (const UnreadSize& unread : list) {
        const QString stored =
            placeOf(unread) + QStringLiteral(": \"") + QString::fromStdString(unread.text) + QStringLiteral("\"");
        // While the edit exists, the line also gives the text it holds now; otherwise it names
        // only the place and the stored text.
        message += QLatin1Char('\n') + (unread.edit ? lt(ownTxtUnreadStoredSizeNow).arg(stored, unread.edit->text())
                                                    : stored);
    }
    return message;
}

bool checkSizeFields(std::initializer_list<SizeFieldCheck> fields, int32_t denominator)
{
    // Every field is checked, even after one fails, so each failure shows its own message.
    bool accepted = true;
    for (const SizeFieldCheck& field : fields) {
        if (!checkSizeEdit(*field.edit, SignTest::NonNegative, field.signMessage, Rounding::Up, denominator)) {
            accepted = false;
            // The focus moves with each failure, so the last failing field ends up with it.
            field.edit->setFocus();
        }
    }
    return accepted;
}

} // namespace dialogs
