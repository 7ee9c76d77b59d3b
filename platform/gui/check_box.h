#pragma once
// Check boxes and radio buttons whose click handler runs whenever their state
// changes, by a click or from code: the windows rely on setting a box in code
// having the effect of clicking it.

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include <functional>

class QButtonGroup;
class QGridLayout;

namespace gui {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& text = {}, QWidget* parent = nullptr);
    // Runs after each change of the checked state, whoever made it.
    std::function<void()> onClick;
};

class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(const QString& text = {}, QWidget* parent = nullptr);
    // Runs when the button becomes checked, by a click or from code.
    std::function<void()> onClick;
};

// A framed group of radio buttons laid out in columns, addressed by item index
// (-1: none chosen).
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& title = {}, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const;
    int count() const;
    void setColumns(int columns);
    int columns() const { return m_columns; }

    int itemIndex() const { return m_itemIndex; }
    // Runs onClick when the index changes.
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

    // Runs after each change of the item index, whoever made it.
    std::function<void()> onClick;

private:
    void relayout();
    void buttonToggled(int index, bool checked);

    QButtonGroup* m_group = nullptr;
    QGridLayout* m_layout = nullptr;
    QList<QRadioButton*> m_buttons;
    int m_columns = 1;
    int m_itemIndex = -1;
    bool m_updating = false;
};

} // namespace gui
