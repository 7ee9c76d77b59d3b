#pragma once
// Which member of a record holds each field of the demand, stock and
// extra-components layouts, and the words that title it, declared once.
// The table files' writers and reader, the import, the grids' readers and
// writers take a field's member from here and its kind from
// column_kinds.h, so that no path keeps its own list of which value goes
// where.

#include "model/column_kinds.h"
#include "model/part_as_number_2d.h"
#include "model/stock_as_number_2d.h"

#include <string>
#include <type_traits>

// The one member of a record a field is held by, of the type its kind
// reads: a size, a text, a count, a flag (a grain or a check box, 255 not
// set) or a decimal number. The others are null; a field no record member
// holds (the index, the angles, the defects list) has none.
template <bool Const>
struct FieldPlaceOf {
    template <typename T>
    using Ptr = std::conditional_t<Const, const T*, T*>;
    Ptr<fractional_double> size = nullptr;
    Ptr<my_w_string> text = nullptr;
    Ptr<int32_t> whole = nullptr;
    Ptr<uint8_t> flag = nullptr;
    Ptr<double> number = nullptr;

    bool held() const { return size || text || whole || flag || number; }
};
using FieldPlace = FieldPlaceOf<false>;
using ConstFieldPlace = FieldPlaceOf<true>;

FieldPlace placeOf(part_as_number_2d& part, DemandField field);
ConstFieldPlace placeOf(const part_as_number_2d& part, DemandField field);
FieldPlace placeOf(stock_as_number_2d& sheet, StockField field);
ConstFieldPlace placeOf(const stock_as_number_2d& sheet, StockField field);

// A component of the library or of a demand: both kinds of component hold
// the same members.
template <typename Component>
auto placeOf(Component& c, ComponentField field)
{
    FieldPlaceOf<std::is_const_v<Component>> place;
    switch (field) {
    case ComponentField::Name: place.text = &c.name; break;
    case ComponentField::Unit: place.text = &c.unit; break;
    case ComponentField::Label: place.text = &c.label; break;
    case ComponentField::Price: place.number = &c.price; break;
    case ComponentField::Quantity: place.number = &c.quantity; break;
    }
    return place;
}

// The words of a field's title: a word, and for one side of four the side
// ("Grinding" and "Top"). The screen shows them in the current language;
// the title row of the program's table files keeps them in English.
enum class TitleWord {
    None, Length, Width, Quantity, Material, Rotation, Grain, Label, BandsForEdges, Grinding, Trim,
    Customer, Priority, Price, Name, Unit, Top, Left, Bottom, Right,
};
struct FieldTitle {
    TitleWord word = TitleWord::None;
    TitleWord side = TitleWord::None;
};

FieldTitle titleOf(DemandField field);
FieldTitle titleOf(StockField field);
FieldTitle titleOf(ComponentField field);

// The English title ("Length", "Grinding-Top"): the side joined by a
// hyphen, as the import dialog joins them in every language.
std::string englishTitle(FieldTitle title);
