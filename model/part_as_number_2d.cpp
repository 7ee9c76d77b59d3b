/*
 * Compares, classifies and serializes one demand row, and folds equal rows of a demand array
 * together. Equality ignores quantity, kind and source row, which is what lets merge_identical
 * combine rows that differ only in count. The kind tests defer to recordrows helpers. The XML
 * methods hand the edge band and grinding to their own records' write_xml and read_xml.
 */
#include "model/part_as_number_2d.h"

#include "model/record_block.h"
#include "model/xml_codec.h"

#include <cmath>

// --- part_as_number_2d ------------------------------------------------------

bool part_as_number_2d::operator==(const part_as_number_2d& other) const
{
    // Angles are plain doubles compared with a tolerance of 1e-6: 90.0 and 90.0000005 count as
    // equal. The sizes use fractional_double's own ==.
    return length == other.length && width == other.width && grain == other.grain &&
           allow_rotation == other.allow_rotation && useit == other.useit &&
           material.equals(other.material) && label.equals(other.label) &&
           customer.equals(other.customer) && edge_band == other.edge_band &&
           grinding == other.grinding && std::fabs(a1 - other.a1) <= 1e-6 &&
           std::fabs(a2 - other.a2) <= 1e-6;
}

bool part_as_number_2d::is_rectangular() const
{
    return recordrows::isRectangular(kind, length, width);
}

bool part_as_number_2d::is_linear() const
{
    return recordrows::isLinear(kind, length, width);
}

void part_as_number_2d::write_xml(pugi::xml_node row) const
{
    xmlcodec::writeFraction(row, "length", length);
    xmlcodec::writeFraction(row, "width", width);
    xmlcodec::writeInt(row, "quantity", quantity);
    xmlcodec::writeByte(row, "grain", grain);
    xmlcodec::writeByte(row, "allow_rotation", allow_rotation);
    xmlcodec::writeString(row, "label", label);
    xmlcodec::writeString(row, "material", material);
    xmlcodec::writeString(row, "customer", customer);
    edge_band.write_xml(xmlcodec::addElement(row, "edge_band"));
    grinding.write_xml(xmlcodec::addElement(row, "grinding"));
    xmlcodec::writeFlag(row, "useit", useit);
}

void part_as_number_2d::read_xml(pugi::xml_node row)
{
    // readSizes takes both the current length/width children and the older height/width layout, so
    // the sizes are not read by name here.
    recordrows::readSizes(row, length, width);
    quantity = xmlcodec::readInt(row, "quantity", 1);
    // A missing child gives 255 (not set), the same as a new record, rather than 0 (no grain).
    grain = xmlcodec::readByte(row, "grain", 255);
    allow_rotation = xmlcodec::readByte(row, "allow_rotation", 255);
    xmlcodec::readCellText(row, "label", label);
    xmlcodec::readCellText(row, "material", material);
    xmlcodec::readCellText(row, "customer", customer);
    // Without the child, the edge band keeps what it held before, so a reused record keeps its old
    // bands.
    if (pugi::xml_node e = row.child("edge_band")) edge_band.read_xml(e);
    if (pugi::xml_node g = row.child("grinding")) grinding.read_xml(g);
    useit = xmlcodec::readFlag(row, "useit", 1);
}

// --- parts_array_2d ---------------------------------------------------------

void parts_array_2d::merge_identical()
{
    int32_t n = recordblock::used(m_block, count);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = i + 1; j < n;) {
            if (items[j] == items[i]) {
                items[i].quantity = recordblock::addQuantity(items[i].quantity, items[j].quantity);
                // Shifting the tail down keeps the survivors in order. j is not advanced, so the
                // row moved into slot j is compared next. Example: with rows A, B, A', A'', where
                // A' and A'' equal A, i=0 folds A' and then A'' into A, leaving A, B and n=2.
                for (int32_t k = j; k + 1 < n; ++k) items[k] = items[k + 1];
                --n;
            } else {
                ++j;
            }
        }
    }
    // The slots from n up to the old count still hold copies of shifted rows; count marks them as
    // out of use.
    count = n;
}
