#pragma once
// The separators of a desktop for one test, list separator first as the
// delimited files name them; put back when it ends.

#include "platform/locale.h"

namespace output::test {

class Separators : public platform::ScopedSeparators {
public:
    Separators(char list, char decimal) : platform::ScopedSeparators(decimal, list) {}
};

} // namespace output::test
