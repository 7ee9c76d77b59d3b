#pragma once
// The language tables: each copies one language's texts into the text slots
// and touches nothing else.

void LoadLanguageEnglish();
