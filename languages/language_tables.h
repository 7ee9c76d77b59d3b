#pragma once
// The language tables: each copies one language's texts into the text slots
// and touches nothing else. Listed in the order the selector tries them.

void LoadLanguageAfrikaans();
void LoadLanguageAlbanian();
void LoadLanguageBulgarian();
void LoadLanguageCroatian();
void LoadLanguageCzech();
void LoadLanguageDanish();
void LoadLanguageDutch();
void LoadLanguageEnglish();
void LoadLanguageEstonian();
void LoadLanguageFinnish();
void LoadLanguageFrench();
void LoadLanguageGerman();
void LoadLanguageGreek();
void LoadLanguageHungarian();
void LoadLanguageIndonesian();
void LoadLanguageItalian();
void LoadLanguageLatvian();
void LoadLanguageLithuanian();
void LoadLanguageNorwegian();
void LoadLanguagePolish();
void LoadLanguagePortuguese();
void LoadLanguageRomana();
void LoadLanguageRussian();
void LoadLanguageSlovak();
void LoadLanguageSlovenian();
void LoadLanguageSpanish();
void LoadLanguageSwedish();
void LoadLanguageTurkish();
void LoadLanguageUkrainian();
void LoadLanguageChinese();
