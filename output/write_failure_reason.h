#pragma once
// The one way from a write that failed or was refused to the words under
// "Cannot save the file:", for every writer alike: the demand, the stock,
// the exports, the settings. What the writer knew (the refusal's reason,
// the kept copies' folder where the copy kept first could not be written,
// the system's errno) is said as it is; a failure that names no cause has
// its place asked now (a link that leads nowhere, a file closed to the
// person since, a folder not there). The owner and the group a refusal
// names are looked up here, so that the texts read no file.

#include "languages/own_text_not_writable.h"
#include "platform/file_guard.h"

#include <string>

// Who owns `file`, its group and the kept copies' folder, as the words of a
// refusal name them.
NotWritableNames notWritableNamesOf(const std::string& file);

std::u16string writeFailureReason(const platform::WriteResult& failed);
