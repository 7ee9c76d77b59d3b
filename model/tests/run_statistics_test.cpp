#include "model/bar_offcuts.h"
#include "model/fractional_text.h"
#include "model/run_outcome.h"
#include "model/run_statistics.h"
#include "model/sheet_offcuts.h"

#include "fraction_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using modeltest::fraction;

namespace {

TFractionalWaste waste(const fractional_double& length, const fractional_double& width)
{
    TFractionalWaste w;
    w.length = length;
    w.width = width;
    return w;
}

TFractionalWaste waste(double length, double width)
{
    return waste(fraction(length), fraction(width));
}

// "material length x width: count" per entry, in list order.
template <typename List>
std::vector<std::string> entries(const List& list)
{
    std::vector<std::string> out;
    for (TListaNode* n = list.head; n; n = n->next) {
        const statistical_waste* e = List::node_data(n);
        out.push_back(std::string(e->material.text.begin(), e->material.text.end()) + " " +
                      FormatFractionAnsi(e->length, '.') + " x " + FormatFractionAnsi(e->width, '.') + ": " +
                      std::to_string(e->count));
    }
    return out;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(WasteStatistics, EqualSizesOfOneMaterialShareAnEntry)
{
    reused_waste_list reused;
    const my_w_string oak("Oak"), pine("Pine");
    reused.add_2d(waste(300, 200), fraction(100), oak, 1);
    reused.add_2d(waste(300, 200), fraction(100), my_w_string("OAK"), 2);
    EXPECT_EQ(entries(reused), (Lines{"Oak 300 x 200: 3"}));

    // Sizes are compared as they lie.
    reused.add_2d(waste(200, 300), fraction(100), oak, 1);
    EXPECT_EQ(entries(reused), (Lines{"Oak 300 x 200: 3", "Oak 200 x 300: 1"}));

    // Only the trailing run of the material is searched.
    reused.clear();
    reused.add_2d(waste(300, 200), fraction(100), oak, 1);
    reused.add_2d(waste(300, 200), fraction(100), pine, 1);
    reused.add_2d(waste(300, 200), fraction(100), oak, 1);
    EXPECT_EQ(entries(reused), (Lines{"Oak 300 x 200: 1", "Pine 300 x 200: 1", "Oak 300 x 200: 1"}));
    reused.Clear(); // the entries go with the nodes, whichever clear is called
    EXPECT_EQ(reused.count, 0);
    EXPECT_EQ(reused.head, nullptr);
}

TEST(WasteStatistics, ZeroFractionsAreOneSize)
{
    // A size rounded up to 6 + 0/16 is the size 6.
    garbage_waste_list garbage;
    const my_w_string oak("Oak");
    garbage.add_2d(waste(fraction(6, 0, 16), fraction(4)), fraction(100), oak, 1);
    garbage.add_2d(waste(fraction(6), fraction(4, 0, 8)), fraction(100), oak, 1);
    EXPECT_EQ(entries(garbage), (Lines{"Oak 6 x 4: 2"}));
    EXPECT_EQ(garbage_waste_list::node_data(garbage.head)->length.denominator, 1);

    // Bars go to lists of their own.
    garbage_waste_list bars;
    bars.add_1d(fraction(6, 0, 16), fraction(100), oak, 1);
    bars.add_1d(fraction(6), fraction(100), oak, 2);
    EXPECT_EQ(entries(bars), (Lines{"Oak 6 x 0: 3"}));

    statistical_waste entry(waste(fraction(6), fraction(4)));
    EXPECT_EQ(entry.count, 0);
    EXPECT_TRUE(entry.material.empty());
    EXPECT_TRUE(entry.same_size(waste(fraction(6, 0, 16), fraction(4, 0, 2))));
    EXPECT_FALSE(entry.same_size(waste(fraction(6, 1, 16), fraction(4))));
    EXPECT_FALSE(entry.same_size(waste(fraction(4), fraction(6))));
}

TEST(WasteStatistics, EachWasteCountsInExactlyOneList)
{
    struct Case {
        fractional_double length, width;
        bool reusable;
    };
    fractional_double almost100;
    almost100 = 100 - 5e-7;
    const Case cases[] = {
        {fraction(150), fraction(120), true},
        {fraction(150), fraction(80), false},
        {fraction(90), fraction(500), false},
        {fraction(100), fraction(100), true},
        {fraction(150), almost100, true},
        {fraction(150), fraction(0), true}, // a strip along the whole sheet
    };
    for (const Case& c : cases) {
        reused_waste_list reused;
        garbage_waste_list garbage;
        const TFractionalWaste w = waste(c.length, c.width);
        reused.add_2d(w, fraction(100), my_w_string("Oak"), 1);
        garbage.add_2d(w, fraction(100), my_w_string("Oak"), 1);
        EXPECT_EQ(reused.count, c.reusable ? 1 : 0) << FractionToDouble(c.length) << " x " << FractionToDouble(c.width);
        EXPECT_EQ(garbage.count, c.reusable ? 0 : 1) << FractionToDouble(c.length) << " x " << FractionToDouble(c.width);
    }

    for (const auto& [length, reusable] : {std::pair{100.0, true}, std::pair{60.0, false}}) {
        reused_waste_list reused;
        garbage_waste_list garbage;
        fractional_double l;
        l = length;
        reused.add_1d(l, fraction(100), my_w_string("Alu"), 2);
        garbage.add_1d(l, fraction(100), my_w_string("Alu"), 2);
        EXPECT_EQ(reused.count, reusable ? 1 : 0) << length;
        EXPECT_EQ(garbage.count, reusable ? 0 : 1) << length;
        const TLista& kept = reusable ? static_cast<const TLista&>(reused) : garbage;
        EXPECT_EQ(static_cast<statistical_waste*>(kept.head->data)->count, 2);
        EXPECT_EQ(static_cast<statistical_waste*>(kept.head->data)->width, fraction(0));
    }
}

TEST(MaterialUtilization, SheetPlansTimesTheirQuantity)
{
    Solution2D a;
    a.material = my_w_string("Oak");
    a.quantity = 3;
    a.area_covered = fraction(2);
    a.num_pieces = 4;
    a.length = fraction(10);
    a.width = fraction(0, 1, 2);
    a.waste_surface = fraction(3);
    a.garbage_waste = fraction(1);
    a.cut_length = fraction(7);
    a.solution_cost = 1.5;

    Solution2D b;
    b.material = my_w_string("OAK");
    b.quantity = 1;
    b.area_covered = fraction(1);
    b.num_pieces = 1;
    b.length = fraction(2);
    b.width = fraction(2);

    Solution2D c;
    c.material = my_w_string("Pine");
    c.quantity = 2;
    c.area_covered = fraction(5);

    material_utilization_list list;
    list.add_sheet(a, fraction(0));
    list.add_sheet(b, fraction(0));
    list.add_sheet(c, fraction(0));
    ASSERT_EQ(list.count, 2);
    const material_utilization* oak = material_utilization_list::node_data(list.head);
    EXPECT_EQ(std::string(oak->material.text.begin(), oak->material.text.end()), "Oak");
    EXPECT_DOUBLE_EQ(FractionToDouble(oak->used), 7);
    EXPECT_EQ(oak->num_pieces, 13);
    // Without wastes nothing goes back to the stock: all the sheets leave
    // besides the pieces is thrown away.
    EXPECT_DOUBLE_EQ(FractionToDouble(oak->reusable_waste), 0);
    EXPECT_DOUBLE_EQ(FractionToDouble(oak->garbage_waste), 12);
    EXPECT_DOUBLE_EQ(FractionToDouble(oak->stock_total), 19);
    EXPECT_DOUBLE_EQ(FractionToDouble(oak->cut_length), 21);
    EXPECT_DOUBLE_EQ(oak->cost, 4.5);
    const material_utilization* pine = material_utilization_list::node_data(list.tail);
    EXPECT_DOUBLE_EQ(FractionToDouble(pine->used), 10);

    list.clear();
    EXPECT_EQ(list.count, 0);
}

// Of a bar, what no piece takes and Accept does not return is disposed: the
// leftover too short to keep, the trims and the kerfs, so that the figures
// add up to the bars.
TEST(MaterialUtilization, BarPlansAddUpToTheBars)
{
    // Three pieces on a 6000 bar trimmed by 5 and 3: three kerfs of 4.
    Solution1D a;
    a.material = my_w_string("Alu");
    a.quantity = 2;
    a.length = fraction(6000);
    a.trim.left_thick = fraction(5);
    a.trim.right_thick = fraction(3);
    a.utilized_length = fraction(4000);
    a.waste = fraction(1980);
    a.solution_cost = 30;
    a.num_pieces = 3;
    // Two pieces, untrimmed, a leftover too short to keep.
    Solution1D b = a;
    b.material = my_w_string("ALU");
    b.quantity = 1;
    b.trim = trim_as_number_2d();
    b.utilized_length = fraction(5902);
    b.waste = fraction(90);
    b.garbage_waste = fraction(90);
    b.num_pieces = 2;

    const BarDisposedParts parts = DisposedPartsOfBar(a);
    EXPECT_EQ(parts.leftTrim, fraction(5));
    EXPECT_EQ(parts.rightTrim, fraction(3));
    EXPECT_EQ(parts.kerfs, fraction(12));
    EXPECT_EQ(DisposedLength(b), fraction(98));

    material_utilization_list list;
    list.add_bar(a);
    list.add_bar(b);
    ASSERT_EQ(list.count, 1);
    const material_utilization* alu = material_utilization_list::node_data(list.head);
    EXPECT_EQ(alu->used, fraction(13902));
    EXPECT_EQ(alu->reusable_waste, fraction(3960));
    EXPECT_EQ(alu->garbage_waste, fraction(2 * (5 + 3 + 12) + 98));
    EXPECT_EQ(alu->stock_total, fraction(18000));
    EXPECT_EQ(alu->used + alu->reusable_waste + alu->garbage_waste, alu->stock_total);
    EXPECT_EQ(alu->cut_length, fraction(0));
    EXPECT_DOUBLE_EQ(alu->cost, 90);
    EXPECT_EQ(alu->num_pieces, 8);

    // Mitred ends that share their cuts save more than the kerfs take: the
    // pieces' lengths overlap, and nothing of the bar is left for kerfs.
    Solution1D mitred;
    mitred.length = fraction(1000);
    mitred.utilized_length = fraction(600);
    mitred.waste = fraction(440.5);
    EXPECT_EQ(DisposedPartsOfBar(mitred).kerfs, fraction(0));
    // A plan without its bar's length tells no kerfs.
    Solution1D lengthless;
    lengthless.utilized_length = fraction(600);
    EXPECT_EQ(DisposedLength(lengthless), fraction(0));
}

// The bar disposed list: trims as rows of their own, merged by length, and
// the kerfs of a material summed into one row that adds up as length x 1 and
// stands after the material's other rows, a rest of a later bar included.
TEST(WasteStatistics, BarTrimsAndKerfsHaveRowsOfTheirOwn)
{
    garbage_waste_list list;
    const my_w_string alu("alu"), steel("steel");
    list.add_1d(fraction(90), fraction(500), alu, 2);
    list.count_1d(fraction(10), alu, 2, WasteKind::trim);
    list.count_1d(fraction(10), alu, 2, WasteKind::trim);
    list.count_kerfs_1d(fraction(24), alu);
    list.count_1d(fraction(0), alu, 2, WasteKind::trim); // no trim, no row
    list.count_kerfs_1d(fraction(0), alu);
    list.add_1d(fraction(90), fraction(500), alu, 1);
    list.count_kerfs_1d(fraction(8), alu);
    list.add_1d(fraction(284), fraction(500), alu, 1);
    list.count_kerfs_1d(fraction(4), alu);
    list.count_kerfs_1d(fraction(4), steel);
    EXPECT_EQ(entries(list),
              (Lines{"alu 90 x 0: 3", "alu 10 x 0: 4", "alu 284 x 0: 1", "alu 36 x 0: 1", "steel 4 x 0: 1"}));
    std::vector<WasteKind> kinds;
    for (TListaNode* n = list.head; n; n = n->next) kinds.push_back(garbage_waste_list::node_data(n)->kind);
    EXPECT_EQ(kinds, (std::vector<WasteKind>{WasteKind::disposed, WasteKind::trim, WasteKind::disposed,
                                             WasteKind::kerfs, WasteKind::kerfs}));
}

TEST(RunOutcome, StartsClean)
{
    const TError_ce e;
    EXPECT_EQ(e.code, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e.int_values[i], 0);
        EXPECT_EQ(e.values[i], fraction(0));
    }
}

namespace {

struct Rect {
    double x1, y1, x2, y2;
};

// A 1000 x 500 sheet with trims of 10 on every side and six pieces of
// 320 x 240 from (10, 10); the wastes as the run leaves them.
Solution2D trimmedGlassSheet(const std::vector<Rect>& wastes)
{
    Solution2D s;
    s.material = my_w_string("glass");
    s.quantity = 2;
    s.length = fraction(1000);
    s.width = fraction(500);
    s.trim.set_all(fraction(10));
    s.allocatePieces(6);
    for (int i = 0; i < 6; ++i) {
        TFractionalPiece2D& p = s.pieces[i];
        p.top_x = fraction(10 + 320 * (i % 3));
        p.top_y = fraction(10 + 240 * (i / 3));
        p.bottom_x = p.top_x + fraction(320);
        p.bottom_y = p.top_y + fraction(240);
        p.length = fraction(320);
        p.width = fraction(240);
    }
    s.area_covered = fraction(6 * 320 * 240);
    s.allocateWastes(static_cast<int32_t>(wastes.size()));
    for (size_t i = 0; i < wastes.size(); ++i) {
        TFractionalWaste& w = s.wastes[i];
        w.top_x = fraction(wastes[i].x1);
        w.top_y = fraction(wastes[i].y1);
        w.bottom_x = fraction(wastes[i].x2);
        w.bottom_y = fraction(wastes[i].y2);
        w.length = w.bottom_x - w.top_x;
        w.width = w.bottom_y - w.top_y;
    }
    return s;
}

} // namespace

// Reused is what Accept gives back (the 30 x 490 offcut with its trims, not
// the 960 x 10 strip inside the bottom trim); the rest of the sheet, trims
// included, is thrown away, and the three add up to the sheets.
TEST(MaterialUtilization, TrimmedSheetCountsWhatAcceptReturnsAndAddsUp)
{
    struct Case {
        const char* name;
        std::vector<Rect> wastes;
        double returned;                 // of one sheet
        std::vector<std::string> strips; // untouched trims
    };
    const Case cases[] = {
        // The far trims are margins inside what the engine lays out.
        {"far trims laid out", {{970, 10, 1000, 500}, {10, 490, 970, 500}}, 30.0 * 490,
         {"1000 x 10", "10 x 490"}},
        // Everything trimmed from the beginning: the wastes stop at the trims.
        {"all trimmed first", {{970, 10, 990, 490}}, 20.0 * 480,
         {"1000 x 10", "10 x 490", "10 x 490", "980 x 10"}},
    };
    for (const Case& c : cases) {
        const Solution2D sheet = trimmedGlassSheet(c.wastes);
        EXPECT_DOUBLE_EQ(FractionToDouble(ReturnedArea(sheet, fraction(5))), c.returned) << c.name;
        std::vector<std::string> strips;
        for (const TFractionalWaste& w : UntouchedTrimStrips(sheet))
            strips.push_back(FormatFractionAnsi(w.length, '.') + " x " + FormatFractionAnsi(w.width, '.'));
        EXPECT_EQ(strips, c.strips) << c.name;

        material_utilization_list list;
        list.add_sheet(sheet, fraction(5));
        const material_utilization* glass = material_utilization_list::node_data(list.head);
        ASSERT_NE(glass, nullptr);
        EXPECT_DOUBLE_EQ(FractionToDouble(glass->used), 2 * 460800.0) << c.name;
        EXPECT_DOUBLE_EQ(FractionToDouble(glass->reusable_waste), 2 * c.returned) << c.name;
        EXPECT_DOUBLE_EQ(FractionToDouble(glass->garbage_waste), 2 * (500000.0 - 460800.0 - c.returned)) << c.name;
        EXPECT_DOUBLE_EQ(FractionToDouble(glass->stock_total), 2 * 500000.0) << c.name;

        // The figures the statistics work out in one walk over the wastes
        // are those worked out one by one.
        const SheetWasteFigures figures = WasteFiguresOf(sheet, fraction(5));
        EXPECT_EQ(figures.returnedArea, ReturnedArea(sheet, fraction(5))) << c.name;
        EXPECT_EQ(figures.disposedArea, DisposedArea(sheet, fraction(5))) << c.name;
        material_utilization_list once;
        once.add_sheet(sheet, figures);
        const material_utilization* same = material_utilization_list::node_data(once.head);
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(same->reusable_waste, glass->reusable_waste) << c.name;
        EXPECT_EQ(same->garbage_waste, glass->garbage_waste) << c.name;
    }
}
