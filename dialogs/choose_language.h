#pragma once
// The language chooser of the first start: thirty names in three columns,
// English selected. It stays in English in every language.

#include "platform/gui/check_box.h"
#include "platform/gui/form.h"

#include <QWidget>

class TfChooseLanguage : public gui::Form {
    Q_OBJECT
public:
    explicit TfChooseLanguage(QWidget* parent = nullptr);

    gui::RadioGroup* rgLanguage;
    QWidget* Panel1;
    gui::Button* bbOk;
};
