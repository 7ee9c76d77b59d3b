#pragma once
// The user's decimal and list separators, from one place. The program sets
// them at start-up from the user's locale; tests set them directly. Files are
// never written through these: they always use '.'.

namespace platform {

char decimalSeparator();
char listSeparator();
void setDecimalSeparator(char c);
void setListSeparator(char c);

} // namespace platform
