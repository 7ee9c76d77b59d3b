/*
 * Serializes the material and edge-band catalogs to XML and keeps each catalog's records in a
 * vector block that the public items pointer exposes. The shared helpers read a block from the
 * children of one name, write the used records, and append a copy. The recordblock functions
 * handle block, items and count together, so changes to a catalog here go through them or through
 * these helpers. Edge bands also answer name lookups, without regard to case, for colours and for
 * the thicknesses of a piece's cant.
 */
#include "model/materials_edgebands.h"

#include "model/record_block.h"
#include "model/xml_codec.h"

namespace {

// Replaces a block by one record per child of that name, read in document
// order.
template <typename T>
void readBlock(pugi::xml_node element, const char* childName, std::vector<T>& block, T*& items,
               int32_t& count)
{
    // Children are counted first so the block is allocated once at its final size; the second pass
    // reads each record from its own child, the i < n guard keeping writes inside it.
    int32_t n = 0;
    for (pugi::xml_node c = element.child(childName); c; c = c.next_sibling(childName)) ++n;
    recordblock::allocate(block, items, count, n, n);
    int32_t i = 0;
    for (pugi::xml_node c = element.child(childName); c && i < n; c = c.next_sibling(childName))
        items[i++].read_xml(c);
}

template <typename T>
void writeBlock(pugi::xml_node element, const char* childName, const std::vector<T>& block,
                int32_t count)
{
    // Only as many records as recordblock::used reports are written, one child each, in index
    // order.
    const int32_t n = recordblock::used(block, count);
    for (int32_t i = 0; i < n; ++i) block[static_cast<size_t>(i)].write_xml(xmlcodec::addElement(element, childName));
}

template <typename T>
void addCopy(std::vector<T>& block, T*& items, int32_t& count, const T& record)
{
    T copy = record; // the record may live in the block that is about to move
    // Cutting the vector to the used count puts the new record directly after the last used one;
    // sync is called with items afterwards because push_back may move the vector's storage.
    block.resize(static_cast<size_t>(recordblock::used(block, count)));
    block.push_back(std::move(copy));
    recordblock::sync(block, items);
    count = static_cast<int32_t>(block.size());
}

} // namespace

// --- material_as_number_2d ------------------------------------------------------

void material_as_number_2d::write_xml(pugi::xml_node element) const
{
    xmlcodec::writeString(element, "name", name);
    xmlcodec::writeString(element, "filename", filename);
    xmlcodec::writeInt(element, "color", color);
}

void material_as_number_2d::read_xml(pugi::xml_node element)
{
    xmlcodec::readCellText(element, "name", name);
    xmlcodec::readString(element, "filename", filename);
    color = xmlcodec::readInt(element, "color", 0);
}

// --- edgeband_as_number ---------------------------------------------------------

void edgeband_as_number::write_xml(pugi::xml_node element) const
{
    xmlcodec::writeString(element, "name", name);
    xmlcodec::writeString(element, "filename", filename);
    xmlcodec::writeInt(element, "color", color);
    xmlcodec::writeFraction(element, "thickness", thickness);
    xmlcodec::writeDouble(element, "price", price);
}

void edgeband_as_number::read_xml(pugi::xml_node element)
{
    xmlcodec::readCellText(element, "name", name);
    xmlcodec::readString(element, "filename", filename);
    color = xmlcodec::readInt(element, "color", 0);
    thickness = xmlcodec::readFraction(element, "thickness", 0);
    price = xmlcodec::readDouble(element, "price", 0.0);
}

// --- materials_array_2d ---------------------------------------------------------

materials_array_2d::materials_array_2d(const materials_array_2d& other)
{
    // Copies go through recordblock::copyFrom, the same routine assignment uses, so a copied and
    // an assigned catalog are built alike.
    recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
}

materials_array_2d& materials_array_2d::operator=(const materials_array_2d& other)
{
    if (this != &other) recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
    return *this;
}

void materials_array_2d::clear()
{
    recordblock::clear(m_block, items, count);
}

void materials_array_2d::add(const material_as_number_2d& material)
{
    addCopy(m_block, items, count, material);
}

void materials_array_2d::write_xml(pugi::xml_node element) const
{
    writeBlock(element, "material", m_block, count);
}

void materials_array_2d::read_xml(pugi::xml_node element)
{
    readBlock(element, "material", m_block, items, count);
}

// --- edgebands_array -------------------------------------------------------------

edgebands_array::edgebands_array(const edgebands_array& other)
{
    recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
}

edgebands_array& edgebands_array::operator=(const edgebands_array& other)
{
    if (this != &other) recordblock::copyFrom(m_block, items, count, other.m_block, other.count);
    return *this;
}

void edgebands_array::clear()
{
    recordblock::clear(m_block, items, count);
}

void edgebands_array::add(const edgeband_as_number& band)
{
    addCopy(m_block, items, count, band);
}

const edgeband_as_number* edgebands_array::find(const my_w_string& name) const
{
    // Linear search returning the first match, so with duplicate names the earlier band wins in
    // find_color and resolve_thicknesses.
    const int32_t n = recordblock::used(m_block, count);
    for (int32_t i = 0; i < n; ++i)
        if (items[i].name.equals(name)) return &items[i];
    return nullptr;
}

int32_t edgebands_array::find_color(const my_w_string& name) const
{
    const edgeband_as_number* band = find(name);
    if (!band || !band->filename.empty()) return 255;
    return band->color;
}

void edgebands_array::resolve_thicknesses(cant& band) const
{
    const auto thicknessOf = [this](const my_w_string& name) {
        // An empty name gives 0 without searching, so a side without a band never matches a
        // catalog entry that happens to be unnamed.
        if (name.empty()) return fractional_double();
        const edgeband_as_number* found = find(name);
        return found ? found->thickness : fractional_double();
    };
    band.top_thick = thicknessOf(band.top_name);
    band.left_thick = thicknessOf(band.left_name);
    band.bottom_thick = thicknessOf(band.bottom_name);
    band.right_thick = thicknessOf(band.right_name);
}

void edgebands_array::write_xml(pugi::xml_node element) const
{
    writeBlock(element, "edge_band", m_block, count);
}

void edgebands_array::read_xml(pugi::xml_node element)
{
    readBlock(element, "edge_band", m_block, items, count);
}
