#include "platform/registry.h"

#include "platform/file_writes.h"
#include "platform/layer_texts.h"

#include "platform/files.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <pugixml.hpp>

namespace platform {

namespace {

// Real key paths are a handful of keys deep. A file nested deeper than this
// is no settings file of ours, and reading it level by level must not run
// out of stack: it is treated as a file that does not parse. Paths deeper
// than this are refused when keys are made, so the store never writes a file
// it could not read back.
constexpr size_t kMaxKeyDepth = 64;

struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            unsigned char ca = static_cast<unsigned char>(a[i]);
            unsigned char cb = static_cast<unsigned char>(b[i]);
            if (ca >= 'A' && ca <= 'Z') ca += 32;
            if (cb >= 'A' && cb <= 'Z') cb += 32;
            if (ca != cb) return ca < cb;
        }
        return a.size() < b.size();
    }
};

// A name as NoCaseLess compares it.
std::string lowerName(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return name;
}

struct Value {
    bool isInteger = false;
    std::string text;
    int32_t number = 0;
};

struct Key {
    std::map<std::string, std::unique_ptr<Key>, NoCaseLess> keys;
    std::map<std::string, Value, NoCaseLess> values;
};

// What a load left out, for the message at start.
struct LeftOut {
    std::vector<std::string> texts;    // "key/name": a name or text no settings file keeps
    std::vector<std::string> integers; // "key/name: text": no 32-bit integer
    // The string values among them, by their keys' names and their own as
    // a reader asks for them (lower case): what their default replaced.
    std::vector<std::vector<std::string>> values;
    std::vector<std::string> parts;    // "key/name": kept without a comment inside or a control at an edge
};

// The whole tree of the current user, loaded on first use from the file
// that the environment names at that moment; tests move the environment, so
// the file is looked up again for each new Registry.
struct Store {
    std::string path;
    Key root;
    bool loaded = false;
    bool dirty = false;
    bool loadFailed = false;
    // The SettingsBatch objects alive: while any is, the file waits for the
    // outermost one's write.
    int batches = 0;
    std::string unreadPath; // the settings file that did not load
    // The settings the file held that the one check of a read text left
    // out ("key\\name"), shown as well as they can be, and the integers out
    // of range.
    LeftOut leftOut;
};

Store& store()
{
    static Store s;
    return s;
}

std::vector<std::string> splitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// A name as the one check of a read text takes it; false when nothing of it
// can be kept. A settings file is the program's own, written with every
// text fit: a text it holds that is not fit (a control, U+FFFE, U+FFFF,
// half a surrogate pair, bytes that are no UTF-8) was put there by another
// hand, and a setting changed in silence (a stored path with one character
// replaced) is worse than its default, told. A name is kept only as it
// stands: one that lost a character would name another setting.
bool checkedText(std::string_view read, std::string& kept)
{
    const xmltext::CheckedText checked = xmltext::checkReadText(read);
    if (checked.verdict != xmltext::ReadVerdict::Kept)
        return false;
    kept = utf16ToUtf8(checked.text);
    return true;
}

// A value's text as the store keeps it: exactly as written, or not at all.
bool keepableValue(std::string_view text)
{
    return xmltext::checkReadText(text).verdict == xmltext::ReadVerdict::Kept;
}

// A name is an attribute of the file, where a tab or a line break is
// written as a reference that a name never held; no name of ours holds
// one, nor any other control character.
bool keepableName(std::string_view name)
{
    if (name.empty() || !keepableValue(name))
        return false;
    for (const char c : name)
        if (c == '\t' || c == '\n' || c == '\r')
            return false;
    return true;
}

// The stored integer: optional blanks, a sign and decimal digits, within
// 32 bits; false for anything else, which no setting of ours ever held.
bool storedInteger(std::string_view text, int32_t& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    long long magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX || signedValue < INT32_MIN)
        return false;
    value = static_cast<int32_t>(signedValue);
    return true;
}

// The code of the first character that keeps a read text out of the store
// (a control, in a name a tab or a line break too, U+FFFE, U+FFFF, half a
// surrogate pair), for the message to say which it was: a sign alone does
// not tell one control from another. Empty when there is none (bytes that
// were no UTF-8 have no code).
std::string codeLeavingOut(std::string_view read, bool name)
{
    const std::u16string text = xmltext::decodeReadText(read).text;
    size_t at = firstUnwritableCharacter(text);
    for (size_t i = 0; i < text.size() && i < at; ++i)
        if (isControlCharacter(text[i]) && (name || (text[i] != u'\t' && text[i] != u'\n' && text[i] != u'\r')))
            at = i;
    return at == std::u16string::npos ? std::string() : characterCode(text[at]);
}

// The codes of the control characters that went from the edges of a read
// text (checkReadText keeps the rest), in their order and each once, for
// the message to say which setting lost which: "U+0001, U+001F". Empty
// when none went (a comment or a processing instruction did).
std::string codesAtEdges(std::string_view read)
{
    const std::u16string text = xmltext::decodeReadText(read).text;
    const auto edge = [](char16_t c) { return isUnicodeBlank(c) || isControlCharacter(c); };
    const auto dropped = [](char16_t c) { return isControlCharacter(c) && c != u'\t' && c != u'\n' && c != u'\r'; };
    std::vector<std::string> codes;
    const auto note = [&](char16_t c) {
        const std::string code = characterCode(c);
        if (dropped(c) && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    };
    size_t begin = 0, end = text.size();
    for (; begin < end && edge(text[begin]); ++begin)
        note(text[begin]);
    while (end > begin && edge(text[end - 1]))
        --end;
    for (size_t i = end; i < text.size(); ++i)
        note(text[i]);
    std::string joined;
    for (const std::string& code : codes)
        joined += (joined.empty() ? "" : ", ") + code;
    return joined;
}

// How a setting left out is named in the message: as the settings file
// nests it, the names of its keys and its own parted by '/' as the folders
// of a path are (the backslash is another system's way of naming them),
// each character as a message shows it (visibleText: a line break would
// split the name over two lines of the list), then the code of what left
// it out.
std::string shownName(const std::string& keyPath, std::string_view name, const std::string& code)
{
    std::string path = keyPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string shown = utf16ToUtf8(
        visibleText(xmltext::decodeReadText(path.empty() ? std::string(name) : path + "/" + std::string(name)).text));
    if (!code.empty())
        shown += " (" + code + ")";
    return shown;
}

// False when keys are nested deeper than the store takes; `depth` is the
// level of `node` (the root is 0), `keyPath` its path.
bool readKey(const pugi::xml_node& node, Key& key, size_t depth, const std::string& keyPath, LeftOut& leftOut)
{
    for (pugi::xml_node child : node.children()) {
        std::string tag = child.name();
        const std::string read = xmltext::attributeText(child.attribute("name"));
        if (tag != "key" && tag != "string" && tag != "integer") continue;
        if (tag == "key" && read.empty()) continue;
        std::string name;
        if (!checkedText(read, name) || !keepableName(name)) {
            leftOut.texts.push_back(shownName(keyPath, read, codeLeavingOut(read, true)));
            continue;
        }
        if (tag == "key") {
            if (depth + 1 > kMaxKeyDepth) return false;
            auto& sub = key.keys[name];
            if (!sub) sub = std::make_unique<Key>();
            if (!readKey(child, *sub, depth + 1, keyPath.empty() ? name : keyPath + "\\" + name, leftOut))
                return false;
        } else if (tag == "string") {
            Value v;
            bool skipped = false;
            const std::string stored = xmltext::elementText(child, &skipped);
            // A control at an edge goes and the rest is kept, told as a
            // comment in it is: a data file keeps the rest of its texts so.
            const xmltext::CheckedText checked = xmltext::checkReadText(stored);
            if (checked.verdict == xmltext::ReadVerdict::LeftOut || checked.notUtf8) {
                leftOut.texts.push_back(shownName(keyPath, name, codeLeavingOut(stored, false)));
                std::vector<std::string> where = splitPath(keyPath);
                where.push_back(name);
                for (std::string& part : where)
                    part = lowerName(part);
                leftOut.values.push_back(std::move(where));
                continue;
            }
            v.text = utf16ToUtf8(checked.text);
            if (skipped || checked.verdict == xmltext::ReadVerdict::Changed)
                leftOut.parts.push_back(shownName(keyPath, name, codesAtEdges(stored)));
            key.values[name] = v;
        } else {
            Value v;
            v.isInteger = true;
            bool skipped = false;
            const std::string text = xmltext::elementText(child, &skipped);
            // A number past 32 bits wrapped into another one; the default,
            // told, is what the person can trust.
            if (!storedInteger(text, v.number)) {
                leftOut.integers.push_back(shownName(keyPath, name, {}) + ": " + xmltext::fitForXml(text));
                continue;
            }
            if (skipped)
                leftOut.parts.push_back(shownName(keyPath, name, {}));
            key.values[name] = v;
        }
    }
    return true;
}

void writeKey(pugi::xml_node node, const Key& key)
{
    for (const auto& [name, value] : key.values) {
        pugi::xml_node v = node.append_child(value.isInteger ? "integer" : "string");
        v.append_attribute("name") = name.c_str();
        if (value.isInteger)
            v.text().set(static_cast<long long>(value.number));
        else
            v.text().set(xmltext::fitForXml(value.text).c_str());
    }
    for (const auto& [name, sub] : key.keys) {
        pugi::xml_node k = node.append_child("key");
        k.append_attribute("name") = name.c_str();
        writeKey(k, *sub);
    }
}

WriteResult writeStore();

void ensureLoaded()
{
    Store& s = store();
    std::string path = Registry::storePath();
    if (s.loaded && s.path == path) return;
    // The changes of the file the store held go there before another is
    // read, a batch or not: the store is about to forget them.
    if (s.loaded && s.dirty) writeStore();
    s.path = path;
    s.root = Key();
    s.loaded = true;
    s.dirty = false;
    s.loadFailed = false;
    s.unreadPath.clear();
    s.leftOut = LeftOut();
    // A kill while the settings were being written left the temporary file
    // of that write; the settings themselves are whole.
    removeWriteLeftoversOf(path);
    if (!fileExists(path)) return;
    pugi::xml_document doc;
    bool read = static_cast<bool>(xmltext::loadFile(doc, path));
    const pugi::xml_node root = doc.child("settings");
    if (read && root) read = readKey(root, s.root, 0, std::string(), s.leftOut);
    if (!read) {
        // Keep the damaged file: the next save moves it aside, never over it,
        // and the program starts with the defaults.
        s.root = Key();
        s.loadFailed = true;
        s.unreadPath = path;
        s.leftOut = LeftOut();
    } else if (!s.leftOut.texts.empty() || !s.leftOut.integers.empty() || !s.leftOut.parts.empty()) {
        // The settings left out are in no other copy: the file that holds
        // them is moved aside too before the next save.
        s.loadFailed = true;
    }
}

// Moves the file that did not load out of the way of the next save, under a
// name no earlier copy holds. False when it could not be moved: then it
// must not be saved over.
bool moveUnreadAside(const std::string& path)
{
    if (!fileExists(path) && !folderExists(path)) return true;
    return !platform::moveAside(path, ".damaged").empty();
}

// A failed write of the store's file that no writer described: the file and
// the system's reason.
WriteResult storeNotWritten(const std::string& path)
{
    WriteResult failed;
    failed.path = path;
    failed.error = errno;
    return failed;
}

// The whole tree written to the file now, when it changed since the last
// write; written as well when nothing needed writing.
WriteResult writeStore()
{
    Store& s = store();
    if (!s.loaded || !s.dirty) return WriteResult(true);
    pugi::xml_document doc;
    writeKey(doc.append_child("settings"), s.root);
    const std::string text = xmltext::toText(doc);
    errno = 0;
    if (!makeFolders(extractFilePath(s.path))) return storeNotWritten(s.path);
    errno = 0;
    if (s.loadFailed && !moveUnreadAside(s.path)) return storeNotWritten(s.path);
    s.loadFailed = false;
    const WriteResult written = writeFileAtomic(s.path, text);
    if (written) s.dirty = false;
    return written;
}

// A value about to be set: whether it changes what the store holds. A
// settings file kept aside at the next save (it did not load whole) is
// written by any value set, as before.
bool changesValue(const Key& key, const std::string& name, const Value& value)
{
    if (store().loadFailed) return true;
    const auto it = key.values.find(name);
    if (it == key.values.end()) return true;
    const Value& held = it->second;
    return held.isInteger != value.isInteger || (value.isInteger ? held.number != value.number : held.text != value.text);
}

Key* findKey(const std::string& path, bool create)
{
    ensureLoaded();
    Key* k = &store().root;
    const std::vector<std::string> parts = splitPath(path);
    if (parts.size() > kMaxKeyDepth) return nullptr;
    for (const std::string& part : parts) {
        auto it = k->keys.find(part);
        if (it == k->keys.end()) {
            if (!create) return nullptr;
            auto& sub = k->keys[part];
            sub = std::make_unique<Key>();
            store().dirty = true;
            k = sub.get();
        } else {
            k = it->second.get();
        }
    }
    return k;
}

} // namespace

std::string Registry::storePath()
{
    return joinPath(joinPath(configFolder(), "sawrill"), "settings.xml");
}

bool Registry::flush()
{
    if (store().batches > 0) return true;
    return writeStore().written;
}

SettingsBatch::SettingsBatch()
{
    ensureLoaded();
    ++store().batches;
}

SettingsBatch::~SettingsBatch()
{
    finish();
}

WriteResult SettingsBatch::finish()
{
    if (m_finished) return m_result;
    m_finished = true;
    Store& s = store();
    if (--s.batches > 0) {
        m_result = WriteResult(true);
        return m_result;
    }
    ensureLoaded();
    // A file deleted meanwhile holds none of the settings: written again
    // though nothing changed, as a write of every setting would.
    if (!s.dirty && (!s.root.keys.empty() || !s.root.values.empty()) && !fileExists(s.path) && !folderExists(s.path))
        s.dirty = true;
    m_result = writeStore();
    return m_result;
}

bool SettingsBatch::endUnwritten()
{
    if (m_finished) return false;
    m_finished = true;
    m_result = WriteResult(true);
    Store& s = store();
    --s.batches;
    ensureLoaded();
    return s.dirty || (!fileExists(s.path) && (!s.root.keys.empty() || !s.root.values.empty()));
}

bool Registry::valueLeftOut(const std::string& keyPath, const std::string& name)
{
    ensureLoaded();
    std::vector<std::string> where = splitPath(keyPath);
    where.push_back(name);
    for (std::string& part : where)
        part = lowerName(part);
    const std::vector<std::vector<std::string>>& values = store().leftOut.values;
    return std::find(values.begin(), values.end(), where) != values.end();
}

std::string Registry::loadProblem()
{
    ensureLoaded();
    const Store& s = store();
    // Worded when asked, so that it is in the language the program has by then.
    if (!s.unreadPath.empty())
        return layerText(LayerText::SettingsNotRead, {s.unreadPath});
    const auto lines = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) {
            if (!text.empty()) text += "\n";
            text += name;
        }
        return text;
    };
    std::string problem;
    if (!s.leftOut.texts.empty())
        problem = layerText(LayerText::SettingsLeftOut, {s.path, lines(s.leftOut.texts)});
    if (!s.leftOut.integers.empty()) {
        if (!problem.empty()) problem += "\n\n";
        problem += layerText(LayerText::SettingsOutOfRange, {s.path, lines(s.leftOut.integers)});
    }
    if (!s.leftOut.parts.empty()) {
        if (!problem.empty()) problem += "\n\n";
        problem += layerText(LayerText::SettingsPartsLeftOut, {s.path, lines(s.leftOut.parts)});
    }
    return problem;
}

bool Registry::keepsText(const std::string& value)
{
    return keepableValue(value);
}

Registry::Registry()
{
    ensureLoaded();
}

Registry::~Registry()
{
    closeKey();
}

bool Registry::openKey(const std::string& path, bool canCreate)
{
    closeKey();
    if (!findKey(path, canCreate)) return false;
    std::string joined;
    for (const std::string& part : splitPath(path)) {
        if (!joined.empty()) joined += '\\';
        joined += part;
    }
    m_path = joined;
    m_open = true;
    return true;
}

void Registry::closeKey()
{
    if (m_wrote) flush();
    m_wrote = false;
    m_open = false;
    m_path.clear();
}

bool Registry::keyExists(const std::string& path) const
{
    return findKey(path, false) != nullptr;
}

bool Registry::valueExists(const std::string& name) const
{
    if (!m_open) return false;
    Key* k = findKey(m_path, false);
    return k && k->values.count(name) > 0;
}

std::string Registry::readString(const std::string& name) const
{
    if (!m_open) throw RegistryError("No key is open to read \"" + name + "\"");
    Key* k = findKey(m_path, false);
    if (!k) return {};
    auto it = k->values.find(name);
    if (it == k->values.end()) return {};
    if (it->second.isInteger) throw RegistryError("Invalid data type for \"" + name + "\"");
    return it->second.text;
}

int32_t Registry::readInteger(const std::string& name) const
{
    if (!m_open) throw RegistryError("No key is open to read \"" + name + "\"");
    Key* k = findKey(m_path, false);
    if (!k || k->values.count(name) == 0) throw RegistryError("Value \"" + name + "\" does not exist");
    auto it = k->values.find(name);
    if (!it->second.isInteger) throw RegistryError("Invalid data type for \"" + name + "\"");
    return it->second.number;
}

bool Registry::writeString(const std::string& name, const std::string& value)
{
    if (!m_open) throw RegistryError("No key is open to write \"" + name + "\"");
    if (!keepableName(name) || !keepableValue(value))
        return false;
    Key* k = findKey(m_path, true);
    Value v;
    v.text = value;
    if (!changesValue(*k, name, v)) return true;
    k->values[name] = v;
    store().dirty = true;
    m_wrote = true;
    return true;
}

bool Registry::writeInteger(const std::string& name, int32_t value)
{
    if (!m_open) throw RegistryError("No key is open to write \"" + name + "\"");
    if (!keepableName(name))
        return false;
    Key* k = findKey(m_path, true);
    Value v;
    v.isInteger = true;
    v.number = value;
    if (!changesValue(*k, name, v)) return true;
    k->values[name] = v;
    store().dirty = true;
    m_wrote = true;
    return true;
}

bool Registry::deleteValue(const std::string& name)
{
    if (!m_open) return false;
    Key* k = findKey(m_path, false);
    if (!k || k->values.erase(name) == 0) return false;
    store().dirty = true;
    m_wrote = true;
    return true;
}

bool Registry::deleteKey(const std::string& path)
{
    auto parts = splitPath(path);
    if (parts.empty()) return false;
    std::string leaf = parts.back();
    parts.pop_back();
    std::string parentPath;
    for (auto& p : parts) parentPath += p + "\\";
    Key* parent = findKey(parentPath, false);
    if (!parent || parent->keys.erase(leaf) == 0) return false;
    store().dirty = true;
    return flush();
}

std::vector<std::string> Registry::valueNames() const
{
    std::vector<std::string> names;
    Key* k = m_open ? findKey(m_path, false) : nullptr;
    if (k)
        for (auto& [name, v] : k->values) names.push_back(name);
    return names;
}

std::vector<std::string> Registry::keyNames() const
{
    std::vector<std::string> names;
    Key* k = m_open ? findKey(m_path, false) : nullptr;
    if (k)
        for (auto& [name, v] : k->keys) names.push_back(name);
    return names;
}

} // namespace platform
