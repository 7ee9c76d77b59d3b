#pragma once
// The free routines of the main window's shell and view state: they take the
// window, as the commands that call them do.

#include <QString>

#include <string>

class Tf2D;

// Enables Save/Print, Mirror/scale and DXF/Pieces by the active page and tab.
void UpdateResultsToolbar(Tf2D& window);
// Every column of the window's 21 grids gets a minimum width of 10 pixels.
void SetGridMinColumnWidths(Tf2D& window);

// The view state kept under the key.
void SaveInterfaceState(Tf2D& window, const std::string& key);
void LoadInterfaceState(Tf2D& window, const std::string& key);
// The default view of the window, then the defaults of every dialog.
void RestoreDefaultInterface(Tf2D& window);
// Stores what RestoreDefaultInterface set in the option forms, as their own
// saves at a normal end would.
void StoreDefaultInterface();

// The web pages of the Help menu, chosen by the language name.
QString WebSiteAddress(const QString& languageName);
QString OnlineHelpAddress(const QString& languageName);

// The demand file named on the command line: read by its extension into the
// demand grid. False (with the reader's message shown) when nothing was read.
bool LoadDemandFileIntoGrid(Tf2D& window, const QString& path);

// Loads the named language's texts into the slots and Qt's own texts (the
// buttons of questions, the common dialogs) in the same language, where Qt
// has them; any other name gives English.
void SelectProgramLanguage(const QString& languageName);

// The first start's language chooser, then the end-user agreement; a
// declined agreement ends the program after the first show.
void ChooseLanguageAtFirstStart(Tf2D& window);
