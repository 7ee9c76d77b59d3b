// The edge-band and extra-component reports: band lengths summed per name
// over sheets and sides, prices only for exact catalog names, component
// costs from the library, and the two totals.

#include "results/extra_reports.h"

#include "control/tests/control_fixture.h"

#include "languages/select_language.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/materials_edgebands.h"
#include "model/solution2d.h"
#include "platform/gui/data_grid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using controltest::F;

// Turns a fraction into text through FormatFraction, so a length can be compared against an exact
// string such as "1000 3/4".
QString Q(const fractional_double& f)
{
    return QString::fromStdU16String(FormatFraction(f));
}

// Sheet plans the list owns for the test's life.
class Sheets {
public:
    // Clears the plans on the list when the object goes out of scope, so each test block starts
    // from an empty list.
    ~Sheets() { PlanLists::clear<Solution2D>(list); }
    // A plan of `quantity` identical sheets with one piece banded as given
    // (top, left, bottom, right; empty = no band).
    void add(int quantity, const char* length, const char* width, const char* top, const char* left = "",
             const char* bottom = "", const char* right = "")
    {
        // The sheet is always 2000 by 1000 with one piece; only the piece's sizes, its band names
        // and `quantity` feed the band lengths.
        Solution2D* s = &PlanLists::append(list, Solution2D());
        s->length = F("2000");
        s->width = F("1000");
        s->quantity = quantity;
        s->allocatePieces(1);
        TFractionalPiece2D& p = s->pieces[0];
        p.length = F(length);
        p.width = F(width);
        p.edge_band.top_name = my_w_string(top);
        p.edge_band.left_name = my_w_string(left);
        p.edge_band.bottom_name = my_w_string(bottom);
        p.edge_band.right_name = my_w_string(right);
    }
    TLista list;
};

class ExtraReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        SelectLanguage("English");
        results::SetExtraReportTitles(bands, components, totals);
    }
    edgeband_as_number band(const char* name, double price)
    {
        edgeband_as_number b;
        b.name = my_w_string(name);
        b.price = price;
        return b;
    }

    gui::DataGrid bands;
    gui::DataGrid components;
    gui::DataGrid totals;
};

// With only a top band each sheet needs 600 + 10 = 610, and 3 identical sheets give 1830; with all
// four sides, (600 + 10) × 2 + (400 + 10) × 2 = 2040 per sheet, times 3 gives 6120.
TEST_F(ExtraReports, BandLengthsAddTheToleranceAndCountIdenticalSheets)
{
    const fractional_double tolerance = F("10");
    {
        Sheets sheets;
        sheets.add(3, "600", "400", "Oak");
        const auto t = results::EdgeBandTotals(sheets.list, tolerance);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(Q(t[0].length), QStringLiteral("1830"));
    }
    {
        Sheets sheets;
        sheets.add(3, "600", "400", "Oak", "Oak", "Oak", "Oak");
        const auto t = results::EdgeBandTotals(sheets.list, tolerance);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(Q(t[0].length), QStringLiteral("6120"));
    }
    {
        // Fractions stay exact whichever side they come from.
        Sheets sheets;
        // Top takes the piece length and left takes its width, so 600 1/2 + 400 1/4 = 1000 3/4,
        // with a zero tolerance.
        sheets.add(1, "600 1/2", "400 1/4", "Oak", "Oak");
        const auto t = results::EdgeBandTotals(sheets.list, F("0"));
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(Q(t[0].length), QStringLiteral("1000 3/4"));
    }
}

// "Oak" gives 600 on one sheet and "OAK" gives 300 on each of 2 sheets, for 1200 in one entry.
// "Beech" sits on the right side, so it takes the width: 200 × 2 = 400.
TEST_F(ExtraReports, NamesDifferingInCaseAreOneBandPricedOnlyByTheExactName)
{
    Sheets sheets;
    sheets.add(1, "600", "400", "Oak");
    sheets.add(2, "300", "200", "OAK", "", "", "Beech");
    const auto t = results::EdgeBandTotals(sheets.list, F("0"));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].name.text, u"Oak"); // as first met
    EXPECT_EQ(Q(t[0].length), QStringLiteral("1200"));
    EXPECT_EQ(t[1].name.text, u"Beech");
    EXPECT_EQ(Q(t[1].length), QStringLiteral("400"));

    // The catalog holds "OAK", not "Oak", so Oak gets no price, while Beech costs 400 × 0.5 = 200.
    edgebands_array catalog;
    catalog.add(band("OAK", 5.0)); // another case: no price
    catalog.add(band("Beech", 0.5));
    results::FillEdgeBandReport(bands, t, catalog);
    // Row 0 holds the names, row 1 the lengths and row 2 the costs; column 0 holds the titles and
    // each band takes a column after it.
    ASSERT_EQ(bands.rowCount(), 3);
    EXPECT_EQ(bands.cellText(0, 0), QStringLiteral("Material"));
    EXPECT_EQ(bands.cellText(0, 1), QStringLiteral("Oak"));
    EXPECT_EQ(bands.cellText(1, 1), QStringLiteral("1200"));
    EXPECT_TRUE(bands.cellValue(2, 1).isUnset());
    EXPECT_DOUBLE_EQ(bands.cellValue(2, 2).toNumber().value_or(-1), 200.0);

    // Once the exact name is in the catalog, Oak costs 1200 × 2.0 = 2400.
    catalog.add(band("Oak", 2.0));
    results::FillEdgeBandReport(bands, t, catalog);
    EXPECT_EQ(bands.rowCount(), 3); // refilled, not appended
    EXPECT_DOUBLE_EQ(bands.cellValue(2, 1).toNumber().value_or(-1), 2400.0);

    // With no demand and no library the components report adds nothing, so the totals are bands
    // 2400 + 200 = 2600 and components 0.
    results::FillExtraComponentsReport(components, nullptr, nullptr);
    results::FillExtraReportTotals(totals, bands, components);
    EXPECT_EQ(totals.cellText(0, 1), QStringLiteral("Bands for edges"));
    EXPECT_EQ(totals.cellText(0, 2), QStringLiteral("Extra Components"));
    EXPECT_DOUBLE_EQ(totals.cellValue(1, 1).toNumber().value_or(-1), 2600.0);
    EXPECT_DOUBLE_EQ(totals.cellValue(1, 2).toNumber().value_or(-1), 0.0);
}

// The hinge costs 8 × 1.25 = 10 and Handle costs 2 × 4.0 = 8, so the total is 18. Glue is not in
// the library, so it gets no unit and no cost.
TEST_F(ExtraReports, ComponentsTakeUnitAndPriceFromTheLibraryCaseAside)
{
    TSimpleExtraComponentsList demand;
    for (auto [name, quantity] : {std::pair{"hinge", 8.0}, std::pair{"Handle", 2.0}, std::pair{"glue", 1.5}}) {
        auto* c = new simple_extra_component;
        c->name = my_w_string(name);
        c->quantity = quantity;
        demand.Append(c);
    }
    TExtraComponentsList library;
    auto* hinge = new extra_component;
    hinge->name = my_w_string("HINGE");
    hinge->unit = my_w_string("pcs");
    hinge->price = 1.25;
    library.Append(hinge);
    auto* handle = new extra_component;
    handle->name = my_w_string("handle");
    handle->unit = my_w_string("pair");
    handle->price = 4.0;
    library.Append(handle);

    // Row 0 keeps the name as demanded ("hinge", not the library's "HINGE"), row 1 holds the unit,
    // row 2 the quantity and row 3 the cost.
    results::FillExtraComponentsReport(components, &demand, &library);
    ASSERT_EQ(components.rowCount(), 4);
    EXPECT_EQ(components.cellText(0, 1), QStringLiteral("hinge"));
    EXPECT_EQ(components.cellText(1, 1), QStringLiteral("pcs"));
    EXPECT_DOUBLE_EQ(components.cellValue(2, 1).toNumber().value_or(-1), 8.0);
    EXPECT_DOUBLE_EQ(components.cellValue(3, 1).toNumber().value_or(-1), 10.0);
    EXPECT_EQ(components.cellText(1, 2), QStringLiteral("pair"));
    // Unknown to the library: no unit, no cost.
    EXPECT_TRUE(components.cellValue(1, 3).isUnset());
    EXPECT_TRUE(components.cellValue(3, 3).isUnset());

    // Refills the bands report with no totals and an empty catalog, so the bands total comes out
    // as 0.
    results::FillEdgeBandReport(bands, {}, edgebands_array());
    results::FillExtraReportTotals(totals, bands, components);
    EXPECT_DOUBLE_EQ(totals.cellValue(1, 1).toNumber().value_or(-1), 0.0);
    EXPECT_DOUBLE_EQ(totals.cellValue(1, 2).toNumber().value_or(-1), 18.0);

    // Clearing unsets the total values but keeps the title row.
    results::ClearExtraReportTotals(totals);
    EXPECT_TRUE(totals.cellValue(1, 1).isUnset());
    EXPECT_EQ(totals.cellText(0, 1), QStringLiteral("Bands for edges"));
}

} // namespace
