#include "platform/gui/check_box.h"

#include <QButtonGroup>
#include <QGridLayout>

namespace gui {

CheckBox::CheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    // toggled comes from clicks and from setChecked alike.
    connect(this, &QCheckBox::toggled, this, [this](bool) {
        if (onClick)
            onClick();
    });
}

RadioButton::RadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && onClick)
            onClick();
    });
}

RadioGroup::RadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QGridLayout(this))
{
    // Exclusive by our own hand, so that no button at all may be chosen.
    m_group->setExclusive(false);
}

void RadioGroup::setItems(const QStringList& items)
{
    m_updating = true;
    for (QRadioButton* b : m_buttons) {
        m_group->removeButton(b);
        delete b;
    }
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setAutoExclusive(false);
        m_buttons.push_back(b);
        m_group->addButton(b, i);
        connect(b, &QRadioButton::toggled, this, [this, i](bool checked) { buttonToggled(i, checked); });
    }
    m_updating = false;
    const int old = m_itemIndex;
    m_itemIndex = -1;
    relayout();
    if (old != -1 && onClick)
        onClick();
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    for (const QRadioButton* b : m_buttons)
        texts << b->text();
    return texts;
}

int RadioGroup::count() const
{
    return static_cast<int>(m_buttons.size());
}

void RadioGroup::setColumns(int columns)
{
    m_columns = columns < 1 ? 1 : columns;
    relayout();
}

void RadioGroup::relayout()
{
    for (QRadioButton* b : m_buttons)
        m_layout->removeWidget(b);
    const int n = count();
    const int rows = (n + m_columns - 1) / m_columns;
    for (int i = 0; i < n; ++i)
        m_layout->addWidget(m_buttons[i], rows ? i % rows : 0, rows ? i / rows : 0);
}

QRadioButton* RadioGroup::button(int index) const
{
    return index >= 0 && index < count() ? m_buttons[index] : nullptr;
}

void RadioGroup::setItemIndex(int index)
{
    if (index < -1 || index >= count())
        index = -1;
    if (index == m_itemIndex)
        return;
    m_updating = true;
    for (int i = 0; i < count(); ++i)
        m_buttons[i]->setChecked(i == index);
    m_updating = false;
    m_itemIndex = index;
    if (onClick)
        onClick();
}

void RadioGroup::buttonToggled(int index, bool checked)
{
    if (m_updating)
        return;
    if (!checked) {
        // A click on the chosen button does not unchoose it.
        if (index == m_itemIndex) {
            m_updating = true;
            m_buttons[index]->setChecked(true);
            m_updating = false;
        }
        return;
    }
    setItemIndex(index);
}

} // namespace gui
