/*
 * Scans the older text files token by token over a copy of the bytes in which CR LF pairs are
 * folded to LF. Every move of the position goes through advanceTo, which counts each line feed
 * passed, so line() stays in step with the position. Number and word reads skip leading white
 * space first and report EndOfText when only white space remains.
 */
#include "output/legacy_text_scanner.h"

#include "model/number_text.h"

namespace legacytext {

LegacyTextScanner::LegacyTextScanner(std::string_view bytes)
{
    m_text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A lone CR, or a CR as the last byte, is kept; only a CR directly before an LF is
        // dropped.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        m_text.push_back(bytes[i]);
    }
}

void LegacyTextScanner::advanceTo(size_t pos)
{
    // Stops at the end of the text, so a target past the end is clamped there.
    for (; m_pos < pos && m_pos < m_text.size(); ++m_pos)
        if (m_text[m_pos] == '\n') ++m_line;
}

void LegacyTextScanner::skipSpace()
{
    size_t i = m_pos;
    while (i < m_text.size() && numtext::isSpace(m_text[i])) ++i;
    advanceTo(i);
}

TokenFault LegacyTextScanner::readInteger(int32_t& value)
{
    value = 0;
    skipSpace();
    if (atEnd()) return TokenFault::EndOfText;
    const size_t used = numtext::scanInteger(std::string_view(m_text).substr(m_pos), value);
    // On failure the position stays where skipSpace left it, after the white space.
    if (used == 0) return TokenFault::NotANumber;
    advanceTo(m_pos + used);
    return TokenFault::None;
}

TokenFault LegacyTextScanner::readNumber(double& value)
{
    value = 0.0;
    skipSpace();
    if (atEnd()) return TokenFault::EndOfText;
    bool inRange = true;
    const size_t used = numtext::scanDouble(std::string_view(m_text).substr(m_pos), value, inRange);
    // A number outside the range of double is refused the same way as a non-number.
    if (used == 0 || !inRange) return TokenFault::NotANumber;
    advanceTo(m_pos + used);
    return TokenFault::None;
}

TokenFault LegacyTextScanner::readNumberSkippingSpace(double& value)
{
    const TokenFault fault = readNumber(value);
    if (fault == TokenFault::None) skipSpace();
    return fault;
}

TokenFault LegacyTextScanner::readWord(std::string_view& word)
{
    word = {};
    skipSpace();
    if (atEnd()) return TokenFault::EndOfText;
    size_t end = m_pos;
    while (end < m_text.size() && !numtext::isSpace(m_text[end])) ++end;
    word = std::string_view(m_text).substr(m_pos, end - m_pos);
    advanceTo(end);
    return TokenFault::None;
}

bool LegacyTextScanner::readLine(std::string_view& text)
{
    text = {};
    if (atEnd()) return false;
    const size_t lf = m_text.find('\n', m_pos);
    const size_t end = lf == std::string::npos ? m_text.size() : lf;
    text = std::string_view(m_text).substr(m_pos, end - m_pos);
    // Past the line feed, so the next read starts on the following line and the line count grows
    // by one.
    advanceTo(lf == std::string::npos ? m_text.size() : lf + 1);
    return true;
}

} // namespace legacytext
