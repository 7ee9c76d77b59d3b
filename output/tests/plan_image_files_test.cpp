/*
 * Checks how cutting-plan pictures are saved. SeriesFileNames and SeriesPictureSize derive the
 * names and pixel sizes for a series. SaveCurrentPlanPicture saves one plan as shown at a zoom,
 * SaveAllPlanPictures writes one file per plan at a chosen largest size, and SavePlanPicture
 * writes a single image. Pictures are read back to check their size, their format judged from
 * content, and sample pixels. The fixture prepares a temporary folder, a GUI application for
 * drawing, and a view whose 30-pixel margin enters every size and position worked out below.
 */
#include "output/plan_image_files.h"

#include "platform/files.h"
#include "plan_test_support.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace output;
using output::test::samplePlan;

namespace {

class PlanImageFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        output::test::ensureGuiApplication();
        ASSERT_TRUE(m_dir.isValid());
        // This margin is added once to every expected pixel position and twice to every expected
        // picture size.
        m_view.margin = 30;
        m_view.font = QFont(QStringLiteral("DejaVu Sans"), 8);
    }
    std::string path(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }
    // Judges the format by the bytes, not the extension, so a .tif name holding JPEG data reports
    // jpeg.
    static QByteArray formatOf(const std::string& file)
    {
        QImageReader reader(QString::fromStdString(file));
        reader.setDecideFormatFromContent(true);
        return reader.format();
    }

    QTemporaryDir m_dir;
    results::PlanPictureView m_view;
    results::PlanDisplayOptions m_options;
};

// Numbers from 0 go before the extension, and .jpeg, .BMP, .png and .JPG keep their case. A name
// with no extension gets .jpeg, while .tif is kept in the stem and repeated after the number.
TEST(SeriesNames, FollowTheChosenNameAndCountFromZero)
{
    struct Case {
        std::string chosen;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"/d/plan.jpeg", {"/d/plan 0.jpeg", "/d/plan 1.jpeg", "/d/plan 2.jpeg"}},
        {"/d/plan.BMP", {"/d/plan 0.BMP", "/d/plan 1.BMP", "/d/plan 2.BMP"}},
        {"/d/plan", {"/d/plan 0.jpeg", "/d/plan 1.jpeg", "/d/plan 2.jpeg"}},
        {"/d/plan.png", {"/d/plan 0.png", "/d/plan 1.png", "/d/plan 2.png"}},
        {"/d/plan.JPG", {"/d/plan 0.JPG", "/d/plan 1.JPG", "/d/plan 2.JPG"}},
        {"/d/plan.tif", {"/d/plan.tif 0.tif", "/d/plan.tif 1.tif", "/d/plan.tif 2.tif"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeriesFileNames(c.chosen, 3), c.expected) << c.chosen;
    // A name without extension takes the one of the type chosen.
    EXPECT_EQ(SeriesFileNames("/d/plan", 1, PictureType::Bmp), std::vector<std::string>{"/d/plan 0.bmp"});
}

TEST(SeriesPictureSize, LongerSideGetsTheLargestSize)
{
    // The longer side scales to the largest size, then twice the margin is added: 2000 by 1000
    // with 1000 and 30 gives 1000+60 by 500+60, that is 1060 by 560.
    EXPECT_EQ(SeriesPictureSize(2000, 1000, 1000, 30), QSize(1060, 560));
    EXPECT_EQ(SeriesPictureSize(1000, 2000, 1000, 30), QSize(560, 1060));
    EXPECT_EQ(SeriesPictureSize(1500, 1500, 1000, 30), QSize(1060, 1060));
    // A zero side gives an empty size.
    EXPECT_TRUE(SeriesPictureSize(0, 1500, 1000, 30).isEmpty());
}

TEST_F(PlanImageFilesTest, CurrentPictureIsCutToTheSheetAndReadsBack)
{
    // At zoom 2 the 200 by 100 plan needs 400 by 200 pixels plus 30 on each side, 460 by 260. That
    // fits inside the 800 by 600 screen, so the picture is cut to the sheet.
    const Solution2D plan = samplePlan(200, 100);
    m_view.zoom = 2.0;
    const std::string file = path("current.jpeg");
    const PictureSaveResult r = SaveCurrentPlanPicture(file, plan, QSize(800, 600), m_view, 2.0, m_options);
    ASSERT_TRUE(r.ok);
    QImage back(QString::fromStdString(file));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(200 * 2 + 60, 100 * 2 + 60));
    EXPECT_EQ(formatOf(file), "jpeg");
    // Inside the piece, clear of its texts: white (JPEG is lossy).
    const QColor inside = back.pixelColor(30 + 2 * 15, 30 + 2 * 45);
    EXPECT_GT(inside.lightness(), 200);
    // The sheet outline at the margin is black.
    EXPECT_LT(back.pixelColor(30, 30 + 100).lightness(), 80);
}

// A 300 by 120 screen image is smaller than the 460 by 260 the sheet needs, and it is saved at its
// own size, not enlarged.
TEST_F(PlanImageFilesTest, SmallScreenImageKeepsItsSize)
{
    const Solution2D plan = samplePlan(200, 100);
    m_view.zoom = 2.0;
    const std::string file = path("small.bmp");
    ASSERT_TRUE(SaveCurrentPlanPicture(file, plan, QSize(300, 120), m_view, 2.0, m_options).ok);
    EXPECT_EQ(QImage(QString::fromStdString(file)).size(), QSize(300, 120));
}

TEST_F(PlanImageFilesTest, TheDataMatchesTheNameOrElseTheChosenType)
{
    const Solution2D plan = samplePlan(200, 100);
    m_view.zoom = 1.0;
    const struct {
        const char* name;
        PictureType chosen;
        const char* format;
    } cases[] = {
        {"shown.jpg", PictureType::Bmp, "jpeg"},  {"shown.JPEG", PictureType::Png, "jpeg"},
        {"shown.bmp", PictureType::Jpeg, "bmp"},  {"shown.Png", PictureType::Bmp, "png"},
        {"shown.pic", PictureType::Bmp, "bmp"},   {"shown.tif", PictureType::Jpeg, "jpeg"},
    };
    for (const auto& c : cases) {
        const std::string file = path(c.name);
        ASSERT_TRUE(SaveCurrentPlanPicture(file, plan, QSize(400, 300), m_view, 1.0, m_options, c.chosen).ok);
        EXPECT_EQ(formatOf(file), c.format) << c.name;
    }
    // BMP is exact: the inside of the piece is pure white.
    const QImage back(QString::fromStdString(path("shown.bmp")));
    // Pixel (50, 70) is sheet point (20, 40) at zoom 1.
    EXPECT_EQ(back.pixelColor(30 + 20, 30 + 40), QColor(Qt::white));
}

// The largest size of 400 goes to the longer side and 60 of margin is added: 2000 by 1000 gives
// 460 by 260, 1000 by 2000 gives 260 by 460, and 1500 square gives 460 by 460. Names follow
// SeriesFileNames, keeping the upper-case BMP.
TEST_F(PlanImageFilesTest, SeriesWritesOnePictureEachAtTheChosenSize)
{
    const Solution2D a = samplePlan(2000, 1000);
    const Solution2D b = samplePlan(1000, 2000);
    const Solution2D c = samplePlan(1500, 1500);
    ImageSizeOptions size;
    size.largestSize = 400;
    const PictureSaveResult r = SaveAllPlanPictures(path("plan.BMP"), {&a, &b, &c}, size, m_view, m_options);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.written.size(), 3u);
    EXPECT_EQ(QImage(QString::fromStdString(path("plan 0.BMP"))).size(), QSize(460, 260));
    EXPECT_EQ(QImage(QString::fromStdString(path("plan 1.BMP"))).size(), QSize(260, 460));
    EXPECT_EQ(QImage(QString::fromStdString(path("plan 2.BMP"))).size(), QSize(460, 460));
    EXPECT_EQ(formatOf(path("plan 2.BMP")), "bmp");
    // A point well inside plan 0's piece (x 10..1000, y 10..500 at 0.2 px per unit).
    EXPECT_EQ(QImage(QString::fromStdString(path("plan 0.BMP"))).pixelColor(30 + 40, 30 + 80), QColor(Qt::white));
}

TEST_F(PlanImageFilesTest, SizesOutsideTheDialogRangeAreBounded)
{
    const Solution2D a = samplePlan(200, 100);
    ImageSizeOptions size;
    // A largest size of 5 is raised before use: 160 by 110 means the 200 by 100 plan drawn at 100
    // by 50 plus the margin. The name without extension gets .jpeg.
    size.largestSize = 5;
    ASSERT_TRUE(SaveAllPlanPictures(path("tiny"), {&a}, size, m_view, m_options).ok);
    EXPECT_EQ(QImage(QString::fromStdString(path("tiny 0.jpeg"))).size(), QSize(160, 110));
}

// Saving into a folder that does not exist fails without creating it. failedPaths holds the chosen
// path, or one path per plan for a series, and the temporary folder stays empty.
TEST_F(PlanImageFilesTest, FailedSaveReportsThePathAndLeavesNoFile)
{
    const Solution2D plan = samplePlan(200, 100);
    m_view.zoom = 1.0;
    const std::string missingFolder = path("missing/plan.jpeg");
    const PictureSaveResult r = SaveCurrentPlanPicture(missingFolder, plan, QSize(400, 300), m_view, 1.0, m_options);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedPaths, std::vector<std::string>{missingFolder});
    EXPECT_FALSE(platform::folderExists(path("missing")));

    // {} passes default ImageSizeOptions; both plans write to the same missing folder, so both
    // paths fail.
    const PictureSaveResult all = SaveAllPlanPictures(path("missing/plan.bmp"), {&plan, &plan}, {}, m_view, m_options);
    EXPECT_FALSE(all.ok);
    EXPECT_EQ(all.failedPaths.size(), 2u);
    EXPECT_TRUE(platform::listFiles(m_dir.path().toStdString()).empty());
}

// Saving a null image over an existing file returns false. The old file keeps its size, and no
// other file is left beside it.
TEST_F(PlanImageFilesTest, FailedSaveKeepsTheOldFile)
{
    QImage bitmap(10, 10, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const std::string file = path("keep.bmp");
    ASSERT_TRUE(SavePlanPicture(bitmap, file));
    const int64_t before = platform::fileSize(file);
    EXPECT_FALSE(SavePlanPicture(QImage(), file));
    EXPECT_EQ(platform::fileSize(file), before);
    EXPECT_EQ(platform::listFiles(m_dir.path().toStdString()), std::vector<std::string>{"keep.bmp"});
}

// At zoom 0, RenderLayoutToImage returns false with no messages and leaves the red fill untouched,
// and SaveCurrentPlanPicture then writes no file.
TEST_F(PlanImageFilesTest, ZeroZoomDrawsNothing)
{
    const Solution2D plan = samplePlan(200, 100);
    QImage image(50, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    std::vector<QString> messages;
    m_view.zoom = 0.0;
    EXPECT_FALSE(results::RenderLayoutToImage(image, plan, m_view, m_options, true, &messages));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_FALSE(SaveCurrentPlanPicture(path("zero.bmp"), plan, QSize(50, 40), m_view, 0.0, m_options).ok);
    EXPECT_FALSE(platform::fileExists(path("zero.bmp")));
}

} // namespace
