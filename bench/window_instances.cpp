// Builds the window benchmark's orders. The sheet order is drawn afresh; the
// bar order is the linear benchmark's, so the two benchmarks' figures of one
// size speak of the same demand.

#include "bench/window_instances.h"

#include "bench/bench_random.h"
#include "bench/linear_instances.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct SheetSize {
    int32_t length;
    int32_t width;
};

// The boards a cabinet shop keeps: each material comes in every size.
constexpr SheetSize kSheetSizes[] = {{2800, 2070}, {2440, 1220}, {3050, 1830}};
constexpr const char* kSheetMaterials[] = {"Oak 18", "White 18", "Birch 12"};

// Sizes in steps of 5 mm, as drawings give them.
int32_t roundedSize(BenchRandom& random, int32_t lo, int32_t hi)
{
    return random.between(lo / 5, hi / 5) * 5;
}

// Random quantities of at least one that add up to the total.
std::vector<int32_t> spreadQuantities(BenchRandom& random, int32_t kinds, int32_t total)
{
    std::vector<int32_t> quantity(static_cast<size_t>(kinds), 1);
    for (int32_t left = total - kinds; left > 0; --left)
        ++quantity[static_cast<size_t>(random.between(0, kinds - 1))];
    return quantity;
}

// "P12": appended rather than joined with +, which g++ 12 at -O3 warns about
// wrongly (-Wrestrict).
my_w_string numberedLabel(char prefix, int32_t number)
{
    std::string text(1, prefix);
    text += std::to_string(number);
    return my_w_string(text.c_str());
}

} // namespace

WindowInstance MakeSheetOrder(int32_t pieces)
{
    BenchRandom random(2000003ull * static_cast<uint64_t>(pieces));
    WindowInstance w;
    w.name = "window/sheets:";
    w.name += std::to_string(pieces);
    w.pieces = pieces;

    // Sides, shelves, doors, backs and drawer parts: a dozen sizes a
    // material, none longer than the smallest sheet's short side allows
    // either way round.
    const int32_t materials = static_cast<int32_t>(std::size(kSheetMaterials));
    const int32_t kinds = std::clamp(pieces / 12, materials, 36);
    const std::vector<int32_t> quantity = spreadQuantities(random, kinds, pieces);
    std::vector<double> area(static_cast<size_t>(materials), 0.0);
    w.parts.resize(kinds);
    for (int32_t k = 0; k < kinds; ++k) {
        part_as_number_2d& p = w.parts.items[k];
        const int32_t m = k % materials;
        const int32_t length = roundedSize(random, 250, 1150);
        const int32_t width = roundedSize(random, 80, std::min(length, 600));
        p.length = length;
        p.width = width;
        p.quantity = quantity[static_cast<size_t>(k)];
        p.material = my_w_string(kSheetMaterials[m]);
        p.label = numberedLabel('P', k + 1);
        area[static_cast<size_t>(m)] += static_cast<double>(length) * width * p.quantity;
    }

    // Half as much area again as the pieces need, spread over the sizes.
    const int32_t sizes = static_cast<int32_t>(std::size(kSheetSizes));
    w.stock.resize(materials * sizes);
    for (int32_t m = 0; m < materials; ++m)
        for (int32_t s = 0; s < sizes; ++s) {
            stock_as_number_2d& st = w.stock.items[m * sizes + s];
            const SheetSize& size = kSheetSizes[s];
            const double sheetArea = static_cast<double>(size.length) * size.width;
            st.length = size.length;
            st.width = size.width;
            st.quantity = static_cast<int32_t>(std::ceil(1.5 * area[static_cast<size_t>(m)] / sizes / sheetArea)) + 1;
            st.material = my_w_string(kSheetMaterials[m]);
        }
    return w;
}

WindowInstance MakeBarOrder(int32_t pieces)
{
    const LinearInput in = MakeLinearInstance(LinearInstanceSpec{pieces, 3, 0, false});
    WindowInstance w;
    w.name = "window/bars:";
    w.name += std::to_string(pieces);
    const my_w_string material("Steel 40x40");
    w.parts.resize(static_cast<int32_t>(in.pieces.size()));
    for (int32_t k = 0; k < w.parts.count; ++k) {
        part_as_number_2d& p = w.parts.items[k];
        const LinearPiece& piece = in.pieces[static_cast<size_t>(k)];
        p.length = piece.length;
        p.width = 0;
        p.quantity = piece.quantity;
        p.material = material;
        p.label = numberedLabel('B', k + 1);
        w.pieces += piece.quantity;
    }
    w.stock.resize(static_cast<int32_t>(in.stock.size()));
    for (int32_t s = 0; s < w.stock.count; ++s) {
        stock_as_number_2d& st = w.stock.items[s];
        st.length = in.stock[static_cast<size_t>(s)].length;
        st.width = 0;
        st.quantity = in.stock[static_cast<size_t>(s)].count;
        st.material = material;
    }
    return w;
}

WindowInstance MakeKitchenOrder(int32_t pieces)
{
    struct Kind {
        const char* label;
        int32_t length;
        int32_t width;
        int32_t quantity;
        int32_t material;
    };
    // One carcass run of a small kitchen: the quantities add up to 35.
    static constexpr Kind kKitchen[] = {
        {"Side", 720, 560, 8, 0},   {"Bottom", 564, 560, 4, 0}, {"Top rail", 564, 100, 4, 0},
        {"Shelf", 562, 520, 4, 0},  {"Wall side", 720, 300, 4, 0}, {"Wall top", 564, 300, 2, 0},
        {"Door", 716, 396, 4, 1},   {"Drawer front", 396, 176, 3, 1}, {"Plinth", 2400, 100, 2, 1},
    };
    constexpr const char* kMaterials[] = {"White 18", "Oak 19"};
    WindowInstance w;
    w.name = "window/kitchen:";
    w.name += std::to_string(pieces);
    const int32_t kinds = static_cast<int32_t>(std::size(kKitchen));
    w.parts.resize(kinds);
    int32_t total = 0;
    for (const Kind& k : kKitchen) total += k.quantity;
    for (int32_t i = 0; i < kinds; ++i) {
        const Kind& k = kKitchen[i];
        part_as_number_2d& p = w.parts.items[i];
        p.length = k.length;
        p.width = k.width;
        p.quantity = std::max(1, k.quantity * pieces / total);
        p.material = my_w_string(kMaterials[k.material]);
        p.label = my_w_string(k.label);
        w.pieces += p.quantity;
    }
    w.stock.resize(2);
    for (int32_t m = 0; m < 2; ++m) {
        stock_as_number_2d& st = w.stock.items[m];
        st.length = 2800;
        st.width = 2070;
        st.quantity = 2 + pieces / 8;
        st.material = my_w_string(kMaterials[m]);
    }
    return w;
}

WindowInstance MakeCuttingStockOrder(int32_t kinds)
{
    const LinearInput in = MakeCuttingStockInstance(kinds);
    WindowInstance w;
    w.name = "window/cutting_stock_kinds:";
    w.name += std::to_string(kinds);
    const my_w_string material("Tube 60");
    w.parts.resize(static_cast<int32_t>(in.pieces.size()));
    for (int32_t k = 0; k < w.parts.count; ++k) {
        part_as_number_2d& p = w.parts.items[k];
        p.length = in.pieces[static_cast<size_t>(k)].length;
        p.width = 0;
        p.quantity = in.pieces[static_cast<size_t>(k)].quantity;
        p.material = material;
        p.label = numberedLabel('C', k + 1);
        w.pieces += p.quantity;
    }
    w.stock.resize(1);
    stock_as_number_2d& st = w.stock.items[0];
    st.length = in.stock[0].length;
    st.width = 0;
    st.quantity = in.stock[0].count;
    st.material = material;
    return w;
}

WindowInstance MakeAcceptOrder(int32_t sheets, int32_t stockRows)
{
    WindowInstance w;
    w.name = "window/accept_sheets:";
    w.name += std::to_string(sheets);
    w.name += "/stock_rows:";
    w.name += std::to_string(stockRows);
    // Half the sheets take four cabinet sides each, half two long panels:
    // plans a quick run finds at once, and exactly `sheets` sheets.
    const my_w_string oak("Oak 18");
    w.parts.resize(2);
    part_as_number_2d& side = w.parts.items[0];
    side.length = 1340;
    side.width = 1000;
    side.quantity = 4 * (sheets / 2);
    side.material = oak;
    side.label = my_w_string("Side");
    part_as_number_2d& panel = w.parts.items[1];
    panel.length = 2700;
    panel.width = 1000;
    panel.quantity = 2 * (sheets - sheets / 2);
    panel.material = oak;
    panel.label = my_w_string("Panel");
    w.pieces = side.quantity + panel.quantity;

    // The oak sheets the order needs, and the rest of a large store:
    // remnants of other boards, which the run passes over.
    constexpr const char* kOthers[] = {"Pine 22", "MDF 16", "Walnut 19", "Beech 18", "Plywood 15", "Cherry 19"};
    w.stock.resize(std::max(stockRows, 1));
    stock_as_number_2d& sheet = w.stock.items[0];
    sheet.length = 2800;
    sheet.width = 2070;
    sheet.quantity = sheets + 20;
    sheet.material = oak;
    BenchRandom random(7000003ull * static_cast<uint64_t>(stockRows));
    for (int32_t i = 1; i < w.stock.count; ++i) {
        stock_as_number_2d& st = w.stock.items[i];
        st.length = roundedSize(random, 400, 2800);
        st.width = roundedSize(random, 200, 2070);
        st.quantity = random.between(1, 5);
        st.material = my_w_string(kOthers[i % static_cast<int32_t>(std::size(kOthers))]);
    }
    return w;
}
