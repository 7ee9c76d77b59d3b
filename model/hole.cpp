/*
 * Compares holes by their four edges and stores a sheet's defects as a "defects" element of
 * "defect" children, each with four sizes. Nothing is written for a null or empty list. Reading
 * stops at kMaxDefectsPerSheet defects, and a missing edge reads as 0.
 */
#include "model/hole.h"

#include "model/xml_codec.h"

bool hole::operator==(const hole& other) const
{
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}

void WriteDefectsXml(pugi::xml_node record, const hole* defects, int32_t count)
{
    if (!defects || count <= 0) return;
    pugi::xml_node list = xmlcodec::addElement(record, "defects");
    for (int32_t i = 0; i < count; ++i) {
        pugi::xml_node d = xmlcodec::addElement(list, "defect");
        xmlcodec::writeFraction(d, "left", defects[i].left);
        xmlcodec::writeFraction(d, "top", defects[i].top);
        xmlcodec::writeFraction(d, "right", defects[i].right);
        xmlcodec::writeFraction(d, "bottom", defects[i].bottom);
    }
}

std::vector<hole> ReadDefectsXml(pugi::xml_node record)
{
    std::vector<hole> out;
    // Defects past kMaxDefectsPerSheet are not read.
    for (pugi::xml_node d = record.child("defects").child("defect"); d && out.size() < size_t(kMaxDefectsPerSheet);
         d = d.next_sibling("defect")) {
        hole h;
        h.left = xmlcodec::readFraction(d, "left", 0);
        h.top = xmlcodec::readFraction(d, "top", 0);
        h.right = xmlcodec::readFraction(d, "right", 0);
        h.bottom = xmlcodec::readFraction(d, "bottom", 0);
        out.push_back(h);
    }
    return out;
}
