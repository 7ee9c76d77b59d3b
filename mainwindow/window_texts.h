#pragma once
// The main window reads its texts from the current language's slots.

#include "languages/slot_qstring.h"
