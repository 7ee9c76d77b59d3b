#include "output/legacy_read_result.h"

std::string describeLegacyReadFailure(const LegacyReadResult& result)
{
    if (result.ok() || result.line <= 0) return {};
    std::string text = "line " + std::to_string(result.line);
    if (result.record >= 0) text += ", record " + std::to_string(result.record + 1);
    if (!result.field.empty()) text += ", " + result.field;
    return text;
}
