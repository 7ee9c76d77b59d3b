/*
 * Moves a placed piece's data to and from its demand row, and writes and reads pieces, wastes and
 * cuts as XML. ToPart rebuilds a demand row from a piece, undoing the quarter turn and optionally
 * adjusting sizes for bands and grinding. TakeRowData copies a row's labels and side records onto
 * a piece. Each writer adds one child per field through xmlcodec. The matching reader looks those
 * names up and falls back to the default given in each call.
 */
#include "model/sheet_plan_items.h"

#include "model/xml_codec.h"

// --- TFractionalPiece2D -----------------------------------------------------

void TFractionalPiece2D::TakeRowData(const part_as_number_2d& row)
{
    // The side records are copied as the row has them; the piece's rotated flag is not consulted
    // here.
    label = row.label;
    customer = row.customer;
    allow_rotation = row.allow_rotation;
    grain = row.grain;
    edge_band = row.edge_band;
    grinding = row.grinding;
}

void TFractionalPiece2D::ToPart(part_as_number_2d& part, bool addBands, bool removeGrinding) const
{
    // Start from a fresh row so nothing of a record the caller reuses leaks
    // into the statistics' merging of equal rows; only the material is the
    // caller's.
    my_w_string material = part.material;
    part = part_as_number_2d();
    part.material = material;

    part.kind = 2;
    // Example: a piece laid 600 long and 400 wide but turned gives a row 400 long and 600 wide.
    if (rotated) {
        part.length = width;
        part.width = length;
    } else {
        part.length = length;
        part.width = width;
    }
    part.quantity = 1;
    part.grain = grain;
    part.allow_rotation = allow_rotation;
    part.label = label;
    part.customer = customer;
    part.source_row = -1;
    part.useit = 1;
    part.a1 = 90.0;
    part.a2 = 90.0;

    part.edge_band = edge_band;
    part.grinding = grinding;
    if (rotated) {
        // The side records are turned back with the sizes, so each side matches the row's own
        // length and width.
        part.edge_band.rotate_back(1);
        part.grinding.rotate_back(1);
    }

    // Bands are added after the turning back, so left and right bands lengthen the row: 400 long
    // with bands of 2 and 1 gives 403.
    if (addBands) {
        part.length = part.length + part.edge_band.left_thick + part.edge_band.right_thick;
        part.width = part.width + part.edge_band.top_thick + part.edge_band.bottom_thick;
    }
    // With both flags set, the bands are added first and the grinding is then taken off the
    // result.
    if (removeGrinding) {
        part.length = part.length - part.grinding.left_thick - part.grinding.right_thick;
        part.width = part.width - part.grinding.top_thick - part.grinding.bottom_thick;
    }
}

void TFractionalPiece2D::WriteXml(pugi::xml_node element) const
{
    // The child names here are the ones ReadXml looks up.
    xmlcodec::writeFraction(element, "length", length);
    xmlcodec::writeFraction(element, "width", width);
    xmlcodec::writeFraction(element, "top_x", top_x);
    xmlcodec::writeFraction(element, "top_y", top_y);
    xmlcodec::writeFraction(element, "bottom_x", bottom_x);
    xmlcodec::writeFraction(element, "bottom_y", bottom_y);
    xmlcodec::writeByte(element, "grain", grain);
    xmlcodec::writeByte(element, "allow_rotation", allow_rotation);
    xmlcodec::writeByte(element, "rotated", rotated);
    xmlcodec::writeByte(element, "manually_rotated", manually_rotated);
    xmlcodec::writeInt(element, "priority", priority);
    xmlcodec::writeString(element, "label", label);
    xmlcodec::writeString(element, "customer", customer);
    edge_band.write_xml(xmlcodec::addElement(element, "edge_band"));
    grinding.write_xml(xmlcodec::addElement(element, "grinding"));
}

void TFractionalPiece2D::ReadXml(pugi::xml_node element)
{
    // A missing size or corner reads as 0.
    length = xmlcodec::readFraction(element, "length", 0);
    width = xmlcodec::readFraction(element, "width", 0);
    top_x = xmlcodec::readFraction(element, "top_x", 0);
    top_y = xmlcodec::readFraction(element, "top_y", 0);
    bottom_x = xmlcodec::readFraction(element, "bottom_x", 0);
    bottom_y = xmlcodec::readFraction(element, "bottom_y", 0);
    grain = xmlcodec::readByte(element, "grain", 0);
    allow_rotation = xmlcodec::readByte(element, "allow_rotation", 255);
    rotated = xmlcodec::readByte(element, "rotated", 0);
    manually_rotated = xmlcodec::readByte(element, "manually_rotated", 0);
    priority = xmlcodec::readInt(element, "priority", 0);
    xmlcodec::readCellText(element, "label", label);
    xmlcodec::readCellText(element, "customer", customer);
    // The side records are reset first, so a missing child gives a fresh record and not what the
    // piece held before.
    edge_band = cant();
    if (pugi::xml_node e = element.child("edge_band")) edge_band.read_xml(e);
    grinding = grinding_as_number_2d();
    if (pugi::xml_node g = element.child("grinding")) grinding.read_xml(g);
    // These indexes are not written, so a piece read back has none.
    source_row = -1;
    array_index = -1;
}

// --- TFractionalWaste -------------------------------------------------------

void TFractionalWaste::WriteXml(pugi::xml_node element) const
{
    // The stored length and width are written beside the corners; reading takes them back as
    // stored and does not work them out from the corners.
    xmlcodec::writeFraction(element, "length", length);
    xmlcodec::writeFraction(element, "width", width);
    xmlcodec::writeFraction(element, "top_x", top_x);
    xmlcodec::writeFraction(element, "top_y", top_y);
    xmlcodec::writeFraction(element, "bottom_x", bottom_x);
    xmlcodec::writeFraction(element, "bottom_y", bottom_y);
    xmlcodec::writeString(element, "label", label);
}

void TFractionalWaste::ReadXml(pugi::xml_node element)
{
    length = xmlcodec::readFraction(element, "length", 0);
    width = xmlcodec::readFraction(element, "width", 0);
    top_x = xmlcodec::readFraction(element, "top_x", 0);
    top_y = xmlcodec::readFraction(element, "top_y", 0);
    bottom_x = xmlcodec::readFraction(element, "bottom_x", 0);
    bottom_y = xmlcodec::readFraction(element, "bottom_y", 0);
    xmlcodec::readCellText(element, "label", label);
}

// --- TFractionalCut ---------------------------------------------------------

void TFractionalCut::WriteXml(pugi::xml_node element) const
{
    // A cut is written by its two end points, thickness and level only.
    xmlcodec::writeFraction(element, "top_x", top_x);
    xmlcodec::writeFraction(element, "top_y", top_y);
    xmlcodec::writeFraction(element, "bottom_x", bottom_x);
    xmlcodec::writeFraction(element, "bottom_y", bottom_y);
    xmlcodec::writeFraction(element, "thickness", thickness);
    xmlcodec::writeInt(element, "level", level);
}

void TFractionalCut::ReadXml(pugi::xml_node element)
{
    top_x = xmlcodec::readFraction(element, "top_x", 0);
    top_y = xmlcodec::readFraction(element, "top_y", 0);
    bottom_x = xmlcodec::readFraction(element, "bottom_x", 0);
    bottom_y = xmlcodec::readFraction(element, "bottom_y", 0);
    thickness = xmlcodec::readFraction(element, "thickness", 0);
    level = xmlcodec::readInt(element, "level", 0);
}
