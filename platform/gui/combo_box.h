#pragma once
// A combo box whose change handler runs on the person's changes only: a
// choice from the list, a key that moves the choice, typing into an editable
// box. Filling the box or choosing an item from code runs nothing, so call
// the changers through this class, not through QComboBox.

#include <QComboBox>

#include <functional>

namespace gui {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Sorted boxes keep their items in case-blind order as they are added.
    void setSorted(bool sorted);
    bool isSorted() const { return m_sorted; }

    // The changers of QComboBox, quiet to the change handler.
    void addItem(const QString& text, const QVariant& data = {});
    void addItem(const QIcon& icon, const QString& text, const QVariant& data = {});
    void addItems(const QStringList& texts);
    void insertItem(int index, const QString& text, const QVariant& data = {});
    void removeItem(int index);
    void clear();
    void setCurrentIndex(int index);
    void setCurrentText(const QString& text);
    void setEditText(const QString& text);
    void setEditable(bool editable);

    QStringList items() const;
    // The index of the item whose text equals `text` without regard to case, or -1.
    int findNoCase(const QString& text) const;

    std::function<void()> onChange;

private:
    class Quiet;
    int sortedPosition(const QString& text) const;
    void userChanged();
    void typed(const QString& text);

    bool m_sorted = false;
    int m_quiet = 0;
};

} // namespace gui
