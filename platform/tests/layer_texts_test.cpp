#include "platform/layer_texts.h"

#include <gtest/gtest.h>

namespace {

using platform::LayerText;

// Whatever a test hands over is taken back, so the English stays for the rest.
struct HandOver {
    LayerText id;
    explicit HandOver(LayerText which, std::string text) : id(which) { platform::setLayerText(id, std::move(text)); }
    ~HandOver() { platform::setLayerText(id, {}); }
};

TEST(LayerTexts, EnglishUntilTheProgramHandsOverItsWordsAndAgainWhenItTakesThemBack)
{
    EXPECT_EQ(platform::layerText(LayerText::NotAWorkbook, {"/tmp/a.xls", ".xls"}),
              "The file is not a valid .xls workbook: /tmp/a.xls");
    {
        const HandOver german(LayerText::NotAWorkbook, "Die Datei ist keine gültige %2-Arbeitsmappe: %1");
        EXPECT_EQ(platform::layerText(LayerText::NotAWorkbook, {"/tmp/a.xls", ".xls"}),
                  "Die Datei ist keine gültige .xls-Arbeitsmappe: /tmp/a.xls");
    }
    EXPECT_EQ(platform::layerText(LayerText::NotAWorkbook, {"/tmp/a.xls", ".xls"}),
              "The file is not a valid .xls workbook: /tmp/a.xls");
}

TEST(LayerTexts, ArgumentsAreSetInOnceAndAsTheyAre)
{
    const HandOver words(LayerText::MoreCells, "%1 | %2 | %3 | 100%");
    // A path or a cell list holding "%2" is not worded again; a placeholder
    // without an argument stays as written.
    EXPECT_EQ(platform::layerText(LayerText::MoreCells, {"/tmp/50%2off", "7"}), "/tmp/50%2off | 7 | %3 | 100%");
}

} // namespace
