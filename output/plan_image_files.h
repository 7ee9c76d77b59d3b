#pragma once
// Sheet plans written as picture files: the plan as shown, cut down to the
// sheet, or every plan as a numbered series at a chosen largest side. The
// data matches the name: JPEG for ".jpg" and ".jpeg", BMP for ".bmp", PNG
// for ".png" (any case); any other name gets the type chosen in the dialog.

#include "platform/file_guard.h"
#include "results/plan_images.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class Solution2D;

namespace output {

// The choice of the image-size dialog (`Imagesize`).
struct ImageSizeOptions {
    int largestSize = 1000; // ImageLargestSize, 100 .. 10000
};

enum class PictureType { Jpeg, Bmp, Png };

// The type a file name asks for by its extension; `chosen` for a name whose
// extension is none of the picture ones.
PictureType PictureTypeOfName(const std::string& path, PictureType chosen);

// True when the name's extension is that of a picture type not written here
// (".gif", ".tif", ".webp" and the like): such a name is refused, since data
// of another type under it would not open as what the name says.
bool IsOtherPictureTypeName(const std::string& path);

// A picture save dialog's writtenName: a name with a picture extension goes
// as it is (written as that type, or refused when it is another type);
// nothing for any other name, which gets the chosen type's extension.
std::optional<QString> PictureDialogName(const QString& path);

// The extension a name without one gets for a type: ".jpeg", ".bmp", ".png".
std::string PictureExtension(PictureType type);

// Writes the bitmap under `path` through a temporary file renamed over it,
// in the type the name asks for (`chosen` when it asks for none). False (and
// no file left behind, the old one untouched) when it cannot be written,
// with the system's reason where the file itself failed.
platform::WriteResult SavePlanPicture(const QImage& bitmap, const std::string& path, PictureType chosen = PictureType::Jpeg);

// The bitmap of picture `i` of a series: the longer side of the sheet gets
// `largestSize` pixels plus the margins.
QSize SeriesPictureSize(double length, double width, int largestSize, int margin);

// The file names of a series of `count` pictures for the chosen name:
// folder + base name + " " + index + extension, the index from 0, an empty
// extension becoming the chosen type's and a closing picture extension
// (".jpeg", ".jpg", ".bmp", ".png", any case) dropped from the base name.
std::vector<std::string> SeriesFileNames(const std::string& chosenPath, int count,
                                         PictureType chosen = PictureType::Jpeg);

// What a save wrote and what went wrong.
struct PictureSaveResult {
    bool ok = true;
    std::vector<std::string> written;
    std::vector<std::string> failedPaths;     // "Cannot save the file:" with each
    std::vector<QString> failedReasons;       // why, where known, one a failed file
    std::vector<QString> drawingMessages;     // from the painter, in order
};

// The shown plan as on screen, cut down to the drawn sheet. `imageSize` is
// the on-screen plan image; `fittedZoom` is the 100 % zoom, used when the
// shown scale could not be drawn.
PictureSaveResult SaveCurrentPlanPicture(const std::string& path, const Solution2D& solution, QSize imageSize,
                                         const results::PlanPictureView& view, double fittedZoom,
                                         const results::PlanDisplayOptions& options,
                                         PictureType chosen = PictureType::Jpeg);

// Every plan in order as a numbered series; wastes are always hatched.
PictureSaveResult SaveAllPlanPictures(const std::string& chosenPath, const std::vector<const Solution2D*>& plans,
                                      const ImageSizeOptions& size, const results::PlanPictureView& view,
                                      const results::PlanDisplayOptions& options,
                                      PictureType chosen = PictureType::Jpeg);

} // namespace output
