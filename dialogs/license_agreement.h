#pragma once
// The end-user agreement. At the first start it asks: ACCEPT closes it with
// OK, Cancel with Cancel. From the menu it only shows the text: the caller
// hides the button panel for that show.

#include "platform/gui/form.h"

#include <QPlainTextEdit>
#include <QWidget>

class TfLicenseAgreement : public gui::Form {
    Q_OBJECT
public:
    explicit TfLicenseAgreement(QWidget* parent = nullptr);

    QPlainTextEdit* mLicense;
    QWidget* Panel1;
    gui::Button* bbAgree;
    gui::Button* bbCancel;
};
