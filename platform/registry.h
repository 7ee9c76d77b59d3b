#pragma once
// The settings store ("registry"): a tree of keys holding typed values
// (strings and signed 32-bit integers) under paths such as
// "Software\Brenvik\Sawrill\5.9", for the current user. It is kept in one
// XML file under $XDG_CONFIG_HOME, rewritten atomically when a writer that
// changed a value closes its key (or, while a SettingsBatch lives, once when
// the batch ends). Key and value names are matched without regard to letter
// case.

#include "platform/file_guard.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Raised by reads of a missing or mistyped value, and by writes without an
// open key, as the class library's registry error is.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Opens a key below the root (a path with or without a leading '\');
    // with canCreate the missing keys on the way are made. False when the key
    // does not exist and may not be made, or the path is deeper than the
    // store keeps (64 keys).
    bool openKey(const std::string& path, bool canCreate);
    void closeKey();
    bool hasOpenKey() const { return m_open; }
    const std::string& currentPath() const { return m_path; }

    bool keyExists(const std::string& path) const;
    bool valueExists(const std::string& name) const;

    // A missing string reads as empty; an integer stored under that name is
    // an error.
    std::string readString(const std::string& name) const;
    // A missing value, or one that is not an integer, is an error.
    int32_t readInteger(const std::string& name) const;
    bool readBool(const std::string& name) const { return readInteger(name) != 0; }

    // A value the store cannot keep exactly as given is refused, never
    // changed on its way into the file: false, and nothing is written. A
    // value written as the store holds it already changes nothing, and
    // nothing is written for it. That
    // is a name that is empty or holds a control character (a tab and a
    // line break included), and a text with a control character other than
    // a tab or a line break, U+FFFE, U+FFFF, half a surrogate pair or bytes
    // that are no UTF-8. Where a person gives the value, the caller checks
    // it first (keepsText) and says why.
    bool writeString(const std::string& name, const std::string& value);
    bool writeInteger(const std::string& name, int32_t value);
    bool writeBool(const std::string& name, bool value) { return writeInteger(name, value ? 1 : 0); }

    bool deleteValue(const std::string& name);
    // Deletes a key and everything below it.
    bool deleteKey(const std::string& path);

    std::vector<std::string> valueNames() const;
    std::vector<std::string> keyNames() const;

    // Writes pending changes now; false when the file could not be written.
    // While a SettingsBatch lives they wait for the batch's one write (true).
    static bool flush();
    // The file behind the store, for messages and tests.
    static std::string storePath();
    // Empty when the settings file loaded (or there was none); otherwise the
    // message to show the user at start: the file could not be read (not
    // XML, or keys nested deeper than any settings file has), the defaults
    // are used, and the file is kept, moved aside under a name no earlier
    // copy holds before the next save writes the settings. Likewise when a
    // setting's name or text held what no settings file can keep (a
    // control, U+FFFE, U+FFFF, half a surrogate pair, bytes that are no
    // UTF-8): such a setting is left out, its default is used, and the
    // message names it. So is an integer setting whose text is no whole
    // number within 32 bits, named with what it held. A text that held a
    // comment, or such a control at its start or end (among the blanks
    // there), is kept without it, and named.
    static std::string loadProblem();
    // Whether the settings file held a string value there (a key path with
    // or without a leading '\\') that the load left out, as loadProblem
    // names it: its default stands in for it.
    static bool valueLeftOut(const std::string& keyPath, const std::string& name);

    // Whether a text can be kept as a setting's value exactly as it is.
    static bool keepsText(const std::string& value);

private:
    std::string m_path;
    bool m_open = false;
    bool m_wrote = false;
};

// The settings of many writers in one write of the file. Each writer of a
// form's or the window's settings opens its key, writes and closes it, and
// every close would write the whole file again (a temporary, its sync and a
// rename): a program's end wrote it once per form. While a batch lives the
// writers' changes are gathered in the store and no writer writes the file;
// the batch writes it once, when it is finished or ends, if anything changed
// (or the file is gone). A batch made while another lives writes nothing of
// its own: the outer one writes it all.
class SettingsBatch {
public:
    SettingsBatch();
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

    // The one write, at once: what it did, for the caller to say a refusal
    // (written when nothing needed writing, or an outer batch will write).
    // Asked again, the same answer; writers after it write as without a
    // batch.
    WriteResult finish();
    // Ends the batch without its write, for a caller that only asks what a
    // write would change: true when the store holds settings its file does
    // not. What was set stays in the store, for the next write to take.
    bool endUnwritten();

private:
    bool m_finished = false;
    WriteResult m_result;
};

} // namespace platform
