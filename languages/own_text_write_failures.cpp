#include "languages/own_text_write_failures.h"

#include "languages/own_text_file_details.h"
#include "languages/own_text_not_writable.h"
#include "platform/file_guard.h"
#include "platform/text.h"

#include <cstring>
#include <iterator>

char16_t ownTxtWrittenThroughLink[kTextSlotCapacity];

namespace {

constexpr OwnTextSlot kWriteFailureSlots[] = {
    {"ownTxtWrittenThroughLink", ownTxtWrittenThroughLink},
};

constexpr OwnTextRow<std::size(kWriteFailureSlots)> kWriteFailureRows[] = {
    {"Afrikaans", {{ownTxtWrittenThroughLink, u"%1 is 'n skakel na %2."}}},
    {"Albanian", {{ownTxtWrittenThroughLink, u"%1 është një lidhje drejt %2."}}},
    {"Bulgarian", {{ownTxtWrittenThroughLink, u"%1 е връзка към %2."}}},
    {"Croatian", {{ownTxtWrittenThroughLink, u"%1 je poveznica na %2."}}},
    {"Czech", {{ownTxtWrittenThroughLink, u"%1 je odkaz na %2."}}},
    {"Danish", {{ownTxtWrittenThroughLink, u"%1 er et link til %2."}}},
    {"Dutch", {{ownTxtWrittenThroughLink, u"%1 is een koppeling naar %2."}}},
    {"English", {{ownTxtWrittenThroughLink, u"%1 is a link to %2."}}},
    {"Estonian", {{ownTxtWrittenThroughLink, u"%1 on link asukohta %2."}}},
    {"Finnish", {{ownTxtWrittenThroughLink, u"%1 on linkki kohteeseen %2."}}},
    {"French", {{ownTxtWrittenThroughLink, u"%1 est un lien vers %2."}}},
    {"German", {{ownTxtWrittenThroughLink, u"%1 ist eine symbolische Verknüpfung auf %2."}}},
    {"Greek", {{ownTxtWrittenThroughLink, u"Το %1 είναι σύνδεσμος προς το %2."}}},
    {"Hungarian", {{ownTxtWrittenThroughLink, u"A(z) %1 egy hivatkozás ide: %2."}}},
    {"Indonesian", {{ownTxtWrittenThroughLink, u"%1 adalah tautan ke %2."}}},
    {"Italian", {{ownTxtWrittenThroughLink, u"%1 è un collegamento a %2."}}},
    {"Latvian", {{ownTxtWrittenThroughLink, u"%1 ir saite uz %2."}}},
    {"Lithuanian", {{ownTxtWrittenThroughLink, u"%1 yra nuoroda į %2."}}},
    {"Norwegian", {{ownTxtWrittenThroughLink, u"%1 er en lenke til %2."}}},
    {"Polish", {{ownTxtWrittenThroughLink, u"%1 jest dowiązaniem do %2."}}},
    {"Portuguese", {{ownTxtWrittenThroughLink, u"%1 é uma ligação para %2."}}},
    {"Romana", {{ownTxtWrittenThroughLink, u"%1 este o legătură către %2."}}},
    {"Russian", {{ownTxtWrittenThroughLink, u"%1 — ссылка на %2."}}},
    {"Slovak", {{ownTxtWrittenThroughLink, u"%1 je odkaz na %2."}}},
    {"Slovenian", {{ownTxtWrittenThroughLink, u"%1 je povezava na %2."}}},
    {"Spanish", {{ownTxtWrittenThroughLink, u"%1 es un enlace a %2."}}},
    {"Swedish", {{ownTxtWrittenThroughLink, u"%1 är en länk till %2."}}},
    {"Turkish", {{ownTxtWrittenThroughLink, u"%1, %2 konumuna giden bir bağlantıdır."}}},
    {"Ukrainian", {{ownTxtWrittenThroughLink, u"%1 — посилання на %2."}}},
    {"Chinese", {{ownTxtWrittenThroughLink, u"%1 是指向 %2 的链接。"}}},
};

} // namespace

const OwnTextGroup kOwnTextsWriteFailures = makeOwnTextGroup<kWriteFailureSlots, kWriteFailureRows>();

std::u16string writeFailureReason(const platform::WriteResult& failed)
{
    std::string reason;
    // A link that leads nowhere writable has its own words, naming both.
    if (!failed.linkEnd.empty() && failed.refusal != platform::WriteRefusal::BadLink)
        reason = ownTextUtf8(ownTxtWrittenThroughLink, {failed.path, failed.linkEnd});
    // A file this person may not write: whose it is, or why it is closed,
    // which says more than the system's "Permission denied".
    if (failed.refusal == platform::WriteRefusal::NotWritable) {
        const std::u16string why =
            notWritableReason(failed.linkEnd.empty() ? failed.path : failed.linkEnd, failed.because);
        if (!why.empty())
            return platform::utf8ToUtf16(reason) + (reason.empty() ? u"" : u"\n") + why;
    }
    // The system's words, as the other failed saves give a library's.
    // Appended piece by piece: a text put in front of a temporary string
    // makes g++ 12 see an overlapping copy that is not there (-Wrestrict).
    if (failed.error != 0) {
        if (!reason.empty())
            reason += '\n';
        reason += '(';
        reason += std::strerror(failed.error);
        reason += ')';
    }
    return platform::utf8ToUtf16(reason);
}
