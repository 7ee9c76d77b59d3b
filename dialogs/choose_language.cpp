/*
 * Builds the first-start language chooser: a three-column radio group of language names, and an OK
 * button placed by hand on a fixed-height bottom panel.
 */
#include "dialogs/choose_language.h"

#include <QVBoxLayout>

TfChooseLanguage::TfChooseLanguage(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fChooseLanguage"));
    setWindowTitle(QStringLiteral("Choose language"));
    rgLanguage = new gui::RadioGroup(QStringLiteral("Language"), this);
    rgLanguage->setColumns(3);
    rgLanguage->setItems({"Afrikaans", "Albanian",   "Bulgarian", "Chinese",    "Croatian",  "Czech",
                          "Danish",    "Dutch",      "English",   "Estonian",   "Finnish",   "French",
                          "German",    "Greek",      "Hungarian", "Indonesian", "Italian",   "Latvian",
                          "Lithuanian", "Norwegian", "Polish",    "Portuguese", "Romana",    "Russian",
                          "Slovak",    "Slovenian",  "Spanish",   "Swedish",    "Turkish",   "Ukrainian"});
    // Index 8 is English in the list above, counting from 0.
    rgLanguage->setItemIndex(8);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(50);
    bbOk = new gui::Button(QStringLiteral("OK"), gui::ModalResult::Ok, Panel1);
    bbOk->setDefault(true);
    bbOk->setFixedSize(99, 30);
    // The panel has no layout, so the button keeps this fixed size and position whatever the
    // form's width.
    bbOk->move(129, 7);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgLanguage, 1);
    layout->addWidget(Panel1);
}
