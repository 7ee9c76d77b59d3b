#pragma once
// Picks a language on the tool bar's box as a person does: the box's own
// change runs the window's handler, and every text follows at once.

#include "mainwindow/tf2d.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QString>

namespace mwtest {

inline void pickLanguage(Tf2D& w, const QString& name)
{
    const int item = w.cbLanguage->findText(name);
    ASSERT_GE(item, 0) << name.toStdString();
    static_cast<QComboBox*>(w.cbLanguage)->setCurrentIndex(item);
    ASSERT_EQ(w.LanguageName, name);
}

} // namespace mwtest
