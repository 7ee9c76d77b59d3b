/*
 * Saves sheet plans as picture files, either one picture of the current view or one file per plan
 * in a numbered series. The picture type comes from the file's extension, falling back to the type
 * chosen in the dialog, and the image is encoded in memory and then handed to an atomic file
 * write. Both savers render with waste hatching on and collect, in one PictureSaveResult, the
 * written paths, the failed paths with their reasons, and any drawing messages. The name helpers
 * also tell the four extensions written here apart from other known image extensions.
 */
#include "output/plan_image_files.h"

#include "model/fractional_double.h"
#include "model/solution2d.h"
#include "output/write_failure_reason.h"
#include "platform/file_writes.h"
#include "platform/files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace output {

namespace {

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string upperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Only the first occurrence of tail is checked: for A.PNG.PNG it is found at 1, and 1 + 4 is not
// 9, so the result is false.
bool endsWithFirst(const std::string& upperName, const std::string& tail)
{
    const size_t at = upperName.find(tail);
    return at != std::string::npos && at + tail.size() == upperName.size();
}

int truncToInt(double value)
{
    // Zero, negative values and NaN all give 0; values above 1e9 are capped at 1000000000 before
    // the cast.
    if (!(value > 0.0))
        return 0;
    return value > 1e9 ? 1000000000 : static_cast<int>(value);
}

} // namespace

PictureType PictureTypeOfName(const std::string& path, PictureType chosen)
{
    // Matched case-insensitively, so .JPG and .Jpeg both count as JPEG.
    const std::string extension = lowerCase(platform::extractFileExt(path));
    if (extension == ".jpeg" || extension == ".jpg")
        return PictureType::Jpeg;
    if (extension == ".bmp")
        return PictureType::Bmp;
    if (extension == ".png")
        return PictureType::Png;
    return chosen;
}

namespace {

bool isWrittenPictureName(const std::string& path)
{
    const std::string extension = lowerCase(platform::extractFileExt(path));
    return extension == ".jpeg" || extension == ".jpg" || extension == ".bmp" || extension == ".png";
}

} // namespace

bool IsOtherPictureTypeName(const std::string& path)
{
    std::string extension = lowerCase(platform::extractFileExt(path));
    // No extension, a bare dot, or one of the four written extensions is not counted as another
    // picture type.
    if (extension.size() < 2 || isWrittenPictureName(path))
        return false;
    // The leading dot is dropped before comparing with the bare names.
    extension.erase(0, 1);
    static const char* const kKnown[] = {"gif", "tif", "tiff", "webp", "svg", "heic", "heif", "avif", "jp2", "tga",
                                         "psd", "ico", "cur", "pbm", "pgm", "ppm", "xbm", "xpm", "jfif", "jxl"};
    for (const char* known : kKnown)
        if (extension == known)
            return true;
    // Besides the fixed list, any format the Qt image plugins report they can read also counts.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        if (format.toLower().toStdString() == extension)
            return true;
    return false;
}

std::optional<QString> PictureDialogName(const QString& path)
{
    const std::string name = path.toStdString();
    // The path is returned as given when its extension is any picture type, written here or not.
    if (isWrittenPictureName(name) || IsOtherPictureTypeName(name))
        return path;
    return std::nullopt;
}

std::string PictureExtension(PictureType type)
{
    switch (type) {
    case PictureType::Bmp: return ".bmp";
    case PictureType::Png: return ".png";
    case PictureType::Jpeg: break;
    }
    // JPEG is also the result for any value the switch does not name.
    return ".jpeg";
}

platform::WriteResult SavePlanPicture(const QImage& bitmap, const std::string& path, PictureType chosen)
{
    // An empty image or an empty path returns a default-constructed WriteResult without writing
    // anything.
    if (bitmap.isNull() || path.empty())
        return platform::WriteResult();
    const char* format = "JPEG";
    switch (PictureTypeOfName(path, chosen)) {
    case PictureType::Bmp: format = "BMP"; break;
    case PictureType::Png: format = "PNG"; break;
    case PictureType::Jpeg: break;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Encoding into memory first means a failed encode never touches the file on disk.
    if (!buffer.open(QIODevice::WriteOnly) || !bitmap.save(&buffer, format))
        return platform::WriteResult();
    buffer.close();
    // The whole encoded file goes to the atomic write in one piece.
    return platform::writeFileAtomic(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QSize SeriesPictureSize(double length, double width, int largestSize, int margin)
{
    if (!(length > 0.0) || !(width > 0.0))
        return {};
    // The longer side gets largestSize and the other side is scaled to match, each plus a margin
    // on both sides; e.g. 2000 by 1000 with 1000 and margin 10 gives 1020 by 520. Sides within
    // 1e-6 of each other take the second branch.
    if (length > width + 1e-6)
        return {largestSize + 2 * margin, truncToInt(width * largestSize / length + 2.0 * margin)};
    return {truncToInt(length * largestSize / width + 2.0 * margin), largestSize + 2 * margin};
}

std::vector<std::string> SeriesFileNames(const std::string& chosenPath, int count, PictureType chosen)
{
    const std::string folder = platform::extractFilePath(chosenPath);
    std::string extension = platform::extractFileExt(chosenPath);
    // A chosen name without an extension gets the extension of the dialog's type.
    if (extension.empty())
        extension = PictureExtension(chosen);
    std::string base = platform::extractFileName(chosenPath);
    const std::string upper = upperCase(base);
    // The tail is matched in upper case but cut from the original name, e.g. Plan.PNG for three
    // plans gives Plan 0.PNG, Plan 1.PNG and Plan 2.PNG in the same folder.
    for (const char* tail : {".JPEG", ".JPG", ".BMP", ".PNG"}) {
        if (endsWithFirst(upper, tail)) {
            base.erase(base.size() - std::string(tail).size());
            break;
        }
    }
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(folder + base + " " + std::to_string(i) + extension);
    return names;
}

PictureSaveResult SaveCurrentPlanPicture(const std::string& path, const Solution2D& solution, QSize imageSize,
                                         const results::PlanPictureView& view, double fittedZoom,
                                         const results::PlanDisplayOptions& options, PictureType chosen)
{
    PictureSaveResult result;
    // At least one pixel each way, so an empty size still gives an image to draw on.
    QImage scratch(std::max(imageSize.width(), 1), std::max(imageSize.height(), 1), QImage::Format_RGB32);
    results::PlanDisplayOptions pictureOptions = options;
    pictureOptions.hatchWastes = true;
    bool drawn = results::RenderLayoutToImage(scratch, solution, view, pictureOptions, true, &result.drawingMessages);
    // If drawing fails at a scale other than 100, it is tried once more at scale 100 with the
    // fitted zoom.
    if (!drawn && std::fabs(view.scale - 100.0) > 1e-6) {
        results::PlanPictureView fitted = view;
        fitted.zoom = fittedZoom;
        fitted.scale = 100.0;
        drawn = results::RenderLayoutToImage(scratch, solution, fitted, pictureOptions, true, &result.drawingMessages);
    }
    // A picture that could not be drawn is not written as if it had been.
    const platform::WriteResult saved = drawn ? SavePlanPicture(scratch, path, chosen) : platform::WriteResult();
    if (saved) {
        result.written.push_back(path);
    } else {
        result.ok = false;
        result.failedPaths.push_back(path);
        result.failedReasons.push_back(QString::fromStdU16String(writeFailureReason(saved)));
    }
    return result;
}

PictureSaveResult SaveAllPlanPictures(const std::string& chosenPath, const std::vector<const Solution2D*>& plans,
                                      const ImageSizeOptions& size, const results::PlanPictureView& view,
                                      const results::PlanDisplayOptions& options, PictureType chosen)
{
    PictureSaveResult result;
    // The longest side is held between 100 and 10000 pixels whatever the options say.
    const int largest = std::clamp(size.largestSize, 100, 10000);
    // Names are made for every plan up front, so index i pairs plan i with its file.
    const std::vector<std::string> names = SeriesFileNames(chosenPath, static_cast<int>(plans.size()), chosen);
    results::PlanDisplayOptions pictureOptions = options;
    pictureOptions.hatchWastes = true;
    for (size_t i = 0; i < plans.size(); ++i) {
        const Solution2D& plan = *plans[i];
        const double length = FractionToDouble(plan.length);
        const double width = FractionToDouble(plan.width);
        const QSize bitmapSize = SeriesPictureSize(length, width, largest, view.margin);
        bool drawn = false;
        QImage scratch;
        // A plan without a positive length and width gets an empty size, is never drawn, and its
        // file is not written.
        if (!bitmapSize.isEmpty()) {
            scratch = QImage(bitmapSize, QImage::Format_RGB32);
            results::PlanPictureView seriesView = view;
            // The zoom fits the plan inside the margins on both axes; taking the smaller ratio
            // keeps the whole plan in view.
            seriesView.zoom = std::min((bitmapSize.width() - 2.0 * view.margin) / length,
                                       (bitmapSize.height() - 2.0 * view.margin) / width);
            drawn = results::RenderLayoutToImage(scratch, plan, seriesView, pictureOptions, false,
                                                 &result.drawingMessages);
        }
        const platform::WriteResult saved =
            drawn ? SavePlanPicture(scratch, names[i], chosen) : platform::WriteResult();
        if (saved) {
            result.written.push_back(names[i]);
        } else {
            result.ok = false;
            result.failedPaths.push_back(names[i]);
            result.failedReasons.push_back(QString::fromStdU16String(writeFailureReason(saved)));
        }
    }
    return result;
}

} // namespace output
