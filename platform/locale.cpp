#include "platform/locale.h"

namespace platform {

namespace {
char g_decimal = '.';
char g_list = ',';
} // namespace

char decimalSeparator() { return g_decimal; }
char listSeparator() { return g_list; }
void setDecimalSeparator(char c) { g_decimal = c; }
void setListSeparator(char c) { g_list = c; }

} // namespace platform
