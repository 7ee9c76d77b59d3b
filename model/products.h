#pragma once
// Simple products: a named set of demand pieces and extra components, such
// as a cabinet, put into the demand in one step.
//
// XML: each product is a "product" element with the children "name",
// "label", "parts" (one demand "row" per piece, written only when the
// product has pieces) and "extra_components" (one "row" per component,
// written whenever the product has a list, empty or not).
//
// A product owns its list of components; copies are deep, and a copied or
// assigned product always has a list (empty when the source had none).

#include "model/extra_components.h"
#include "model/my_w_string.h"
#include "model/part_as_number_2d.h"

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

class product {
public:
    my_w_string name;
    my_w_string label;
    parts_array_2d parts;
    // Absent until a copy or a read creates it.
    TSimpleExtraComponentsList* extra_components = nullptr;

    product() = default;
    product(const product& other);
    product& operator=(const product& other);
    ~product();

    // No pieces and no components; the list itself stays.
    void clear();

    void write_xml(pugi::xml_node element) const;
    // The product becomes what the element holds: a missing "parts" gives
    // no pieces, a missing "extra_components" no list. Missing "name" and
    // "label" keep the texts.
    void read_xml(pugi::xml_node element);
};

// The products of the catalog: `items[0 .. count)`.
class products_array {
public:
    product* items = nullptr;
    int32_t count = 0;

    products_array() = default;
    products_array(const products_array& other);
    products_array& operator=(const products_array& other);
    ~products_array() = default;

    void clear();
    // `n` empty products in use.
    void resize(int32_t n);

    // One "product" child per product.
    void write_xml(pugi::xml_node element) const;
    // Replaces the products by the "product" children.
    void read_xml(pugi::xml_node element);

private:
    std::vector<product> m_block;
};
