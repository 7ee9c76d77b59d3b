#pragma once
// Tab-separated text as the clipboard carries table cells between programs:
// rows end with a line break, fields are separated by tabs, and a field that
// holds a tab, a line break or a quote is quoted with doubled quotes inside.

#include <QList>
#include <QStringList>

namespace gui {

// A final line break ends the last row; it does not start an empty one. A
// field that opens with a quote but never closes it is taken as it stands.
QList<QStringList> parseTabText(const QString& text);
QString formatTabText(const QList<QStringList>& rows);

} // namespace gui
