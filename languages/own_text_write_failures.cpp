/*
 * Builds the message shown when a file could not be written, one line after another. The first
 * line is the link the file was written through, if any. Then comes either the reason a file may
 * not be written, which ends the message, or a line saying where the write failed. Last comes the
 * system's error text in brackets. The two texts this needs are defined here in every language
 * listed and exported as kOwnTextsWriteFailures.
 */
#include "languages/own_text_write_failures.h"

#include "languages/own_text_file_details.h"
#include "languages/own_text_not_writable.h"
#include "platform/file_guard.h"
#include "platform/text.h"

#include <cstring>
#include <iterator>

// %1 the path written, %2 where the link leads. It is put first in the message, so the lines after
// it are read as being about the link's end.
char16_t ownTxtWrittenThroughLink[kTextSlotCapacity];
// %1 the folder the kept copy goes to. It is named when that folder, not the file's own, is where
// the write failed.
char16_t ownTxtKeptCopyNotWritten[kTextSlotCapacity];

namespace {

constexpr OwnTextSlot kWriteFailureSlots[] = {
    {"ownTxtWrittenThroughLink", ownTxtWrittenThroughLink},
    {"ownTxtKeptCopyNotWritten", ownTxtKeptCopyNotWritten},
};

// Each row gives both patterns. Every translation of the link text keeps %1 before %2, even where
// the sentence around them is built differently, as in Turkish and Hungarian.
constexpr OwnTextRow<std::size(kWriteFailureSlots)> kWriteFailureRows[] = {
    {"Afrikaans",
     {{ownTxtWrittenThroughLink, u"%1 is 'n skakel na %2."},
      {ownTxtKeptCopyNotWritten, u"Die kopie wat bewaar word voordat in die lêer geskryf word, kon nie in %1 geskryf word nie."}}},
    {"Albanian",
     {{ownTxtWrittenThroughLink, u"%1 është një lidhje drejt %2."},
      {ownTxtKeptCopyNotWritten, u"Kopja që ruhet para shkrimit në skedar nuk mund të shkruhej në %1."}}},
    {"Bulgarian",
     {{ownTxtWrittenThroughLink, u"%1 е връзка към %2."},
      {ownTxtKeptCopyNotWritten, u"Копието, пазено преди записа във файла, не можа да се запише в %1."}}},
    {"Croatian",
     {{ownTxtWrittenThroughLink, u"%1 je poveznica na %2."},
      {ownTxtKeptCopyNotWritten, u"Kopija koja se čuva prije upisivanja u datoteku nije se mogla zapisati u %1."}}},
    {"Czech",
     {{ownTxtWrittenThroughLink, u"%1 je odkaz na %2."},
      {ownTxtKeptCopyNotWritten, u"Kopii uchovávanou před zápisem do souboru nelze zapsat do %1."}}},
    {"Danish",
     {{ownTxtWrittenThroughLink, u"%1 er et link til %2."},
      {ownTxtKeptCopyNotWritten, u"Kopien, der gemmes, før der skrives i filen, kunne ikke skrives i %1."}}},
    {"Dutch",
     {{ownTxtWrittenThroughLink, u"%1 is een koppeling naar %2."},
      {ownTxtKeptCopyNotWritten, u"De kopie die wordt bewaard voordat in het bestand wordt geschreven, kon niet worden geschreven in %1."}}},
    {"English",
     {{ownTxtWrittenThroughLink, u"%1 is a link to %2."},
      {ownTxtKeptCopyNotWritten, u"The copy kept before writing into the file could not be written in %1."}}},
    {"Estonian",
     {{ownTxtWrittenThroughLink, u"%1 on link asukohta %2."},
      {ownTxtKeptCopyNotWritten, u"Koopiat, mida hoitakse enne faili kirjutamist, ei saanud kausta %1 kirjutada."}}},
    {"Finnish",
     {{ownTxtWrittenThroughLink, u"%1 on linkki kohteeseen %2."},
      {ownTxtKeptCopyNotWritten, u"Kopiota, joka säilytetään ennen tiedostoon kirjoittamista, ei voitu kirjoittaa kansioon %1."}}},
    {"French",
     {{ownTxtWrittenThroughLink, u"%1 est un lien vers %2."},
      {ownTxtKeptCopyNotWritten, u"La copie gardée avant d'écrire dans le fichier n'a pas pu être écrite dans %1."}}},
    {"German",
     {{ownTxtWrittenThroughLink, u"%1 ist eine symbolische Verknüpfung auf %2."},
      {ownTxtKeptCopyNotWritten, u"Die Kopie, die vor dem Schreiben in die Datei aufbewahrt wird, konnte nicht in %1 geschrieben werden."}}},
    {"Greek",
     {{ownTxtWrittenThroughLink, u"Το %1 είναι σύνδεσμος προς το %2."},
      {ownTxtKeptCopyNotWritten, u"Το αντίγραφο που φυλάσσεται πριν από την εγγραφή στο αρχείο δεν μπόρεσε να γραφτεί στο %1."}}},
    {"Hungarian",
     {{ownTxtWrittenThroughLink, u"A(z) %1 egy hivatkozás ide: %2."},
      {ownTxtKeptCopyNotWritten, u"A fájlba írás előtt megőrzött másolatot nem sikerült írni ide: %1."}}},
    {"Indonesian",
     {{ownTxtWrittenThroughLink, u"%1 adalah tautan ke %2."},
      {ownTxtKeptCopyNotWritten, u"Salinan yang disimpan sebelum menulis ke berkas tidak dapat ditulis di %1."}}},
    {"Italian",
     {{ownTxtWrittenThroughLink, u"%1 è un collegamento a %2."},
      {ownTxtKeptCopyNotWritten, u"La copia conservata prima di scrivere nel file non ha potuto essere scritta in %1."}}},
    {"Latvian",
     {{ownTxtWrittenThroughLink, u"%1 ir saite uz %2."},
      {ownTxtKeptCopyNotWritten, u"Kopiju, ko saglabā pirms rakstīšanas failā, nevarēja ierakstīt mapē %1."}}},
    {"Lithuanian",
     {{ownTxtWrittenThroughLink, u"%1 yra nuoroda į %2."},
      {ownTxtKeptCopyNotWritten, u"Kopijos, saugomos prieš rašant į failą, nepavyko įrašyti į %1."}}},
    {"Norwegian",
     {{ownTxtWrittenThroughLink, u"%1 er en lenke til %2."},
      {ownTxtKeptCopyNotWritten, u"Kopien som tas vare på før det skrives i filen, kunne ikke skrives i %1."}}},
    {"Polish",
     {{ownTxtWrittenThroughLink, u"%1 jest dowiązaniem do %2."},
      {ownTxtKeptCopyNotWritten, u"Kopii zachowywanej przed zapisem do pliku nie udało się zapisać w %1."}}},
    {"Portuguese",
     {{ownTxtWrittenThroughLink, u"%1 é uma ligação para %2."},
      {ownTxtKeptCopyNotWritten, u"A cópia guardada antes de escrever no ficheiro não pôde ser escrita em %1."}}},
    {"Romana",
     {{ownTxtWrittenThroughLink, u"%1 este o legătură către %2."},
      {ownTxtKeptCopyNotWritten, u"Copia păstrată înainte de scrierea în fișier nu a putut fi scrisă în %1."}}},
    {"Russian",
     {{ownTxtWrittenThroughLink, u"%1 — ссылка на %2."},
      {ownTxtKeptCopyNotWritten, u"Копию, сохраняемую перед записью в файл, не удалось записать в %1."}}},
    {"Slovak",
     {{ownTxtWrittenThroughLink, u"%1 je odkaz na %2."},
      {ownTxtKeptCopyNotWritten, u"Kópiu uchovávanú pred zápisom do súboru nebolo možné zapísať do %1."}}},
    {"Slovenian",
     {{ownTxtWrittenThroughLink, u"%1 je povezava na %2."},
      {ownTxtKeptCopyNotWritten, u"Kopije, shranjene pred pisanjem v datoteko, ni bilo mogoče zapisati v %1."}}},
    {"Spanish",
     {{ownTxtWrittenThroughLink, u"%1 es un enlace a %2."},
      {ownTxtKeptCopyNotWritten, u"La copia que se guarda antes de escribir en el archivo no se pudo escribir en %1."}}},
    {"Swedish",
     {{ownTxtWrittenThroughLink, u"%1 är en länk till %2."},
      {ownTxtKeptCopyNotWritten, u"Kopian som sparas innan det skrivs i filen kunde inte skrivas i %1."}}},
    {"Turkish",
     {{ownTxtWrittenThroughLink, u"%1, %2 konumuna giden bir bağlantıdır."},
      {ownTxtKeptCopyNotWritten, u"Dosyaya yazmadan önce saklanan kopya %1 içine yazılamadı."}}},
    {"Ukrainian",
     {{ownTxtWrittenThroughLink, u"%1 — посилання на %2."},
      {ownTxtKeptCopyNotWritten, u"Копію, що зберігається перед записом у файл, не вдалося записати в %1."}}},
    {"Chinese",
     {{ownTxtWrittenThroughLink, u"%1 是指向 %2 的链接。"},
      {ownTxtKeptCopyNotWritten, u"写入文件前保留的副本无法写入 %1。"}}},
};

} // namespace

const OwnTextGroup kOwnTextsWriteFailures = makeOwnTextGroup<kWriteFailureSlots, kWriteFailureRows>();

// failed carries the path, where a link leads, the refusal and what it was because of, the kept
// copies' folder and the errno value. names goes only to notWritableReason. place, when not empty,
// is the caller's own line for where the write failed. It is used only when no kept copy's folder
// is named.
std::u16string writeFailureText(const platform::WriteResult& failed, const NotWritableNames& names,
                                const std::string& place)
{
    // Built in UTF-8, the form ownTextUtf8 returns, and turned into UTF-16 once at the end, so the
    // pieces join without a conversion between them.
    std::string reason;
    // Puts a newline only between lines, so the message never starts or ends with one: line("A")
    // then line("B") gives "A\nB".
    const auto line = [&reason](const std::string& text) {
        if (!reason.empty())
            reason += '\n';
        reason += text;
    };
    // A link that leads nowhere writable has its own words, naming both.
    if (!failed.linkEnd.empty() && failed.refusal != platform::WriteRefusal::BadLink)
        reason = ownTextUtf8(ownTxtWrittenThroughLink, {failed.path, failed.linkEnd});
    // A file this person may not write: whose it is, or why it is closed,
    // which says more than the system's "Permission denied".
    if (failed.refusal == platform::WriteRefusal::NotWritable) {
        // Behind a link, the file refused is the one at the link's end, so that is the path the
        // reason is asked about.
        const std::u16string why =
            notWritableReason(failed.linkEnd.empty() ? failed.path : failed.linkEnd, failed.because, names);
        // With a reason, the message ends here, with no place line and no system text after it.
        // With none, the code falls through to those lines, so a refusal still says more than the
        // link line alone.
        if (!why.empty())
            return platform::utf8ToUtf16(reason) + (reason.empty() ? u"" : u"\n") + why;
    }
    // A full kept copies' folder is not the file's drive: named, so that
    // the system's words below are read of the right place.
    if (!failed.keptFolder.empty())
        line(ownTextUtf8(ownTxtKeptCopyNotWritten, {failed.keptFolder}));
    else if (!place.empty())
        line(place);
    else if (!failed.wasRefused())
        line(ownTextUtf8(ownTxtFileNotWrittenThere));
    // The system's words, as the other failed saves give a library's.
    // Appended piece by piece: a text put in front of a temporary string
    // makes g++ 12 see an overlapping copy that is not there (-Wrestrict).
    if (failed.error != 0) {
        // Opens the bracket through line, so it starts a line of its own. The system's text and
        // the closing bracket are then added straight to it, giving a last line such as "(" +
        // strerror text + ")".
        line("(");
        reason += std::strerror(failed.error);
        reason += ')';
    }
    // Reached whenever notWritableReason gave nothing or was not asked. Take a refused write with
    // no link, no kept folder, an empty place and an error of 0: none of the steps adds a line, so
    // reason stays empty and the result is an empty string.
    return platform::utf8ToUtf16(reason);
}
