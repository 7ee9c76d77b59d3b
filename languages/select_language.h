#pragma once
// Loads the language table whose name is given, or English for any name that
// is not one of the tables' names.

// utf8Name is compared byte for byte with the tables' names: case, blanks
// and spelling must match exactly. A null or empty name loads English.
void SelectLanguage(const char* utf8Name);
