#include "languages/qt_locale.h"

#include <cstring>

namespace {

struct QtLocales {
    const char* name;
    std::vector<const char*> locales;
};

// Where a language is written in more than one standard, the more common
// one comes first and the other stands in when Qt has only that.
const QtLocales kQtLocales[] = {
    {"Afrikaans", {"af"}},
    {"Albanian", {"sq"}},
    {"Bulgarian", {"bg"}},
    {"Croatian", {"hr"}},
    {"Czech", {"cs"}},
    {"Danish", {"da"}},
    {"Dutch", {"nl"}},
    {"Estonian", {"et"}},
    {"Finnish", {"fi"}},
    {"French", {"fr"}},
    {"German", {"de"}},
    {"Greek", {"el"}},
    {"Hungarian", {"hu"}},
    {"Indonesian", {"id"}},
    {"Italian", {"it"}},
    {"Latvian", {"lv"}},
    {"Lithuanian", {"lt"}},
    {"Norwegian", {"nb", "no", "nn"}},
    {"Polish", {"pl"}},
    {"Portuguese", {"pt_PT", "pt", "pt_BR"}},
    {"Romana", {"ro"}},
    {"Russian", {"ru"}},
    {"Slovak", {"sk"}},
    {"Slovenian", {"sl"}},
    {"Spanish", {"es"}},
    {"Swedish", {"sv"}},
    {"Turkish", {"tr"}},
    {"Ukrainian", {"uk"}},
    {"Chinese", {"zh_CN"}},
};

} // namespace

std::vector<const char*> QtLocalesOfLanguage(const char* utf8Name)
{
    if (utf8Name != nullptr)
        for (const QtLocales& entry : kQtLocales)
            if (std::strcmp(utf8Name, entry.name) == 0)
                return entry.locales;
    return {};
}
