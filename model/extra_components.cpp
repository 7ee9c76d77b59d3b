/*
 * Gives the component records their XML form and keeps the two linked lists of components owning
 * their entries. Each list stores heap-allocated components as the data of TLista nodes. Append
 * takes ownership, Clear and DeleteAt delete the data before the nodes go, and copying builds
 * fresh copies through Assign. ReadXml clears a list and rebuilds it from its child elements.
 * extra_components_array keeps components in a record block instead, sized to the element count
 * before it is filled.
 */
#include "model/extra_components.h"

#include "model/record_block.h"
#include "model/xml_codec.h"

// --- simple_extra_component --------------------------------------------------

void simple_extra_component::write_xml(pugi::xml_node element) const
{
    xmlcodec::writeString(element, "name", name);
    xmlcodec::writeDouble(element, "quantity", quantity);
}

void simple_extra_component::read_xml(pugi::xml_node element)
{
    xmlcodec::readCellText(element, "name", name);
    // A component listed without a quantity was always meant once.
    quantity = xmlcodec::readDouble(element, "quantity", 1.0);
}

// --- TSimpleExtraComponentsList ----------------------------------------------

TSimpleExtraComponentsList::TSimpleExtraComponentsList(const TSimpleExtraComponentsList& other)
    : TLista()
{
    // The base starts empty, so Assign's Clear has nothing to free, and the copy ends up holding
    // its own new copy of each component.
    Assign(other);
}

TSimpleExtraComponentsList& TSimpleExtraComponentsList::operator=(const TSimpleExtraComponentsList& other)
{
    // Self-assignment is caught inside Assign; without that check, Clear would delete the very
    // components about to be copied.
    Assign(other);
    return *this;
}

TSimpleExtraComponentsList::~TSimpleExtraComponentsList()
{
    // The list owns its components, so destruction deletes each one through Clear.
    Clear();
}

simple_extra_component* TSimpleExtraComponentsList::GetAt(int32_t index) const
{
    // An unchecked cast: every entry's data must be a simple_extra_component.
    return static_cast<simple_extra_component*>(TLista::GetAt(index));
}

simple_extra_component* TSimpleExtraComponentsList::NodeData(const TListaNode* node)
{
    return static_cast<simple_extra_component*>(TLista::NodeData(node));
}

void TSimpleExtraComponentsList::Append(simple_extra_component* component)
{
    TLista::Append(component);
}

void TSimpleExtraComponentsList::DeleteAt(int32_t index)
{
    // An index outside 0..count-1 is ignored rather than reported; for example, DeleteAt(count)
    // does nothing.
    if (index < 0 || index >= count) return;
    // The component is deleted before its node is removed, while the index still finds it.
    delete GetAt(index);
    TLista::DeleteAt(index);
}

void TSimpleExtraComponentsList::Clear()
{
    // Each data pointer is set to null after its delete, so no node points at freed memory while
    // TLista::Clear removes the nodes.
    for (TListaNode* p = head; p; p = p->next) {
        delete NodeData(p);
        p->data = nullptr;
    }
    TLista::Clear();
}

void TSimpleExtraComponentsList::Assign(const TSimpleExtraComponentsList& other)
{
    if (this == &other) return;
    Clear();
    // Nodes with null data are skipped, so the copy can have fewer entries than the source.
    for (const TListaNode* p = other.head; p; p = p->next)
        if (const simple_extra_component* c = NodeData(p)) Append(new simple_extra_component(*c));
}

void TSimpleExtraComponentsList::WriteXml(pugi::xml_node element) const
{
    for (const TListaNode* p = head; p; p = p->next)
        if (const simple_extra_component* c = NodeData(p))
            c->write_xml(xmlcodec::addElement(element, "component"));
}

void TSimpleExtraComponentsList::ReadXml(pugi::xml_node element)
{
    // Clearing first makes a read replace the list; an element with no component children leaves
    // it empty.
    Clear();
    for (pugi::xml_node c = element.child("component"); c; c = c.next_sibling("component")) {
        auto* component = new simple_extra_component;
        component->read_xml(c);
        Append(component);
    }
}

void ClearExtraComponentsList(TSimpleExtraComponentsList* list)
{
    // A null list is ignored. The head node is removed on each pass, after its component is
    // deleted, until no node is left; the list object itself is not deleted.
    if (!list) return;
    while (list->head) {
        delete TSimpleExtraComponentsList::NodeData(list->head);
        list->head->data = nullptr;
        list->RemoveNode(list->head);
    }
}

// --- extra_component -----------------------------------------------------------

void extra_component::write_xml(pugi::xml_node element) const
{
    xmlcodec::writeString(element, "name", name);
    xmlcodec::writeString(element, "unit", unit);
    xmlcodec::writeDouble(element, "price", price);
    xmlcodec::writeDouble(element, "quantity", quantity);
    xmlcodec::writeString(element, "label", label);
}

void extra_component::read_xml(pugi::xml_node element)
{
    xmlcodec::readCellText(element, "name", name);
    xmlcodec::readCellText(element, "unit", unit);
    // A missing price or quantity reads as 0, unlike a demand component, whose missing quantity
    // reads as 1.
    price = xmlcodec::readDouble(element, "price", 0.0);
    quantity = xmlcodec::readDouble(element, "quantity", 0.0);
    xmlcodec::readCellText(element, "label", label);
}

// --- TExtraComponentsList --------------------------------------------------------

TExtraComponentsList::TExtraComponentsList(const TExtraComponentsList& other) : TLista()
{
    Assign(other);
}

TExtraComponentsList& TExtraComponentsList::operator=(const TExtraComponentsList& other)
{
    Assign(other);
    return *this;
}

TExtraComponentsList::~TExtraComponentsList()
{
    Clear();
}

extra_component* TExtraComponentsList::GetAt(int32_t index) const
{
    return static_cast<extra_component*>(TLista::GetAt(index));
}

extra_component* TExtraComponentsList::NodeData(const TListaNode* node)
{
    return static_cast<extra_component*>(TLista::NodeData(node));
}

void TExtraComponentsList::Append(extra_component* component)
{
    TLista::Append(component);
}

void TExtraComponentsList::DeleteAt(int32_t index)
{
    if (index < 0 || index >= count) return;
    delete GetAt(index);
    TLista::DeleteAt(index);
}

void TExtraComponentsList::Clear()
{
    // As in the simple list, each component is deleted and its pointer set to null before the base
    // removes the nodes.
    for (TListaNode* p = head; p; p = p->next) {
        delete NodeData(p);
        p->data = nullptr;
    }
    TLista::Clear();
}

void TExtraComponentsList::Assign(const TExtraComponentsList& other)
{
    if (this == &other) return;
    Clear();
    // Nodes with null data are skipped here too, so a copy may be shorter than its source.
    for (const TListaNode* p = other.head; p; p = p->next)
        if (const extra_component* c = NodeData(p)) Append(new extra_component(*c));
}

void TExtraComponentsList::WriteXml(pugi::xml_node element) const
{
    for (const TListaNode* p = head; p; p = p->next)
        if (const extra_component* c = NodeData(p))
            c->write_xml(xmlcodec::addElement(element, "extra_component"));
}

void TExtraComponentsList::ReadXml(pugi::xml_node element)
{
    // Clears first, so reading replaces the catalog's components rather than adding to them.
    Clear();
    for (pugi::xml_node c = element.child("extra_component"); c;
         c = c.next_sibling("extra_component")) {
        auto* component = new extra_component;
        component->read_xml(c);
        Append(component);
    }
}

// --- extra_components_array ---------------------------------------------------

extra_components_array::extra_components_array(const extra_components_array& other)
{
    // The record block helpers receive m_block, items and count together, and every change to the
    // array goes through them.
    recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
}

extra_components_array& extra_components_array::operator=(const extra_components_array& other)
{
    if (this != &other) recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
    return *this;
}

void extra_components_array::clear()
{
    recordblock::clear(m_block, items, count);
}

void extra_components_array::resize(int32_t n)
{
    recordblock::allocate(m_block, items, count, n, n);
}

void extra_components_array::write_xml(pugi::xml_node element) const
{
    const int32_t n = recordblock::used(m_block, count);
    for (int32_t i = 0; i < n; ++i)
        items[i].write_xml(xmlcodec::addElement(element, "extra_component"));
}

void extra_components_array::read_xml(pugi::xml_node element)
{
    // Two passes: the first counts the elements so resize can size the block once. The second
    // fills the slots in order, and i < n keeps the writes inside the block.
    int32_t n = 0;
    for (pugi::xml_node c = element.child("extra_component"); c; c = c.next_sibling("extra_component"))
        ++n;
    resize(n);
    int32_t i = 0;
    for (pugi::xml_node c = element.child("extra_component"); c && i < n;
         c = c.next_sibling("extra_component"))
        items[i++].read_xml(c);
}
