/*
 * Gives a product value semantics over its heap-owned component list, and serializes products and
 * the catalog array. Copy construction reuses assignment, which clears or creates this product's
 * list and then copies the source's, so each copy owns a separate list. The array keeps its
 * products in a private vector block, with items and count set through the recordblock helpers.
 * Reading counts the product children first and then fills that many fresh products.
 */
#include "model/products.h"

#include "model/record_block.h"
#include "model/xml_codec.h"

// --- product -------------------------------------------------------------------

product::product(const product& other)
{
    *this = other;
}

product& product::operator=(const product& other)
{
    // The early return matters: on self-assignment, clearing our list before Assign would also
    // empty the source.
    if (this == &other) return *this;
    name = other.name;
    label = other.label;
    if (extra_components)
        extra_components->Clear();
    else
        extra_components = new TSimpleExtraComponentsList;
    if (other.extra_components) extra_components->Assign(*other.extra_components);
    parts = other.parts;
    return *this;
}

product::~product()
{
    // clear() empties the list before delete frees it. A product that never got a list holds
    // nullptr, and delete of nullptr does nothing.
    clear();
    delete extra_components;
}

void product::clear()
{
    parts.clear();
    if (extra_components) extra_components->Clear();
}

void product::write_xml(pugi::xml_node element) const
{
    xmlcodec::writeString(element, "name", name);
    xmlcodec::writeString(element, "label", label);
    if (parts.count > 0) parts.write_xml(xmlcodec::addElement(element, "parts"));
    if (extra_components) {
        pugi::xml_node list = xmlcodec::addElement(element, "extra_components");
        // A node whose data comes back null is skipped and writes no row.
        for (const TListaNode* p = extra_components->head; p; p = p->next)
            if (const simple_extra_component* c = TSimpleExtraComponentsList::NodeData(p))
                c->write_xml(xmlcodec::addElement(list, "row"));
    }
}

void product::read_xml(pugi::xml_node element)
{
    xmlcodec::readCellText(element, "name", name);
    xmlcodec::readCellText(element, "label", label);
    if (pugi::xml_node rows = element.child("parts"))
        parts.read_xml(rows);
    else
        parts.clear();
    // Any earlier list is dropped before reading, so after read_xml a list exists only if the
    // element holds "extra_components".
    delete extra_components;
    extra_components = nullptr;
    if (pugi::xml_node list = element.child("extra_components")) {
        extra_components = new TSimpleExtraComponentsList;
        for (pugi::xml_node r = list.child("row"); r; r = r.next_sibling("row")) {
            // Each row becomes a new heap component appended to the list, in document order.
            auto* component = new simple_extra_component;
            component->read_xml(r);
            extra_components->Append(component);
        }
    }
}

// --- products_array ------------------------------------------------------------

products_array::products_array(const products_array& other)
{
    recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
}

products_array& products_array::operator=(const products_array& other)
{
    if (this != &other) recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
    return *this;
}

void products_array::clear()
{
    recordblock::clear(m_block, items, count);
}

void products_array::resize(int32_t n)
{
    recordblock::allocate(m_block, items, count, n, n);
}

void products_array::write_xml(pugi::xml_node element) const
{
    const int32_t n = recordblock::used(m_block, count);
    for (int32_t i = 0; i < n; ++i) items[i].write_xml(xmlcodec::addElement(element, "product"));
}

void products_array::read_xml(pugi::xml_node element)
{
    int32_t n = 0;
    // Counting first lets resize set up the block once. For three product children, resize(3)
    // gives three empty products, and the loop below fills items[0] to items[2].
    for (pugi::xml_node p = element.child("product"); p; p = p.next_sibling("product")) ++n;
    resize(n);
    int32_t i = 0;
    // The i < n test keeps the fill within the products that resize made.
    for (pugi::xml_node p = element.child("product"); p && i < n; p = p.next_sibling("product"))
        items[i++].read_xml(p);
}
