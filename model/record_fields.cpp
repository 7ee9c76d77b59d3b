/*
 * Maps each demand, stock and component field to the one record member that holds it and to the
 * words of its title, and spells a title out in English. placeOf sets one pointer in a
 * FieldPlaceOf whose constness follows the record's, through one template per record type, so the
 * const and non-const overloads share a single switch. titleOf gives a word and an optional side,
 * and englishTitle joins them. Fields that no member holds get a place with every pointer null and
 * an empty title.
 */
#include "model/record_fields.h"

namespace {

template <typename Part>
auto demandPlace(Part& p, DemandField f)
{
    // Every pointer starts null and each case sets exactly one, so held() tells a held field from
    // the cases at the end. A const Part gives const pointers, so a const record yields a
    // ConstFieldPlace.
    FieldPlaceOf<std::is_const_v<Part>> v;
    switch (f) {
    case dfLength: v.size = &p.length; break;
    case dfWidth: v.size = &p.width; break;
    case dfQuantity: v.whole = &p.quantity; break;
    case dfMaterial: v.text = &p.material; break;
    case dfLabel: v.text = &p.label; break;
    case dfBandTop: v.text = &p.edge_band.top_name; break;
    case dfBandLeft: v.text = &p.edge_band.left_name; break;
    case dfBandBottom: v.text = &p.edge_band.bottom_name; break;
    case dfBandRight: v.text = &p.edge_band.right_name; break;
    case dfGrindingTop: v.size = &p.grinding.top_thick; break;
    case dfGrindingLeft: v.size = &p.grinding.left_thick; break;
    case dfGrindingBottom: v.size = &p.grinding.bottom_thick; break;
    case dfGrindingRight: v.size = &p.grinding.right_thick; break;
    case dfCustomer: v.text = &p.customer; break;
    case dfRotation: v.flag = &p.allow_rotation; break;
    case dfGrain: v.flag = &p.grain; break;
    // The use box is no value of the piece's; the angles are given in
    // their own dialog, never as a cell's text.
    case dfIndex:
    case dfA1:
    case dfA2:
    case dfCount: break;
    }
    // For the index, the angles and dfCount the place comes back with no pointer set, so held() is
    // false.
    return v;
}

template <typename Sheet>
auto stockPlace(Sheet& s, StockField f)
{
    // Same scheme as for a piece: sfPrice alone fills the double pointer, while quantity and
    // priority fill the whole-number one.
    FieldPlaceOf<std::is_const_v<Sheet>> v;
    switch (f) {
    case sfLength: v.size = &s.length; break;
    case sfWidth: v.size = &s.width; break;
    case sfQuantity: v.whole = &s.quantity; break;
    case sfMaterial: v.text = &s.material; break;
    case sfLabel: v.text = &s.label; break;
    case sfTrimTop: v.size = &s.trim.top_thick; break;
    case sfTrimLeft: v.size = &s.trim.left_thick; break;
    case sfTrimBottom: v.size = &s.trim.bottom_thick; break;
    case sfTrimRight: v.size = &s.trim.right_thick; break;
    case sfPriority: v.whole = &s.priority; break;
    case sfPrice: v.number = &s.price; break;
    case sfGrain: v.flag = &s.grain; break;
    // The defects are a list of their own, kept by their cell.
    case sfIndex:
    case sfDefects:
    case sfCount: break;
    }
    // The index, the defects and sfCount come back with no pointer set.
    return v;
}

// For example, sided(Trim, Left) is spelled "Trim-Left" by englishTitle.
FieldTitle sided(TitleWord word, TitleWord side) { return {word, side}; }

} // namespace

// Each overload hands the record to its shared template; the const ones return a ConstFieldPlace,
// through which the member can only be read.
FieldPlace placeOf(part_as_number_2d& part, DemandField field) { return demandPlace(part, field); }
ConstFieldPlace placeOf(const part_as_number_2d& part, DemandField field) { return demandPlace(part, field); }
FieldPlace placeOf(stock_as_number_2d& sheet, StockField field) { return stockPlace(sheet, field); }
ConstFieldPlace placeOf(const stock_as_number_2d& sheet, StockField field) { return stockPlace(sheet, field); }

FieldTitle titleOf(DemandField field)
{
    using W = TitleWord;
    switch (field) {
    case dfLength: return {W::Length};
    case dfWidth: return {W::Width};
    case dfQuantity: return {W::Quantity};
    case dfMaterial: return {W::Material};
    case dfLabel: return {W::Label};
    case dfBandTop: return sided(W::BandsForEdges, W::Top);
    case dfBandLeft: return sided(W::BandsForEdges, W::Left);
    case dfBandBottom: return sided(W::BandsForEdges, W::Bottom);
    case dfBandRight: return sided(W::BandsForEdges, W::Right);
    case dfGrindingTop: return sided(W::Grinding, W::Top);
    case dfGrindingLeft: return sided(W::Grinding, W::Left);
    case dfGrindingBottom: return sided(W::Grinding, W::Bottom);
    case dfGrindingRight: return sided(W::Grinding, W::Right);
    case dfCustomer: return {W::Customer};
    case dfRotation: return {W::Rotation};
    case dfGrain: return {W::Grain};
    case dfIndex:
    case dfA1:
    case dfA2:
    case dfCount: break;
    }
    // Fields without a title fall through to {None, None}, which englishTitle turns into an empty
    // string.
    return {};
}

FieldTitle titleOf(StockField field)
{
    using W = TitleWord;
    switch (field) {
    case sfLength: return {W::Length};
    case sfWidth: return {W::Width};
    case sfQuantity: return {W::Quantity};
    case sfMaterial: return {W::Material};
    case sfLabel: return {W::Label};
    case sfTrimTop: return sided(W::Trim, W::Top);
    case sfTrimLeft: return sided(W::Trim, W::Left);
    case sfTrimBottom: return sided(W::Trim, W::Bottom);
    case sfTrimRight: return sided(W::Trim, W::Right);
    case sfPriority: return {W::Priority};
    case sfPrice: return {W::Price};
    case sfGrain: return {W::Grain};
    case sfIndex:
    case sfDefects:
    case sfCount: break;
    }
    return {};
}

FieldTitle titleOf(ComponentField field)
{
    switch (field) {
    case ComponentField::Name: return {TitleWord::Name};
    case ComponentField::Unit: return {TitleWord::Unit};
    case ComponentField::Price: return {TitleWord::Price};
    case ComponentField::Quantity: return {TitleWord::Quantity};
    case ComponentField::Label: return {TitleWord::Label};
    }
    // Reached only by a value outside the five named ones, such as a cast integer; it gives the
    // empty title.
    return {};
}

namespace {

const char* englishWord(TitleWord word)
{
    switch (word) {
    case TitleWord::None: return "";
    case TitleWord::Length: return "Length";
    case TitleWord::Width: return "Width";
    case TitleWord::Quantity: return "Quantity";
    case TitleWord::Material: return "Material";
    case TitleWord::Rotation: return "Rotation";
    case TitleWord::Grain: return "Grain";
    case TitleWord::Label: return "Label";
    case TitleWord::BandsForEdges: return "Bands for edges";
    case TitleWord::Grinding: return "Grinding";
    case TitleWord::Trim: return "Trim";
    case TitleWord::Customer: return "Customer";
    case TitleWord::Priority: return "Priority";
    case TitleWord::Price: return "Price";
    case TitleWord::Name: return "Name";
    case TitleWord::Unit: return "Unit";
    case TitleWord::Top: return "Top";
    case TitleWord::Left: return "Left";
    case TitleWord::Bottom: return "Bottom";
    case TitleWord::Right: return "Right";
    }
    // Reached only by an unnamed value, which reads as no word.
    return "";
}

} // namespace

std::string englishTitle(FieldTitle title)
{
    std::string text = englishWord(title.word);
    // For {Grinding, Top} this gives "Grinding" then "-Top", so "Grinding-Top"; a title with no
    // side is its word alone, and the empty title gives "".
    if (title.side != TitleWord::None)
        text += std::string("-") + englishWord(title.side);
    return text;
}
