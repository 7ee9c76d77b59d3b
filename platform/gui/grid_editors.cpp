/*
 * Describes the editor a grid cell uses as a GridEditor value: plain text, a list of texts with
 * optional pictures, or a list of pictures alone. From such a value it builds the CellEditor that
 * owns the live widget, a frameless line edit or a combo box. The grid reads and writes the editor
 * through its text and item index whatever the widget is, and sends keys to keyWidget. Disposing
 * hands the widget to freeAfterDelivery rather than deleting it.
 */
#include "platform/gui/grid_editors.h"

#include "platform/gui/free_after_delivery.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>

namespace gui {

GridEditor GridEditor::none()
{
    GridEditor e;
    e.kind = Kind::None;
    return e;
}

GridEditor GridEditor::text()
{
    return GridEditor();
}

GridEditor GridEditor::combo(const QStringList& items, bool editable)
{
    GridEditor e;
    e.kind = Kind::Combo;
    e.items = items;
    e.editable = editable;
    return e;
}

GridEditor GridEditor::pictureList(const QList<QPixmap>& pictures)
{
    GridEditor e;
    e.kind = Kind::PictureList;
    e.pictures = pictures;
    e.editable = false;
    return e;
}

GridEditor GridEditor::fromComboBox(const QComboBox& box)
{
    GridEditor e;
    e.kind = Kind::Combo;
    e.editable = box.isEditable();
    // Pictures stay parallel to items, with a null pixmap where an item has no icon, so index i
    // names both; if no item has an icon the list is emptied.
    e.dropDownCount = box.maxVisibleItems();
    bool anyIcon = false;
    for (int i = 0; i < box.count(); ++i) {
        e.items << box.itemText(i);
        const QIcon icon = box.itemIcon(i);
        QPixmap picture;
        if (!icon.isNull()) {
            anyIcon = true;
            const QList<QSize> sizes = icon.availableSizes();
            // Takes the icon's first stored size, or the box's icon size when the icon reports
            // none.
            picture = icon.pixmap(sizes.isEmpty() ? box.iconSize() : sizes.front());
        }
        e.pictures << picture;
    }
    if (!anyIcon)
        e.pictures.clear();
    return e;
}

CellEditor::CellEditor(const GridEditor& chosen, QWidget* parent)
    : m_kind(chosen.kind)
{
    // Any other kind, None included, gets a line edit and is treated as Text from here on.
    if (m_kind == GridEditor::Kind::Combo || m_kind == GridEditor::Kind::PictureList) {
        m_combo = new QComboBox(parent);
        m_combo->setEditable(m_kind == GridEditor::Kind::Combo && chosen.editable);
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        if (m_kind == GridEditor::Kind::PictureList) {
            QSize largest(0, 0);
            for (const QPixmap& p : chosen.pictures) {
                // Picture lists hold no text. The icon size is raised to the largest picture so
                // that none is scaled down.
                m_combo->addItem(QIcon(p), QString());
                largest = largest.expandedTo(p.deviceIndependentSize().toSize());
            }
            if (!largest.isEmpty())
                m_combo->setIconSize(largest);
        } else {
            for (qsizetype i = 0; i < chosen.items.size(); ++i) {
                if (i < chosen.pictures.size() && !chosen.pictures[i].isNull())
                    m_combo->addItem(QIcon(chosen.pictures[i]), chosen.items[i]);
                else
                    m_combo->addItem(chosen.items[i]);
            }
        }
        if (chosen.dropDownCount > 0)
            m_combo->setMaxVisibleItems(chosen.dropDownCount);
        // Starts with no item chosen until setText or setItemIndex picks one.
        m_combo->setCurrentIndex(-1);
    } else {
        m_kind = GridEditor::Kind::Text;
        m_line = new QLineEdit(parent);
        m_line->setFrame(false);
    }
}

CellEditor::~CellEditor()
{
    dispose();
}

void CellEditor::dispose()
{
    QWidget* w = widget();
    // The pointers are cleared first, so widget() returns null after disposal, and the
    // destructor's later call passes null, which freeAfterDelivery ignores.
    m_line = nullptr;
    m_combo = nullptr;
    gui::freeAfterDelivery(w); // the key or the click that closed it may still be on its way to it
}

QWidget* CellEditor::widget() const
{
    if (m_line)
        return m_line;
    return m_combo;
}

QLineEdit* CellEditor::lineEdit() const
{
    if (m_line)
        return m_line;
    // A non-editable combo has no line edit, so this gives null for it.
    return m_combo ? m_combo->lineEdit() : nullptr;
}

QWidget* CellEditor::keyWidget() const
{
    if (QLineEdit* l = lineEdit())
        return l;
    return m_combo;
}

QString CellEditor::text() const
{
    if (m_line)
        return m_line->text();
    // A picture list has no text to give.
    if (m_combo)
        return m_kind == GridEditor::Kind::PictureList ? QString() : m_combo->currentText();
    return {};
}

void CellEditor::setText(const QString& text)
{
    if (m_line) {
        m_line->setText(text);
        return;
    }
    if (!m_combo || m_kind == GridEditor::Kind::PictureList)
        return;
    // Matches ignoring case; text that matches no item gives -1. An editable box then gets the
    // text set on top, so free text survives even with no matching item, while a fixed box is left
    // with no choice.
    const int index = m_combo->findText(text, Qt::MatchFixedString);
    if (m_combo->isEditable()) {
        m_combo->setCurrentIndex(index);
        m_combo->setEditText(text);
    } else {
        m_combo->setCurrentIndex(index);
    }
}

int CellEditor::itemIndex() const
{
    return m_combo ? m_combo->currentIndex() : -1;
}

void CellEditor::setItemIndex(int index)
{
    // An index out of range clears the choice rather than keeping the previous one.
    if (m_combo)
        m_combo->setCurrentIndex(index >= 0 && index < m_combo->count() ? index : -1);
}

bool CellEditor::isPopupVisible() const
{
    return m_combo && m_combo->view() && m_combo->view()->isVisible();
}

} // namespace gui
