#pragma once
// The in-place editors of the data grid: a line edit, a combo box of texts
// (free typing allowed or not) and a list of pictures.

#include "platform/gui/grid_types.h"

#include <QString>

class QWidget;
class QLineEdit;
class QComboBox;

namespace gui {

class CellEditor {
public:
    CellEditor(const GridEditor& chosen, QWidget* parent);
    ~CellEditor();
    CellEditor(const CellEditor&) = delete;
    CellEditor& operator=(const CellEditor&) = delete;

    GridEditor::Kind kind() const { return m_kind; }
    QWidget* widget() const;
    // The widget that takes the keys: the line edit, or the combo box.
    QWidget* keyWidget() const;
    QLineEdit* lineEdit() const;
    QComboBox* comboBox() const { return m_combo; }

    QString text() const;
    void setText(const QString& text);
    int itemIndex() const;
    void setItemIndex(int index);
    // Keys such as Up and Down belong to a combo box.
    bool ownsVerticalKeys() const { return m_combo != nullptr; }
    bool isPopupVisible() const;

    // Hides at once and deletes later: the editor may be closed from inside
    // one of its own events.
    void dispose();

private:
    GridEditor::Kind m_kind;
    QLineEdit* m_line = nullptr;
    QComboBox* m_combo = nullptr;
};

} // namespace gui
