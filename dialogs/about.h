#pragma once
// The About box: the product's picture and name, its maker, the version, the
// maker's e-mail address and web page (a click opens the page) and the
// rights notice.

#include "platform/gui/form.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

class TfAbout : public gui::Form {
    Q_OBJECT
public:
    explicit TfAbout(QWidget* parent = nullptr);

    void FormShow();
    void lWebPageClick();

    // Captions from the text slots of the current language.
    void applyLanguageTexts();

    QFrame* Panel1;
    QLabel* Image1;
    QLabel* lMaker;
    QLabel* lProductName;
    QLabel* Version;
    // The main window writes the program's version here.
    QLabel* lVersion;
    QLabel* lEmailAddress;
    QLabel* lWebPage;
    QLabel* lRights;
    QLabel* StaticText1;
    QWidget* pBottom;
    gui::Button* BitBtn1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The product's picture: a saw blade over the outline of a sheet, drawn here
// so that the program carries no picture files.
QPixmap productPicture(int width, int height);
