#include "platform/gui/combo_box.h"

#include <QLineEdit>

namespace gui {

class ComboBox::Quiet {
public:
    explicit Quiet(ComboBox& box)
        : m_box(box)
    {
        ++m_box.m_quiet;
    }
    ~Quiet() { --m_box.m_quiet; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    ComboBox& m_box;
};

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { userChanged(); });
}

void ComboBox::userChanged()
{
    if (m_quiet == 0 && onChange)
        onChange();
}

void ComboBox::typed(const QString&)
{
    userChanged();
}

void ComboBox::setSorted(bool sorted)
{
    m_sorted = sorted;
    if (!sorted || count() < 2)
        return;
    Quiet quiet(*this);
    const QString current = currentText();
    QStringList texts = items();
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    QComboBox::clear();
    QComboBox::addItems(texts);
    QComboBox::setCurrentIndex(QComboBox::findText(current));
}

int ComboBox::sortedPosition(const QString& text) const
{
    int position = count();
    while (position > 0 && QString::compare(itemText(position - 1), text, Qt::CaseInsensitive) > 0)
        --position;
    return position;
}

void ComboBox::addItem(const QString& text, const QVariant& data)
{
    Quiet quiet(*this);
    if (m_sorted)
        QComboBox::insertItem(sortedPosition(text), text, data);
    else
        QComboBox::addItem(text, data);
}

void ComboBox::addItem(const QIcon& icon, const QString& text, const QVariant& data)
{
    Quiet quiet(*this);
    if (m_sorted)
        QComboBox::insertItem(sortedPosition(text), icon, text, data);
    else
        QComboBox::addItem(icon, text, data);
}

void ComboBox::addItems(const QStringList& texts)
{
    for (const QString& text : texts)
        addItem(text);
}

void ComboBox::insertItem(int index, const QString& text, const QVariant& data)
{
    Quiet quiet(*this);
    if (m_sorted)
        QComboBox::insertItem(sortedPosition(text), text, data);
    else
        QComboBox::insertItem(index, text, data);
}

void ComboBox::removeItem(int index)
{
    Quiet quiet(*this);
    QComboBox::removeItem(index);
}

void ComboBox::clear()
{
    Quiet quiet(*this);
    QComboBox::clear();
    if (isEditable())
        QComboBox::setEditText(QString());
}

void ComboBox::setCurrentIndex(int index)
{
    Quiet quiet(*this);
    QComboBox::setCurrentIndex(index);
}

void ComboBox::setCurrentText(const QString& text)
{
    Quiet quiet(*this);
    QComboBox::setCurrentText(text);
}

void ComboBox::setEditText(const QString& text)
{
    Quiet quiet(*this);
    QComboBox::setEditText(text);
}

void ComboBox::setEditable(bool editable)
{
    Quiet quiet(*this);
    QComboBox::setEditable(editable);
    if (QLineEdit* edit = lineEdit()) {
        // textEdited comes from typing only.
        connect(edit, &QLineEdit::textEdited, this, &ComboBox::typed, Qt::UniqueConnection);
    }
}

QStringList ComboBox::items() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

int ComboBox::findNoCase(const QString& text) const
{
    for (int i = 0; i < count(); ++i)
        if (QString::compare(itemText(i), text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace gui
