/*
 * Converts between tab-separated clipboard text and rows of fields. parseTabText first turns every
 * line break into LF. It hands a field that opens with a quote to quotedEnd, and reads the field
 * raw when that quote does not close just before a tab, a line break or the end. formatTabText
 * quotes just the fields the parser would otherwise split or strip, so its output parses back to
 * the same rows.
 */
#include "platform/gui/tab_text.h"

namespace gui {

namespace {

// The end of a quoted field opening at `start` (the index after its closing
// quote), or -1 when the quotes do not close before a separator.
qsizetype quotedEnd(const QString& text, qsizetype start, QString& field)
{
    QString value;
    qsizetype i = start + 1;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            // A doubled quote inside the quotes stands for one quote.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                value += QLatin1Char('"');
                i += 2;
                continue;
            }
            const qsizetype after = i + 1;
            // The closing quote counts only when a tab, a line break or the end follows it.
            // Otherwise the caller rereads the field from its opening quote as plain text, quote
            // included.
            if (after == text.size() || text[after] == QLatin1Char('\t') || text[after] == QLatin1Char('\n')) {
                field = value;
                return after;
            }
            return -1;
        }
        value += c;
        ++i;
    }
    return -1;
}

} // namespace

QList<QStringList> parseTabText(const QString& input)
{
    QString text = input;
    // CR LF must be replaced before lone CR; in the other order, CR LF would become two line
    // breaks and add an empty row.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QList<QStringList> rows;
    if (text.isEmpty())
        return rows;
    QStringList row;
    qsizetype i = 0;
    while (true) {
        QString field;
        qsizetype end = -1;
        if (i < text.size() && text[i] == QLatin1Char('"'))
            end = quotedEnd(text, i, field);
        if (end < 0) {
            end = i;
            while (end < text.size() && text[end] != QLatin1Char('\t') && text[end] != QLatin1Char('\n'))
                ++end;
            field = text.mid(i, end - i);
        }
        row << field;
        // The end of the text closes the last row, so "a\t" gives one row holding "a" and an empty
        // field.
        if (end >= text.size()) {
            rows << row;
            break;
        }
        if (text[end] == QLatin1Char('\n')) {
            rows << row;
            row.clear();
            // A line break as the last character ends the row without starting an empty one, so
            // "\n\n" gives two rows of one empty field each.
            if (end + 1 == text.size())
                break;
        }
        i = end + 1;
    }
    return rows;
}

QString formatTabText(const QList<QStringList>& rows)
{
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += QLatin1Char('\t');
            const QString& field = row[c];
            // A CR is quoted because parsing would turn it into a line break, and a leading quote
            // because the parser would take it as an opening quote. A quote elsewhere in a field
            // stays plain, since the parser reads it as plain text.
            if (field.contains(QLatin1Char('\t')) || field.contains(QLatin1Char('\n'))
                || field.contains(QLatin1Char('\r')) || field.startsWith(QLatin1Char('"'))) {
                QString quoted = field;
                quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
                out += QLatin1Char('"') + quoted + QLatin1Char('"');
            } else {
                out += field;
            }
        }
        // Every row ends with a line break, the last one too, and parseTabText takes that break as
        // the end of the row.
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace gui
