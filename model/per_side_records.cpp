/*
 * Implements the four-side records: comparison, quarter turns and XML for trims, grinding and edge
 * bands. Two local templates move the four values of a side set around the rectangle. The rotate
 * methods of grinding and cant apply these templates to the thicknesses and, for cant, to the
 * names in the same step. Two further local helpers write and read the four thickness children
 * that all three records share. rotate followed by rotate_back with the same nonzero turn brings
 * the values back to where they started.
 */
#include "model/per_side_records.h"

#include "model/xml_codec.h"

#include <utility>

namespace {

// One step of a turn: top takes right, left takes top, bottom takes left,
// right takes bottom.
template <typename T>
void turnForward(T& top, T& left, T& bottom, T& right)
{
    // Saving right first lets four moves complete the cycle with one temporary; the order of the
    // assignments makes each side take its neighbour's old value. Example: top=1, left=2,
    // bottom=3, right=4 becomes top=4, left=1, bottom=2, right=3.
    T saved = std::move(right);
    right = std::move(bottom);
    bottom = std::move(left);
    left = std::move(top);
    top = std::move(saved);
}

// The inverse step: top takes left, left takes bottom, bottom takes right,
// right takes top.
template <typename T>
void turnBack(T& top, T& left, T& bottom, T& right)
{
    // Undoes one forward step: top=4, left=1, bottom=2, right=3 returns to top=1, left=2,
    // bottom=3, right=4.
    T saved = std::move(top);
    top = std::move(left);
    left = std::move(bottom);
    bottom = std::move(right);
    right = std::move(saved);
}

void writeThicknesses(pugi::xml_node e, const fractional_double& top, const fractional_double& left,
                      const fractional_double& bottom, const fractional_double& right)
{
    // Trim, grinding and cant all write their thicknesses through this helper, so all three use
    // the same four child names.
    xmlcodec::writeFraction(e, "top_thick", top);
    xmlcodec::writeFraction(e, "left_thick", left);
    xmlcodec::writeFraction(e, "bottom_thick", bottom);
    xmlcodec::writeFraction(e, "right_thick", right);
}

void readThicknesses(pugi::xml_node e, fractional_double& top, fractional_double& left,
                     fractional_double& bottom, fractional_double& right)
{
    // Each side is set even when its child is missing, so a partial element leaves no side at its
    // old thickness.
    top = xmlcodec::readFraction(e, "top_thick", 0);
    left = xmlcodec::readFraction(e, "left_thick", 0);
    bottom = xmlcodec::readFraction(e, "bottom_thick", 0);
    right = xmlcodec::readFraction(e, "right_thick", 0);
}

} // namespace

// --- trim_as_number_2d ------------------------------------------------------

bool trim_as_number_2d::operator==(const trim_as_number_2d& other) const
{
    return top_thick == other.top_thick && left_thick == other.left_thick &&
           bottom_thick == other.bottom_thick && right_thick == other.right_thick;
}

void trim_as_number_2d::set_all(const fractional_double& thick)
{
    top_thick = thick;
    left_thick = thick;
    bottom_thick = thick;
    right_thick = thick;
}

void trim_as_number_2d::write_xml(pugi::xml_node element) const
{
    writeThicknesses(element, top_thick, left_thick, bottom_thick, right_thick);
}

void trim_as_number_2d::read_xml(pugi::xml_node element)
{
    readThicknesses(element, top_thick, left_thick, bottom_thick, right_thick);
}

// --- grinding_as_number_2d --------------------------------------------------

bool grinding_as_number_2d::operator==(const grinding_as_number_2d& other) const
{
    return top_thick == other.top_thick && left_thick == other.left_thick &&
           bottom_thick == other.bottom_thick && right_thick == other.right_thick;
}

void grinding_as_number_2d::rotate(uint8_t turn)
{
    // Any nonzero turn does exactly one step and is stored in rotated as given, so 2 is stored as
    // 2, not 1.
    if (turn) turnForward(top_thick, left_thick, bottom_thick, right_thick);
    rotated = turn;
}

void grinding_as_number_2d::rotate_back(uint8_t turn)
{
    if (turn) turnBack(top_thick, left_thick, bottom_thick, right_thick);
    rotated = turn;
}

void grinding_as_number_2d::write_xml(pugi::xml_node element) const
{
    writeThicknesses(element, top_thick, left_thick, bottom_thick, right_thick);
}

void grinding_as_number_2d::read_xml(pugi::xml_node element)
{
    readThicknesses(element, top_thick, left_thick, bottom_thick, right_thick);
}

// --- cant -------------------------------------------------------------------

cant::cant(const my_w_string& top, const my_w_string& left, const my_w_string& bottom,
           const my_w_string& right)
    : top_name(top), left_name(left), bottom_name(bottom), right_name(right)
{
}

cant::cant(const cant& source, uint8_t turn) : cant(source)
{
    // The delegated copy runs first and copies the source's flag; rotate then overwrites rotated
    // with turn.
    rotate(turn);
}

bool cant::operator==(const cant& other) const
{
    return top_name.equals(other.top_name) && left_name.equals(other.left_name) &&
           bottom_name.equals(other.bottom_name) && right_name.equals(other.right_name);
}

void cant::rotate(uint8_t turn)
{
    if (turn) {
        // Names and thicknesses turn in the same step, so each band's name stays on the side that
        // holds its thickness.
        turnForward(top_name, left_name, bottom_name, right_name);
        turnForward(top_thick, left_thick, bottom_thick, right_thick);
    }
    rotated = turn;
}

void cant::rotate_back(uint8_t turn)
{
    if (turn) {
        turnBack(top_name, left_name, bottom_name, right_name);
        turnBack(top_thick, left_thick, bottom_thick, right_thick);
    }
    rotated = turn;
}

void cant::write_xml(pugi::xml_node element) const
{
    // Each side's name is followed by its thickness. Since read_xml looks children up by name,
    // this order does not bind the reader.
    xmlcodec::writeString(element, "top_name", top_name);
    xmlcodec::writeFraction(element, "top_thick", top_thick);
    xmlcodec::writeString(element, "left_name", left_name);
    xmlcodec::writeFraction(element, "left_thick", left_thick);
    xmlcodec::writeString(element, "bottom_name", bottom_name);
    xmlcodec::writeFraction(element, "bottom_thick", bottom_thick);
    xmlcodec::writeString(element, "right_name", right_name);
    xmlcodec::writeFraction(element, "right_thick", right_thick);
}

void cant::read_xml(pugi::xml_node element)
{
    xmlcodec::readCellText(element, "top_name", top_name);
    xmlcodec::readCellText(element, "left_name", left_name);
    xmlcodec::readCellText(element, "bottom_name", bottom_name);
    xmlcodec::readCellText(element, "right_name", right_name);
    // Thicknesses go through the shared helper, so a cant element reads the same four thickness
    // children as a grinding or trim element.
    readThicknesses(element, top_thick, left_thick, bottom_thick, right_thick);
}
