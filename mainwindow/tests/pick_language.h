#pragma once
// Picks a language on the tool bar's box as a person does: the box's own
// change runs the window's handler, and every text follows at once.

#include "mainwindow/tf2d.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QString>
#include <QTest>

namespace mwtest {

inline void pickLanguage(Tf2D& w, const QString& name)
{
    const int item = w.cbLanguage->findText(name);
    ASSERT_GE(item, 0) << name.toStdString();
    static_cast<QComboBox*>(w.cbLanguage)->setCurrentIndex(item);
    ASSERT_EQ(w.LanguageName, name);
}

// Opens the box's list and picks the language with the keys, as a person
// does: the box changes once, when the list closes on the choice.
inline void chooseInList(Tf2D& w, const QString& name)
{
    QComboBox* box = w.cbLanguage;
    const int item = box->findText(name);
    ASSERT_GE(item, 0) << name.toStdString();
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    int at = list->currentIndex().row();
    for (; at < item; ++at)
        QTest::keyClick(list, Qt::Key_Down);
    for (; at > item; --at)
        QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->currentText(), name);
}

} // namespace mwtest
