#pragma once
// The main window reads its texts from the current language's slots.

#include "languages/own_text.h"
#include "languages/own_text_file_messages.h"
#include "languages/own_text_windows.h"
#include "languages/slot_qstring.h"
