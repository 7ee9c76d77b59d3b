#pragma once
// The small chooser that asks whether a catalog row gets a colour or a
// pattern picture, and the routine that applies the choice to a row of a
// catalog grid (the material and edge-band editors share both).

#include "platform/gui/form.h"

#include <QColor>
#include <QRadioButton>
#include <QString>

namespace gui {
class DataGrid;
}

class TfChooseColorPattern : public gui::Form {
    Q_OBJECT
public:
    explicit TfChooseColorPattern(QWidget* parent = nullptr);

    void FormShow();
    // Captions in the current language.
    void applyLanguageTexts();

    QRadioButton* rbColor;
    QRadioButton* rbPattern;
    gui::Button* bbOk;
    gui::Button* bbCancel;
};

namespace dialogs {

// The thumbnail every catalog picture is cut to.
inline constexpr int kThumbnailWidth = 32;
inline constexpr int kThumbnailHeight = 16;

// Asks colour or pattern and applies the answer to the row: a colour becomes
// the row's colour (no file), a pattern's top-left 32 x 16 pixels become a
// new BMP thumbnail in `pictureFolder` (created when missing) named after
// the chosen file. `lastColor` is where the colour dialog opens and keeps
// the colour chosen last. True when the row changed.
bool chooseColorOrPattern(TfChooseColorPattern& chooser, gui::DataGrid& grid, int colorCol, int row,
                          const QString& pictureFolder, QColor& lastColor);

// The first "<base>N.bmp", N from 0, that the folder lacks.
QString freeThumbnailName(const QString& pictureFolder, const QString& baseName);

} // namespace dialogs
