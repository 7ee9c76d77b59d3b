#include "platform/in_place_write.h"

#include "platform/files.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::string keptCopiesFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    const std::string base = state && *state == '/' ? std::string(state) : joinPath(homeFolder(), ".local/state");
    return joinPath(joinPath(base, "sawrill"), "kept");
}

bool canKeepCopies()
{
    const std::string folder = keptCopiesFolder();
    return makeFolders(folder) && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace platform
