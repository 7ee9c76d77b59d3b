#include "languages/own_text_about.h"

#include <iterator>

char16_t ownTxtAboutRights[kTextSlotCapacity];
char16_t ownTxtAboutLegalNotice[kTextSlotCapacity];

namespace {

// Pairs each buffer's name, spelled exactly as its variable, with the buffer itself. The length of
// this array sets the row width below. To add a text, declare its buffer, add its slot here, and
// give every row an entry for it. The anonymous namespace keeps both arrays local to this file, so
// other files reach these texts only through the group built from them.
constexpr OwnTextSlot kAboutSlots[] = {
    {"ownTxtAboutRights", ownTxtAboutRights},
    {"ownTxtAboutLegalNotice", ownTxtAboutLegalNotice},
};

// One row per language table: the table name, then a text for each slot, matched to its buffer by
// address rather than by position. The row type's parameter is std::size(kAboutSlots), here 2, and
// each row here gives both texts. Adjacent u"" pieces join into one literal with nothing added at
// the break, so any space must sit inside a piece, as in "without the " followed by "written
// permission". The place of %1 differs between languages: English ends the notice with it, while
// Turkish opens the notice with "%1 firmasının".
constexpr OwnTextRow<std::size(kAboutSlots)> kAboutRows[] = {
    {"Afrikaans",
     {{ownTxtAboutRights, u"Kopiereg © %1. Alle regte voorbehou."},
      {ownTxtAboutLegalNotice, u"Hierdie program word deur kopieregwetgewing beskerm. Dit mag nie sonder die skriftelike toestemming van %1 "
      u"geheel of gedeeltelik gekopieer of versprei word nie."}}},
    {"Albanian",
     {{ownTxtAboutRights, u"E drejta e autorit © %1. Të gjitha të drejtat të rezervuara."},
      {ownTxtAboutLegalNotice, u"Ky program mbrohet nga ligji për të drejtën e autorit. Kopjimi ose shpërndarja e tij, tërësisht ose "
      u"pjesërisht, pa lejen me shkrim të %1 nuk lejohet."}}},
    {"Bulgarian",
     {{ownTxtAboutRights, u"Авторско право © %1. Всички права запазени."},
      {ownTxtAboutLegalNotice, u"Тази програма е защитена от закона за авторското право. Копирането или разпространението ѝ, изцяло или "
      u"отчасти, без писменото разрешение на %1 не е позволено."}}},
    {"Croatian",
     {{ownTxtAboutRights, u"Autorsko pravo © %1. Sva prava pridržana."},
      {ownTxtAboutLegalNotice, u"Ovaj je program zaštićen zakonom o autorskom pravu. Njegovo kopiranje ili distribucija, u cijelosti ili "
      u"djelomično, bez pisanog dopuštenja tvrtke %1 nije dopušteno."}}},
    {"Czech",
     {{ownTxtAboutRights, u"Copyright © %1. Všechna práva vyhrazena."},
      {ownTxtAboutLegalNotice, u"Tento program je chráněn autorským zákonem. Jeho kopírování nebo šíření, vcelku nebo po částech, bez "
      u"písemného svolení společnosti %1 není dovoleno."}}},
    {"Danish",
     {{ownTxtAboutRights, u"Ophavsret © %1. Alle rettigheder forbeholdes."},
      {ownTxtAboutLegalNotice, u"Dette program er beskyttet af lov om ophavsret. Det er ikke tilladt at kopiere eller distribuere det, helt "
      u"eller delvist, uden skriftlig tilladelse fra %1."}}},
    {"Dutch",
     {{ownTxtAboutRights, u"Copyright © %1. Alle rechten voorbehouden."},
      {ownTxtAboutLegalNotice, u"Dit programma wordt beschermd door het auteursrecht. Het kopiëren of verspreiden ervan, geheel of "
      u"gedeeltelijk, zonder de schriftelijke toestemming van %1 is niet toegestaan."}}},
    {"English",
     {{ownTxtAboutRights, u"Copyright © %1. All rights reserved."},
      {ownTxtAboutLegalNotice, u"This program is protected by copyright law. Copying or distributing it, in whole or in part, without the "
      u"written permission of %1 is not allowed."}}},
    {"Estonian",
     {{ownTxtAboutRights, u"Autoriõigus © %1. Kõik õigused kaitstud."},
      {ownTxtAboutLegalNotice, u"See programm on kaitstud autoriõiguse seadusega. Selle kopeerimine või levitamine tervikuna või osaliselt "
      u"ilma ettevõtte %1 kirjaliku loata ei ole lubatud."}}},
    {"Finnish",
     {{ownTxtAboutRights, u"Tekijänoikeus © %1. Kaikki oikeudet pidätetään."},
      {ownTxtAboutLegalNotice, u"Tämä ohjelma on tekijänoikeuslain suojaama. Sen kopioiminen tai levittäminen kokonaan tai osittain ilman "
      u"yrityksen %1 kirjallista lupaa on kielletty."}}},
    {"French",
     {{ownTxtAboutRights, u"Copyright © %1. Tous droits réservés."},
      {ownTxtAboutLegalNotice, u"Ce programme est protégé par le droit d'auteur. Toute copie ou diffusion, totale ou partielle, sans "
      u"l'autorisation écrite de %1 est interdite."}}},
    {"German",
     {{ownTxtAboutRights, u"Copyright © %1. Alle Rechte vorbehalten."},
      {ownTxtAboutLegalNotice, u"Dieses Programm ist urheberrechtlich geschützt. Es ganz oder teilweise ohne die schriftliche Genehmigung "
      u"von %1 zu vervielfältigen oder zu verbreiten, ist nicht erlaubt."}}},
    {"Greek",
     {{ownTxtAboutRights, u"Πνευματικά δικαιώματα © %1. Με την επιφύλαξη παντός δικαιώματος."},
      {ownTxtAboutLegalNotice, u"Το πρόγραμμα αυτό προστατεύεται από τη νομοθεσία περί πνευματικής ιδιοκτησίας. Η αντιγραφή ή η διανομή "
      u"του, εν όλω ή εν μέρει, χωρίς τη γραπτή άδεια της %1 δεν επιτρέπεται."}}},
    {"Hungarian",
     {{ownTxtAboutRights, u"Szerzői jog © %1. Minden jog fenntartva."},
      {ownTxtAboutLegalNotice, u"Ezt a programot a szerzői jogi törvény védi. Teljes vagy részleges másolása vagy terjesztése a(z) %1 "
      u"írásos engedélye nélkül nem megengedett."}}},
    {"Indonesian",
     {{ownTxtAboutRights, u"Hak cipta © %1. Semua hak dilindungi."},
      {ownTxtAboutLegalNotice, u"Program ini dilindungi oleh undang-undang hak cipta. Menyalin atau menyebarkannya, seluruhnya atau "
      u"sebagian, tanpa izin tertulis dari %1 tidak diperbolehkan."}}},
    {"Italian",
     {{ownTxtAboutRights, u"Copyright © %1. Tutti i diritti riservati."},
      {ownTxtAboutLegalNotice, u"Questo programma è protetto dalla legge sul diritto d'autore. Non è consentito copiarlo o distribuirlo, in "
      u"tutto o in parte, senza l'autorizzazione scritta di %1."}}},
    {"Latvian",
     {{ownTxtAboutRights, u"Autortiesības © %1. Visas tiesības aizsargātas."},
      {ownTxtAboutLegalNotice, u"Šo programmu aizsargā autortiesību likums. Tās kopēšana vai izplatīšana pilnībā vai daļēji bez %1 "
      u"rakstiskas atļaujas nav atļauta."}}},
    {"Lithuanian",
     {{ownTxtAboutRights, u"Autorių teisės © %1. Visos teisės saugomos."},
      {ownTxtAboutLegalNotice, u"Ši programa saugoma autorių teisių įstatymo. Ją kopijuoti ar platinti visą ar dalimis be raštiško %1 "
      u"leidimo draudžiama."}}},
    {"Norwegian",
     {{ownTxtAboutRights, u"Opphavsrett © %1. Med enerett."},
      {ownTxtAboutLegalNotice, u"Dette programmet er beskyttet av åndsverkloven. Det er ikke tillatt å kopiere eller distribuere det, helt "
      u"eller delvis, uten skriftlig tillatelse fra %1."}}},
    {"Polish",
     {{ownTxtAboutRights, u"Copyright © %1. Wszelkie prawa zastrzeżone."},
      {ownTxtAboutLegalNotice, u"Ten program jest chroniony prawem autorskim. Kopiowanie lub rozpowszechnianie go w całości lub w części "
      u"bez pisemnej zgody firmy %1 jest niedozwolone."}}},
    {"Portuguese",
     {{ownTxtAboutRights, u"Copyright © %1. Todos os direitos reservados."},
      {ownTxtAboutLegalNotice, u"Este programa está protegido pela lei de direitos autorais. Não é permitido copiá-lo ou distribuí-lo, no "
      u"todo ou em parte, sem a autorização por escrito de %1."}}},
    {"Romana",
     {{ownTxtAboutRights, u"Drepturi de autor © %1. Toate drepturile rezervate."},
      {ownTxtAboutLegalNotice, u"Acest program este protejat de legea drepturilor de autor. Copierea sau distribuirea lui, integral sau "
      u"parțial, fără permisiunea scrisă a %1 nu este permisă."}}},
    {"Russian",
     {{ownTxtAboutRights, u"Авторское право © %1. Все права защищены."},
      {ownTxtAboutLegalNotice, u"Эта программа защищена законом об авторском праве. Копирование или распространение её, полностью или "
      u"частично, без письменного разрешения %1 не допускается."}}},
    {"Slovak",
     {{ownTxtAboutRights, u"Copyright © %1. Všetky práva vyhradené."},
      {ownTxtAboutLegalNotice, u"Tento program je chránený autorským zákonom. Jeho kopírovanie alebo šírenie, celé alebo po častiach, bez "
      u"písomného súhlasu spoločnosti %1 nie je dovolené."}}},
    {"Slovenian",
     {{ownTxtAboutRights, u"Avtorske pravice © %1. Vse pravice pridržane."},
      {ownTxtAboutLegalNotice, u"Ta program je zaščiten z zakonom o avtorskih pravicah. Njegovo kopiranje ali razširjanje, v celoti ali "
      u"delno, brez pisnega dovoljenja podjetja %1 ni dovoljeno."}}},
    {"Spanish",
     {{ownTxtAboutRights, u"Copyright © %1. Todos los derechos reservados."},
      {ownTxtAboutLegalNotice, u"Este programa está protegido por la ley de derechos de autor. No está permitido copiarlo ni distribuirlo, "
      u"total o parcialmente, sin el permiso por escrito de %1."}}},
    {"Swedish",
     {{ownTxtAboutRights, u"Upphovsrätt © %1. Alla rättigheter förbehållna."},
      {ownTxtAboutLegalNotice, u"Detta program skyddas av upphovsrättslagen. Det är inte tillåtet att kopiera eller sprida det, helt eller "
      u"delvis, utan skriftligt tillstånd från %1."}}},
    {"Turkish",
     {{ownTxtAboutRights, u"Telif hakkı © %1. Tüm hakları saklıdır."},
      {ownTxtAboutLegalNotice, u"Bu program telif hakkı yasasıyla korunmaktadır. %1 firmasının yazılı izni olmadan tamamen veya kısmen "
      u"kopyalanması ya da dağıtılması yasaktır."}}},
    {"Ukrainian",
     {{ownTxtAboutRights, u"Авторське право © %1. Усі права захищено."},
      {ownTxtAboutLegalNotice, u"Ця програма захищена законом про авторське право. Копіювати або поширювати її, повністю чи частково, без "
      u"письмового дозволу %1 заборонено."}}},
    {"Chinese",
     {{ownTxtAboutRights, u"版权所有 © %1。保留所有权利。"},
      {ownTxtAboutLegalNotice, u"本程序受版权法保护。未经 %1 书面许可，不得复制或分发本程序的全部或部分内容。"}}},
};

} // namespace

// Binds the slot names and the language rows into the group that other code sees for the About
// texts. Both arrays are passed as template arguments, which their static storage allows, so their
// contents and sizes are fixed at compile time. The row width and the slot count come from the
// same std::size(kAboutSlots), so a row type built for a different count would not match this
// group.
const OwnTextGroup kOwnTextsAbout = makeOwnTextGroup<kAboutSlots, kAboutRows>();
