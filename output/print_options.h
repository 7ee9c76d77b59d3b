#pragma once
// The print options of cutting plans: what each piece shows, how many sheets
// go on one page, the magnification, whether only the used part of a sheet
// is printed, whether wastes are hatched, the page margins and the print
// font. The controls are the live settings: the plan printout and the grid
// printouts read them each time they print.

#include "platform/gui/check_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/font_dialog.h"
#include "platform/gui/form.h"
#include "platform/gui/up_down.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>

#include <string>

class interface_settings;

namespace output {
// The program's settings key, under the current user; the same key the
// settings dialogs use.
inline const std::string kRegistryKey = "Software\\Brenvik\\Sawrill\\5.9";
} // namespace output

class TfPrintOptions : public gui::Form {
    Q_OBJECT
public:
    explicit TfPrintOptions(QWidget* parent = nullptr);
    ~TfPrintOptions() override;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void bbCancelClick();
    void udHorizontalClick();
    void eHorizontalChange();
    void cbScaleChange();
    void udTopPrinterMarginClick(gui::UpDown& clicked);
    void bbFontClick();
    void SetDefaultValues();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);

    // Captions from the text slots of the current language.
    void applyLanguageTexts();

    // This dialog's share of the project's display settings. The
    // magnification is left to the caller, which reads and writes the text
    // of cbScale with its percent parser.
    void readInterfaceSettings(interface_settings& settings) const;
    void writeInterfaceSettings(const interface_settings& settings);

    QGroupBox* gbWhatToPrint;
    gui::RadioButton* rbFullInfo;
    gui::RadioButton* rbPieceIndex;

    QLabel* lColiPerPage;
    QLabel* lHorizontal;
    // Each up-down and its edit are one control.
    gui::UpDown* udHorizontal;
    gui::UpDown* eHorizontal;
    QLabel* lVertical;
    gui::UpDown* udVertical;
    gui::UpDown* eVertical;
    QLabel* lMagnify;
    // Disabled: the magnification comes from a project file and goes back to
    // "100%" when the sheets per page change.
    gui::ComboBox* cbScale;
    gui::CheckBox* cbPrintOnlyUsablePart;
    gui::CheckBox* cbFillWastes;

    QGroupBox* gbStickerMargins;
    QLabel* lTopPrinterMargin;
    gui::UpDown* udTopPrinterMargin;
    gui::UpDown* eTopPrinterMargin;
    QLabel* lLeftPrinterMargin;
    gui::UpDown* udLeftPrinterMargin;
    gui::UpDown* eLeftPrinterMargin;
    QLabel* lRightPrinterMargin;
    gui::UpDown* udRightPrinterMargin;
    gui::UpDown* eRightPrinterMargin;
    QLabel* lBottomPrinterMargin;
    gui::UpDown* udBottomPrinterMargin;
    gui::UpDown* eBottomPrinterMargin;

    // Its font is the print font of the texts on printed plans.
    gui::FontDialog FontDialog1;
    gui::Button* bbFont;
    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    // OK is refused, with a word, when the sheets per page would not fit
    // between the margins.
    bool sheetsFitBetweenMargins() const;
    void showFontOnButton(bool withDots);
    void setMagnificationTo100();

    // The Cancel snapshot.
    bool m_fullInfo = true;
    int m_horizontal = 1;
    int m_vertical = 1;
    bool m_fillWastes = true;
    int m_topMargin = 1;
    int m_leftMargin = 1;
    int m_rightMargin = 1;
    int m_bottomMargin = 1;
    QFont m_font;
};
