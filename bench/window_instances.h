#pragma once
// Fixed-seed demands and stocks in the main window's own records, for the
// benchmark that runs them from the window: a cabinet shop's sheet order in
// a few materials on a few sheet sizes, and a long bar order.

#include "model/part_as_number_2d.h"
#include "model/stock_as_number_2d.h"

#include <cstdint>
#include <string>

struct WindowInstance {
    std::string name;
    parts_array_2d parts;
    stock_array_2d stock;
    int64_t pieces = 0; // physical pieces, the quantities added up
};

// `pieces` sheet pieces of a few dozen sizes in three materials, with about
// half as much sheet area again as they need on three sheet sizes.
WindowInstance MakeSheetOrder(int32_t pieces);

// `pieces` bar pieces (the linear benchmark's demand of that size with three
// bar lengths) in one material.
WindowInstance MakeBarOrder(int32_t pieces);

// A kitchen: carcass sides, bottoms, shelves, doors and fronts in two board
// materials, about `pieces` of them (35 for a small kitchen).
WindowInstance MakeKitchenOrder(int32_t pieces);

// The linear benchmark's classic cutting-stock order of `kinds` piece
// lengths on 10,000 mm bars, in one material.
WindowInstance MakeCuttingStockOrder(int32_t kinds);

// An order that fills exactly `sheets` oak sheets of one size with a quick
// run, from a store of `stockRows` stock rows (the oak sheets and remnants
// of other boards), for the commands that write the stock file: Accept and
// its undo.
WindowInstance MakeAcceptOrder(int32_t sheets, int32_t stockRows);
