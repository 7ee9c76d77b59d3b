#pragma once
// Extra components: items such as hinges, screws or handles that go with the
// pieces of a demand or of a product, and the library of them with the
// quantity on hand.
//
// - `simple_extra_component`: a component as a demand or a product needs it
//   (a name from the library and a quantity). XML: "component" in the
//   demand's list, "row" in a product; children "name", "quantity".
// - `extra_component`: an entry of the library. XML: "extra_component" with
//   the children "name", "unit", "price", "quantity", "label".
//
// The two lists own their components: clearing, deleting and destroying
// free them, and copies are deep. A node of a list may hold no component
// (null); walkers skip such nodes.

#include "model/lista.h"
#include "model/my_w_string.h"

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

class simple_extra_component {
public:
    my_w_string name;
    double quantity = 0.0;

    simple_extra_component() = default;
    simple_extra_component(const simple_extra_component& other) = default;
    simple_extra_component& operator=(const simple_extra_component& other) = default;
    ~simple_extra_component() = default;

    void write_xml(pugi::xml_node element) const;
    // A missing "name" keeps the name; a missing "quantity" means one piece.
    void read_xml(pugi::xml_node element);
};

class TSimpleExtraComponentsList : public TLista {
public:
    TSimpleExtraComponentsList() = default;
    TSimpleExtraComponentsList(const TSimpleExtraComponentsList& other);
    TSimpleExtraComponentsList& operator=(const TSimpleExtraComponentsList& other);
    ~TSimpleExtraComponentsList() override;

    simple_extra_component* GetAt(int32_t index) const;
    static simple_extra_component* NodeData(const TListaNode* node);
    // The list takes ownership.
    void Append(simple_extra_component* component);
    // Frees the component at that index; an index outside the list does
    // nothing.
    void DeleteAt(int32_t index);
    void Clear();
    // A deep copy of the other list, in order.
    void Assign(const TSimpleExtraComponentsList& other);

    // One "component" child per component (the demand's list).
    void WriteXml(pugi::xml_node element) const;
    // Replaces the content by the "component" children, in document order.
    void ReadXml(pugi::xml_node element);
};

// Empties the list by taking off and freeing its first component until none
// is left; null does nothing.
void ClearExtraComponentsList(TSimpleExtraComponentsList* list);

class extra_component {
public:
    my_w_string name;
    my_w_string unit;
    double price = 0.0;    // of one unit
    double quantity = 0.0; // on hand
    my_w_string label;

    extra_component() = default;
    extra_component(const extra_component& other) = default;
    extra_component& operator=(const extra_component& other) = default;
    ~extra_component() = default;

    void write_xml(pugi::xml_node element) const;
    // Missing texts stay as they were; a missing price or quantity is 0.
    void read_xml(pugi::xml_node element);
};

class TExtraComponentsList : public TLista {
public:
    TExtraComponentsList() = default;
    TExtraComponentsList(const TExtraComponentsList& other);
    TExtraComponentsList& operator=(const TExtraComponentsList& other);
    ~TExtraComponentsList() override;

    extra_component* GetAt(int32_t index) const;
    static extra_component* NodeData(const TListaNode* node);
    // The list takes ownership.
    void Append(extra_component* component);
    // Frees the component at that index; an index outside the list does
    // nothing.
    void DeleteAt(int32_t index);
    void Clear();
    // A deep copy of the other list, in order.
    void Assign(const TExtraComponentsList& other);

    // One "extra_component" child per component, in list order.
    void WriteXml(pugi::xml_node element) const;
    // Replaces the content by the "extra_component" children, in document
    // order.
    void ReadXml(pugi::xml_node element);
};

// The library as one block of records: `items[0 .. count)`.
class extra_components_array {
public:
    extra_component* items = nullptr;
    int32_t count = 0;

    extra_components_array() = default;
    extra_components_array(const extra_components_array& other);
    extra_components_array& operator=(const extra_components_array& other);
    ~extra_components_array() = default;

    void clear();
    // `n` default records in use.
    void resize(int32_t n);

    // One "extra_component" child per record.
    void write_xml(pugi::xml_node element) const;
    // Replaces the records by the "extra_component" children.
    void read_xml(pugi::xml_node element);

private:
    std::vector<extra_component> m_block;
};
