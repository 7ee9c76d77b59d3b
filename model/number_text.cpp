#include "model/number_text.h"


namespace numtext {

std::string formatFixed(double x, int decimals)
{
    if (decimals < 0) decimals = 0;
    // The largest double has 309 digits before the point.
    std::string out(340 + static_cast<size_t>(decimals), '\0');
    auto [ptr, ec] = std::to_chars(out.data(), out.data() + out.size(), x,
                                   std::chars_format::fixed, decimals);
    if (ec != std::errc()) return {};
    out.resize(static_cast<size_t>(ptr - out.data()));
    return out;
}

} // namespace numtext
