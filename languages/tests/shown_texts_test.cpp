// Every text the windows show comes from a language slot or the program's
// own texts, so a new message written as a plain English literal fails here.
// The sources are read through SAWRILL_SOURCE_DIR; comments are skipped.
//
// Two rules, kept narrow so that they catch what reaches a person and
// nothing else:
// - the arguments of the message, question and input services and of the
//   setters of titles, tool tips and status lines hold no literal with words
//   in it (a file name, a format name or OK may stand there);
// - no literal in the window folders or the platform layer reads as an
//   English sentence (a capital word followed by two or more lower-case
//   words).

#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Literal {
    std::size_t at;   // offset of the opening quote
    std::string text; // between the quotes, escapes as written
};

// The source without its comments, literals kept, and the literals found.
struct Source {
    std::string code;
    std::vector<Literal> literals;
};

// The name or number that ends the code so far ("u8R", "10", "0x1F").
std::string_view tokenBefore(const std::string& code)
{
    std::size_t from = code.size();
    while (from > 0 && (std::isalnum(static_cast<unsigned char>(code[from - 1])) || code[from - 1] == '_'))
        --from;
    return std::string_view(code).substr(from);
}

Source parse(const std::string& text)
{
    Source s;
    s.code.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::string_view token = tokenBefore(s.code);
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
        } else if (c == '\'' && !token.empty() && std::isdigit(static_cast<unsigned char>(token.front()))) {
            ++i; // a digit separator (10'000): the number goes on
        } else if (c == '"' && (token == "R" || token == "u8R" || token == "uR" || token == "UR" || token == "LR")) {
            // A raw string: no escapes, quotes inside, ended by )delimiter".
            // Skipped whole; its lines are kept so the lines counted stay true.
            const std::size_t open = text.find('(', i);
            const std::size_t end =
                open == std::string::npos ? std::string::npos : text.find(")" + text.substr(i + 1, open - i - 1) + "\"", open);
            const std::size_t stop = end == std::string::npos ? text.size() : end + (open - i) + 1;
            s.code += '"';
            s.code.append(static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                                text.begin() + static_cast<std::ptrdiff_t>(stop), '\n')),
                          '\n');
            s.code += '"';
            i = stop;
        } else if (c == '\'') {
            const std::size_t start = i++;
            while (i < text.size() && text[i] != '\'')
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            s.code.append(text, start, i - start);
        } else if (c == '"') {
            const std::size_t start = i++;
            while (i < text.size() && text[i] != '"')
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            s.literals.push_back({s.code.size(), text.substr(start + 1, i - start - 2)});
            s.code.append(text, start, i - start);
        } else {
            s.code += c;
            ++i;
        }
    }
    return s;
}

std::size_t lineOf(const std::string& code, std::size_t at)
{
    return static_cast<std::size_t>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

// Texts that stand as they are in every language: the button every dialog
// shares, the run buttons, format names, and a file's name.
bool keptAsIs(const std::string& literal)
{
    std::string words;
    for (char c : literal)
        if (std::isalpha(static_cast<unsigned char>(c)) || c == ' ')
            words += c;
    while (!words.empty() && words.back() == ' ')
        words.pop_back();
    while (!words.empty() && words.front() == ' ')
        words.erase(words.begin());
    // The language chooser of the first start is shown before any language
    // is chosen, with the languages' English names.
    static const std::array<std::string_view, 10> kept = {"",      "OK",   "Start",   "Stop",           "DXF",
                                                          "Excel", "Word", "Sawrill", "Choose language", "Language"};
    if (std::find(kept.begin(), kept.end(), words) != kept.end())
        return true;
    // A file name: no blank, an extension.
    return literal.find(' ') == std::string::npos && literal.find('.') != std::string::npos;
}

bool hasWords(const std::string& literal)
{
    static const std::regex word("[A-Za-z]{2,}");
    return std::regex_search(literal, word);
}

const std::regex& sentence()
{
    static const std::regex r("[A-Z][a-z]+( [a-z]+){2,}");
    return r;
}

// The calls whose arguments a person reads.
constexpr std::array<std::string_view, 14> kShownBy = {
    "Interaction::information", "Interaction::warning", "Interaction::error", "Interaction::message",
    "Interaction::ask",         "Interaction::inputQuery", "Interaction::inputBox", "Interaction::chooseFolder",
    "ReportCannotSave",         "setWindowTitle",       "setTitle",           "setToolTip",
    "setStatusTip",             "showMessage",
};

struct Call {
    std::string_view name;
    std::size_t open; // just past the '('
};

std::vector<Call> shownCalls(const std::string& code)
{
    std::vector<Call> calls;
    for (std::string_view name : kShownBy) {
        for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + name.size())) {
            const bool wordStart = at == 0 || !(std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
            std::size_t i = at + name.size();
            while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])))
                ++i;
            if (wordStart && i < code.size() && code[i] == '(')
                calls.push_back({name, i + 1});
        }
    }
    return calls;
}

// The end of the argument list whose '(' ends at `open`.
std::size_t argumentsEnd(const std::string& code, std::size_t open)
{
    int depth = 1;
    std::size_t i = open;
    for (; i < code.size() && depth > 0; ++i) {
        if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i++];
            while (i < code.size() && code[i] != quote)
                i += code[i] == '\\' ? 2 : 1;
            continue;
        }
        depth += code[i] == '(';
        depth -= code[i] == ')';
    }
    return i;
}

// The literal is what a `throw std::out_of_range(...)`, `std::logic_error`
// or a settings key used unopened says: a fault of the program, never shown.
bool inProgramFault(const std::string& code, std::size_t at)
{
    const std::size_t from = code.rfind('\n', at);
    const std::string line = code.substr(from == std::string::npos ? 0 : from, at - (from == std::string::npos ? 0 : from));
    return line.find("std::out_of_range") != std::string::npos || line.find("std::logic_error") != std::string::npos ||
           line.find("RegistryError(") != std::string::npos;
}

std::vector<std::string> findings(const fs::path& root)
{
    // The titles of the exchange files' columns belong to the file layout;
    // the agreement box reads the same in every language.
    static const std::array<std::string_view, 2> layoutTitles = {"Bands for edges", "Edge bands"};
    std::vector<std::string> found;
    for (const char* folder : {"mainwindow", "results", "layouteditor", "output", "dialogs", "control", "model", "platform"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h"))
                continue;
            const std::string relative = fs::relative(p, root).generic_string();
            // The platform layer's English stands until the program hands
            // over the chosen language's words for it.
            if (relative.find("/tests/") != std::string::npos || p.filename() == "about_texts.h" ||
                relative == "platform/layer_texts.cpp")
                continue;
            std::ifstream in(p, std::ios::binary);
            std::stringstream buffer;
            buffer << in.rdbuf();
            const Source s = parse(buffer.str());
            for (const Literal& l : s.literals) {
                if (!std::regex_search(l.text, sentence()) || inProgramFault(s.code, l.at) ||
                    std::find(layoutTitles.begin(), layoutTitles.end(), l.text) != layoutTitles.end())
                    continue;
                found.push_back(relative + ":" + std::to_string(lineOf(s.code, l.at)) + ": \"" + l.text + "\"");
            }
            for (const Call& call : shownCalls(s.code)) {
                const std::size_t open = call.open;
                const std::size_t end = argumentsEnd(s.code, open);
                for (const Literal& l : s.literals) {
                    if (l.at < open || l.at >= end || !hasWords(l.text) || keptAsIs(l.text))
                        continue;
                    found.push_back(relative + ":" + std::to_string(lineOf(s.code, l.at)) + ": " + std::string(call.name) +
                                    "(\"" + l.text + "\"");
                }
            }
        }
    }
    return found;
}

TEST(ShownTexts, ComeFromTheLanguageSlotsOrTheProgramsOwnTexts)
{
    const std::vector<std::string> found = findings(fs::path(SAWRILL_SOURCE_DIR));
    std::string list;
    for (const std::string& f : found)
        list += f + "\n";
    EXPECT_TRUE(found.empty()) << "English texts a person would read, not from a slot:\n" << list;
}

// The rules themselves, on a small made-up source: what must be caught is,
// what stands as it is is not.
TEST(ShownTexts, TheRulesCatchAPlainMessageAndPassWhatStays)
{
    platform::test::TempHome home;
    const fs::path root = fs::path(home.path()) / "source";
    fs::create_directories(root / "dialogs");
    for (const char* folder : {"mainwindow", "results", "layouteditor", "output", "control", "model", "platform"})
        fs::create_directories(root / folder);
    std::ofstream(root / "dialogs" / "sample.cpp")
        << "// A comment may say \"The file could not be read\" freely.\n"
           "void f() { const long cells = 10'000; auto dxf = R\"x(0 SECTION \")x\";\n"
           "    gui::Interaction::error(QStringLiteral(\"Wrong\") + path);\n"
           "    label->setText(QStringLiteral(\"This reads as a sentence.\"));\n"
           "    setWindowTitle(QStringLiteral(\"DXF - \") + lt(txtExportOptions));\n"
           "    gui::Interaction::warning(lt(txtCannotSaveTheFile) + QStringLiteral(\"products.xml\"));\n"
           "    button->setText(QStringLiteral(\"OK\"));\n"
           "    throw std::out_of_range(\"Grid index out of range\");\n"
           "}\n";
    const std::vector<std::string> found = findings(root);
    ASSERT_EQ(found.size(), 2u) << (found.empty() ? std::string() : found.front());
    EXPECT_NE(found[0].find("sample.cpp:4: \"This reads as a sentence.\""), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("sample.cpp:3: Interaction::error(\"Wrong\""), std::string::npos) << found[1];
}

} // namespace
