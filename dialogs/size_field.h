#pragma once
// How every dialog reads a typed size: trimmed, parsed as a mixed number,
// tested for its sign, rounded to the fraction setting and written back in
// its canonical text. Also the registry helpers the settings dialogs share.

#include "model/fractional_double.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>

class QLabel;

namespace gui {
class Edit;
class ComboBox;
}
namespace platform {
class Registry;
}

namespace dialogs {

// The program's settings key, under the current user.
inline const std::string kRegistryKey = "Software\\Brenvik\\Sawrill\\5.9";

enum class SignTest { NonNegative, Positive };
enum class Rounding { None, Up, Down };
enum class SizeCheck { Accepted, NotANumber, OutOfRange };

// The denominator of the fraction setting: 2^(k+1) for the item index k of
// "1/2" ... "1/32". An index outside the list counts as the default "1/16".
int32_t fractionDenominator(int itemIndex);
// The same for the combo box, read at the moment of use.
int32_t fractionDenominator(const gui::ComboBox& roundFractionsTo);

// Checks the text; when accepted, `text` becomes the rounded value's text.
// Otherwise `text` is left as it was.
SizeCheck checkSizeText(QString& text, SignTest test, Rounding rounding, int32_t denominator);

// Checks an edit and shows the message of a failure: the parse message, or
// `signMessage` for a value failing the sign test. True when accepted; the
// edit then holds the canonical text.
bool checkSizeEdit(gui::Edit& edit, SignTest test, const QString& signMessage, Rounding rounding,
                   int32_t denominator);

// The OK check of a settings dialog: every field is checked in order as a
// non-negative size rounded up, each failure shows its message and takes the
// focus (a disabled field cannot; the message still shows). True when all
// fields were accepted.
struct SizeFieldCheck {
    gui::Edit* edit;
    QString signMessage;
};
bool checkSizeFields(std::initializer_list<SizeFieldCheck> fields, int32_t denominator);

// The edit's text read as by ParseFraction (anything reads, blanks as 0).
fractional_double sizeOf(const gui::Edit& edit);
void setSize(gui::Edit& edit, const fractional_double& value);

// A stored size, rounded up and put into the edit in its canonical form. The
// text is read whole in either decimal form: sizes are stored with '.', and
// settings stored earlier hold the decimal separator of the desktop that
// wrote them (a stored size has no thousands separator, so a comma in it is
// the decimal one). A missing or empty text reads as 0. A text that does not
// read whole, or reads below zero, leaves the edit's default as it is and is
// kept for
// takeUnreadStoredSizesMessage; `label` names the setting there.
void loadSize(platform::Registry& registry, const std::string& name, gui::Edit& edit, int32_t denominator,
              const QLabel* label = nullptr);
// The trimmed text of the edit, unchecked; a text that reads as a size is
// stored with '.' as its decimal point, so every desktop reads it the same.
void saveSize(platform::Registry& registry, const std::string& name, const gui::Edit& edit);

// One message for the person about every stored size that loadSize could
// not read since the last call (each kept its default), or empty when there
// was none. The list is emptied.
QString takeUnreadStoredSizesMessage();

} // namespace dialogs
