#pragma once
// The two label settings dialogs: demand labels (TfDemandPrintSticker) and
// stock labels (TfInventoryPrintSticker). Each holds the layout of a sheet
// of adhesive labels and the choice of text lines, shows a small preview,
// and ends with Print (OK) or Cancel. The controls are the live settings:
// the label printout reads them. Registry values are loaded when a dialog is
// made and saved when it is destroyed.

#include "output/label_printing.h"
#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/font_dialog.h"
#include "platform/gui/form.h"
#include "platform/gui/up_down.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class adhesive_label;
namespace platform {
class Registry;
}

// The paper of the preview: its outline, and the label cells between the
// margin lines, which the dialog computes.
class StickerPaperShape : public QFrame {
    Q_OBJECT
public:
    explicit StickerPaperShape(QWidget* parent = nullptr);
    // The cells in the coordinates of the shape's parent.
    std::function<std::vector<QRect>()> cells;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// What both dialogs share: the controls named alike, the preview, Cancel
// and the font button.
class TfPrintStickerBase : public gui::Form {
    Q_OBJECT
public:
    void FormShow();
    void bbCancelClick();
    void bbFontClick();
    void eCustomMessageChange();
    // The margin handlers move their line to the proposed position; a
    // change is always allowed.
    void udLeftChangingEx(int newValue);
    void udTopChangingEx(int newValue);
    void udRightChangingEx(int newValue);
    void udBottomChangingEx(int newValue);
    void udMarginsOfTheLabelChangingEx(int newValue);

    // The layout and font the printout takes.
    output::LabelSheetSettings sheetSettings() const;
    // The label cells of the paper preview, between its margin lines, in the
    // coordinates of the preview area: rows x columns rectangles.
    std::vector<QRect> previewLabelCells() const;

    gui::CheckBox* cbPrint2D;
    gui::CheckBox* cbPrint1D;
    QLabel* l2DPieces;
    QLabel* l1DPieces;
    QLabel* lNr2D;
    QLabel* lNr1D;

    QGroupBox* gbWhatToPrint;
    gui::CheckBox* cbCompanyName = nullptr;
    gui::CheckBox* cbPieceSize = nullptr;
    gui::CheckBox* cbMaterial = nullptr;
    gui::CheckBox* cbCustomMessage = nullptr;
    gui::Edit* eCustomMessage;

    // Its font is the label font.
    gui::FontDialog FontDialog1;
    gui::Button* bbFont;

    // Each up-down and its edit are one control.
    QLabel* lRows;
    gui::UpDown* udRows;
    gui::UpDown* eRows;
    QLabel* lColumns;
    gui::UpDown* udColumns;
    gui::UpDown* eColumns;
    QLabel* lDistanceBetweenRows;
    gui::UpDown* udDistanceBetweenRows;
    gui::UpDown* eDistanceBetweenRows;
    QLabel* lMarginsOfTheLabel;
    gui::UpDown* udMarginsOfTheLabel;
    gui::UpDown* eMarginsOfTheLabel;

    QGroupBox* gbStickerMargins;
    QLabel* lTopStickerMargin;
    gui::UpDown* udTop;
    gui::UpDown* eTopStickerMargin;
    QLabel* lLeftStickerMargin;
    gui::UpDown* udLeft;
    gui::UpDown* eLeftStickerMargin;
    QLabel* lRightStickerMargin;
    gui::UpDown* udRight;
    gui::UpDown* eRightStickerMargin;
    QLabel* lBottomStickerMargin;
    gui::UpDown* udBottom;
    gui::UpDown* eBottomStickerMargin;

    // The preview: the paper with its four margin lines, and one label.
    QGroupBox* gbPreview;
    QWidget* pPreview;
    StickerPaperShape* sPaper;
    QFrame* sLeft;
    QFrame* sTop;
    QFrame* sRight;
    QFrame* sBottom;
    QFrame* sLabel;
    QLabel* lPreviewCompanyName = nullptr;
    QLabel* lPreviewPieceSize = nullptr;
    QLabel* lPreviewCustomMessage = nullptr;
    QLabel* lPreviewMaterial = nullptr;

    gui::Button* btnPrint;
    gui::Button* bbCancel;

protected:
    TfPrintStickerBase(int minLabelMargin, int labelMargin, QWidget* parent);

    // Preview lines: left-aligned ones start at the label margin, the
    // right-aligned ones end at it; the custom message line stays put.
    enum class PreviewAlign { Left, Right, Fixed };
    QLabel* makePreviewLine(const QString& text, int slot, PreviewAlign align);
    // A line box and the preview line it shows or hides.
    gui::CheckBox* makeLineBox(const QString& caption, QLabel* previewLine);
    // Lays the form out once the subclass has made its own controls: the
    // line boxes in the order given, the custom message box with its edit.
    void finishForm(const std::vector<gui::CheckBox*>& lineBoxes);

    // Places the margin lines and the preview lines after a change from
    // code, which runs no up-down handler.
    void placeMarginLines();
    void placePreviewTexts(int labelMargin);

    // Reading and writing the registry: the margins with their older form,
    // and the font, whose attributes are each optional.
    void readStickerMargins(const platform::Registry& registry, const char* bottom, const char* top,
                            const char* left, const char* right);
    void readStickerFont(const platform::Registry& registry, const char* size, const char* name, const char* bold,
                         const char* italic);
    void writeStickerFont(platform::Registry& registry, const char* size, const char* name, const char* bold,
                          const char* italic) const;

    // The settings shared by both kinds of label record.
    void readSharedLabelOptions(adhesive_label& record) const;
    void writeSharedLabelOptions(const adhesive_label& record);

    // "Tahoma, 8 ..." when shown, "Tahoma, 8" once a font was chosen.
    void showFontOnButton(bool withDots);

private:
    int marginLineX(int position, bool right) const;
    int marginLineY(int position, bool bottom) const;
    void previewMarginChanged(gui::UpDown* upDown, int newValue);

    struct PreviewLine {
        QLabel* label;
        int slot;
        PreviewAlign align;
    };
    std::vector<PreviewLine> m_previewLines;
    std::vector<std::pair<gui::CheckBox*, QLabel*>> m_lineBoxes;

    // The Cancel snapshot, taken when the dialog is shown.
    struct Snapshot {
        std::vector<bool> boxes; // the two Print boxes, then the line boxes
        int rows = 8;
        int columns = 3;
        int top = 0;
        int left = 0;
        int right = 0;
        int bottom = 0;
        int distance = 10;
        int labelMargin = 0;
    };
    std::vector<gui::CheckBox*> snapshotBoxes() const;
    Snapshot m_snapshot;
    // The spare font.
    QFont m_font;
};

class TfDemandPrintSticker : public TfPrintStickerBase {
    Q_OBJECT
public:
    explicit TfDemandPrintSticker(QWidget* parent = nullptr);
    ~TfDemandPrintSticker() override;

    void FormDestroy();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);
    // Rows 8, columns 3, distance 10, every margin 0, both Print boxes
    // checked, Tahoma 8; the line boxes and the font style stay. Writes
    // nothing.
    void SetDefaultValues();
    void applyLanguageTexts();

    // The demand label record of a project file, from and to the controls.
    void readAdhesiveLabel(adhesive_label& record) const;
    void writeAdhesiveLabel(const adhesive_label& record);

    gui::CheckBox* cbDemandLabel;
    gui::CheckBox* cbClientName;
    gui::CheckBox* cbCant;
    gui::CheckBox* cbDate;
    QLabel* lPreviewClient;
    QLabel* lPreviewDemandLabel;
    QLabel* lPreviewCant;
    QLabel* lPreviewDate;
};

class TfInventoryPrintSticker : public TfPrintStickerBase {
    Q_OBJECT
public:
    explicit TfInventoryPrintSticker(QWidget* parent = nullptr);
    ~TfInventoryPrintSticker() override;

    void FormDestroy();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);
    void applyLanguageTexts();

    // The inventory label record of a project file; the customer, edge band
    // and date fields are neither read nor written.
    void readAdhesiveLabel(adhesive_label& record) const;
    void writeAdhesiveLabel(const adhesive_label& record);

    gui::CheckBox* cbInventoryLabel;
    QLabel* lPreviewInventoryLabel;
};
