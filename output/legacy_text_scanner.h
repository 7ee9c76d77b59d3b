#pragma once
// Token reader for the older demand and stock text files. They were written
// by formatted writes and are read back the way formatted reads take them:
// numbers skip white space (line ends included), a line runs to its line end
// and consumes it. The scanner also counts lines, so a reader can say where a
// file stopped making sense.

#include <cstdint>
#include <string>
#include <string_view>

namespace legacytext {

// What a failed read found at the token's place.
enum class TokenFault {
    None,
    EndOfText, // nothing but white space was left
    NotANumber,
};

class LegacyTextScanner {
public:
    // CR LF pairs are read as one line feed, as a text-mode read does.
    explicit LegacyTextScanner(std::string_view bytes);

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The 1-based line of the current position.
    int32_t line() const { return m_line; }

    TokenFault readInteger(int32_t& value);
    TokenFault readNumber(double& value);
    // A number, then every white space after it, line ends included.
    TokenFault readNumberSkippingSpace(double& value);
    // The characters up to the next white space, after any white space.
    TokenFault readWord(std::string_view& word);
    // From here to the next line feed, which is consumed. A last line
    // without a line feed is read whole; at the end of the text the line is
    // empty and the result false.
    bool readLine(std::string_view& text);
    void skipSpace();

private:
    void advanceTo(size_t pos);

    std::string m_text;
    size_t m_pos = 0;
    int32_t m_line = 1;
};

} // namespace legacytext
