#pragma once
// The catalogs of materials (of sheets and bars) and of edge-band types.
//
// XML: a material is a "material" element with the children "name",
// "filename", "color"; an edge band an "edge_band" element with "name",
// "filename", "color", "thickness", "price". Missing names and file names
// keep what they held; missing numbers read 0.
//
// A material or band is drawn with its picture file when it has one, else
// with its colour (a colour value of the drawing library).

#include "model/fractional_double.h"
#include "model/my_w_string.h"
#include "model/per_side_records.h"

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

class material_as_number_2d {
public:
    my_w_string name;
    int32_t color = 0;
    my_w_string filename; // empty: draw the colour

    void write_xml(pugi::xml_node element) const;
    void read_xml(pugi::xml_node element);
};

class edgeband_as_number {
public:
    my_w_string name; // as a piece's `cant` names it
    fractional_double thickness;
    double price = 0.0;
    int32_t color = 0;
    my_w_string filename; // empty: draw the colour

    void write_xml(pugi::xml_node element) const;
    void read_xml(pugi::xml_node element);
};

// `items[0 .. count)`.
class materials_array_2d {
public:
    material_as_number_2d* items = nullptr;
    int32_t count = 0;

    materials_array_2d() = default;
    materials_array_2d(const materials_array_2d& other);
    materials_array_2d& operator=(const materials_array_2d& other);
    ~materials_array_2d() = default;

    void clear();
    // A copy of the material after the others.
    void add(const material_as_number_2d& material);

    // One "material" child per record.
    void write_xml(pugi::xml_node element) const;
    // Replaces the records by the "material" children.
    void read_xml(pugi::xml_node element);

private:
    std::vector<material_as_number_2d> m_block;
};

// `items[0 .. count)`.
class edgebands_array {
public:
    edgeband_as_number* items = nullptr;
    int32_t count = 0;

    edgebands_array() = default;
    edgebands_array(const edgebands_array& other);
    edgebands_array& operator=(const edgebands_array& other);
    ~edgebands_array() = default;

    void clear();
    // A copy of the band after the others.
    void add(const edgeband_as_number& band);

    // The colour of the first band of that name (without regard to case).
    // 255 when there is no such band or it is drawn with a picture, so 255
    // also stands for itself: callers draw it as that colour.
    int32_t find_color(const my_w_string& name) const;
    // The four thicknesses of the `cant` from the first band of each side's
    // name; 0 for a side without a name or with a name the catalog lacks.
    // Names and the `rotated` flag stay as they are.
    void resolve_thicknesses(cant& band) const;

    // One "edge_band" child per record.
    void write_xml(pugi::xml_node element) const;
    // Replaces the records by the "edge_band" children.
    void read_xml(pugi::xml_node element);

private:
    const edgeband_as_number* find(const my_w_string& name) const;

    std::vector<edgeband_as_number> m_block;
};
