/*
 * Builds the small colour-or-pattern chooser and applies its answer to one catalog grid row. The
 * form holds only the two radio buttons and OK/Cancel. chooseColorOrPattern shows it modally, then
 * either asks for a colour or reads a picture file. A picture is cut into a thumbnail, which is
 * saved under a free name in the picture folder, and the result is written into the row's colour
 * object and cell.
 */
#include "dialogs/choose_color_pattern.h"

#include "dialogs/catalog_grid.h"
#include "dialogs/dialog_texts.h"
#include "languages/slot_qstring.h"
#include "platform/files.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

TfChooseColorPattern::TfChooseColorPattern(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fChooseColorPattern"));
    rbColor = new QRadioButton(this);
    rbPattern = new QRadioButton(this);
    // Colour is the answer when the person just presses OK.
    rbColor->setChecked(true);
    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    setCancelButton(bbCancel);

    auto* choices = new QHBoxLayout;
    choices->addWidget(rbColor);
    choices->addWidget(rbPattern);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    onShow = [this] { FormShow(); };
    applyLanguageTexts();
}

void TfChooseColorPattern::applyLanguageTexts()
{
    setWindowTitle(lt(txtChoose));
    bbCancel->setText(lt(txtCancelIt));
    rbColor->setText(lt(txtColor));
    rbPattern->setText(lt(txtPattern));
}

void TfChooseColorPattern::FormShow()
{
    // Fits the form to its captions, which change with the language.
    adjustSize();
}

namespace dialogs {

QString freeThumbnailName(const QString& pictureFolder, const QString& baseName)
{
    // The loop has no upper bound and ends at the first free number: with oak0.bmp and oak1.bmp
    // present, base oak gives oak2.bmp.
    for (int n = 0;; ++n) {
        const QString name = baseName + QString::number(n) + QStringLiteral(".bmp");
        if (!QFileInfo::exists(QDir(pictureFolder).filePath(name)))
            return name;
    }
}

bool chooseColorOrPattern(TfChooseColorPattern& chooser, gui::DataGrid& grid, int colorCol, int row,
                          const QString& pictureFolder, QColor& lastColor)
{
    if (!grid.isDataRow(row))
        return false;
    if (gui::Interaction::showModal(chooser) != gui::ModalResult::Ok)
        return false;

    if (chooser.rbColor->isChecked()) {
        const std::optional<QColor> chosen = gui::Interaction::chooseColor(lastColor);
        // A cancelled colour dialog leaves both the row and lastColor as they were.
        if (!chosen)
            return false;
        lastColor = *chosen;
        opt_mat& object = rowColorObject(grid, colorCol, row);
        object.color = valueFromColor(*chosen);
        object.filename.clear();
        grid.clearCellPicture(colorCol, row);
        grid.setCellBackground(colorCol, row, colorFromValue(object.color));
        return true;
    }

    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // stops here, before any file is asked for.
    if (!QDir().mkpath(pictureFolder)) {
        gui::Interaction::error(lt(txtCannotSaveTheFile) + QLatin1Char(' ') + pictureFolder);
        return false;
    }
    gui::FileDialogOptions options;
    options.filter = gui::filterFromPipes(dlgtext::picturesFilter());
    options.folder = pictureFolder;
    const std::optional<gui::FileChoice> file = gui::Interaction::openFile(options);
    if (!file)
        return false;

    // The picture is read before the row changes, so a file that is no
    // picture leaves the row as it was.
    QImage picture;
    if (!picture.load(file->path)) {
        gui::Interaction::error(dlgtext::cannotLoadThePicture() + QLatin1Char(' ') + file->path);
        return false;
    }
    QImage thumbnail(kThumbnailWidth, kThumbnailHeight, QImage::Format_RGB32);
    // A picture smaller than 32 x 16 leaves the rest of the thumbnail white.
    thumbnail.fill(Qt::white);
    {
        // The painter lives in its own block so that painting has ended before the thumbnail is
        // saved.
        QPainter painter(&thumbnail);
        painter.drawImage(QPoint(0, 0), picture); // cut, never shrunk
    }
    // The name comes from the chosen file without its last suffix: wood.grain.jpg gives
    // wood.grain0.bmp, or the next free number.
    const QString name = freeThumbnailName(pictureFolder, QFileInfo(file->path).completeBaseName());
    if (!thumbnail.save(QDir(pictureFolder).filePath(name), "BMP")) {
        gui::Interaction::error(lt(txtCannotSaveTheFile) + QLatin1Char(' ') + QDir(pictureFolder).filePath(name));
        return false;
    }
    opt_mat& object = rowColorObject(grid, colorCol, row);
    // While a picture is named, the colour is set to a fixed value, and the file name stored is
    // the bare name inside the picture folder.
    object.color = 0xFFFFFF;
    object.filename = name;
    grid.setCellPicture(colorCol, row, QPixmap::fromImage(thumbnail));
    return true;
}

} // namespace dialogs
