#pragma once
// The interface settings: how the cutting plans are drawn (font, pen, what
// each piece shows, how edge bands show), how the grids edit edge bands,
// trims and grinding, the grouping options, the basic-CNC switch and the
// user's company data with a logo. The controls are the live settings: the
// main window and the plan drawings read them directly.

#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/font_dialog.h"
#include "platform/gui/form.h"
#include "platform/gui/interaction.h"
#include "platform/gui/up_down.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <string>

class interface_settings;

class TfSetariInterfata : public gui::Form {
    Q_OBJECT
public:
    explicit TfSetariInterfata(QWidget* parent = nullptr);
    ~TfSetariInterfata() override;

    void FormShow();
    void FormDestroy();
    void bbCancelClick();
    void bBrowseClick();
    void bbFontClick();
    void eCustomTextOnEachDemandPieceExit();
    void SetDefaultValues();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);

    // Captions and hints from the text slots of the current language.
    void applyLanguageTexts();

    // The logo's file, as chosen with the open dialog or stored; it may name
    // no file any more.
    QString logoPath() const { return odLogo.fileName; }

    // This dialog's share of the project's display settings: texts trimmed
    // on the way into the record.
    void readInterfaceSettings(interface_settings& settings) const;
    void writeInterfaceSettings(const interface_settings& settings);

    QTabWidget* PageControl1;

    // Drawing of the cutting plans.
    QWidget* tsInterfaceGraphics;
    gui::Button* bbFont;
    // Its font is the text font of the plans.
    gui::FontDialog FontDialog1;
    gui::CheckBox* cbShowWasteLabel;
    gui::CheckBox* cbShowCustomerName;
    gui::CheckBox* cbTotalCuttingLength;
    gui::CheckBox* cbShowCant;
    gui::CheckBox* cbHorizontalLabelsAlways;
    gui::CheckBox* cbShowCustomTextOnEachDemandPiece;
    gui::Edit* eCustomTextOnEachDemandPiece;
    QLabel* lLineThickness;
    // The up-down and its edit are one control.
    gui::UpDown* udLineThickness;
    gui::UpDown* eLineThickness;
    QGroupBox* gbWhatToShow;
    gui::RadioButton* rbFullInfo;
    gui::RadioButton* rbPieceIndex;
    QGroupBox* gbShowCant;
    gui::RadioButton* rbShowEdgeBandName;
    gui::RadioButton* rbShowColorBand;

    // Grid editing and grouping.
    QWidget* tsOthers;
    gui::CheckBox* cbGroupPartsAfterLoadingFromFile;
    gui::CheckBox* cbGroupSimilarLayouts;
    gui::CheckBox* cbShowEdgeBandSettingsInANewWindow;
    gui::CheckBox* cbShowTrimMarginSettingsInANewWindow;
    gui::CheckBox* cbShowGrindingSettingsInANewWindow;
    gui::CheckBox* cbSetTheSameEdgeBandForAllEdges;
    gui::CheckBox* cbSetTheSameTrimForAllEdges;
    gui::CheckBox* cbSetTheSameGrindingForAllEdges;
    gui::CheckBox* cbGenerateCNC;
    gui::CheckBox* cbDisplayTheSizeForSmallWaste;

    // The user's company.
    QWidget* tsCompanyInfo;
    QLabel* lName;
    gui::Edit* eCompanyName;
    QLabel* lAddress;
    gui::Edit* eAddress1;
    gui::Edit* eAddress2;
    QLabel* lCity;
    gui::Edit* eCity;
    QLabel* lZip;
    gui::Edit* eZip;
    QLabel* lEmail;
    gui::Edit* eEmail;
    QLabel* lPhone;
    gui::Edit* ePhone;
    QLabel* lLogo;
    QLabel* iLogo;
    gui::Button* bBrowse;
    // The logo's open dialog; its file name is the logo path.
    gui::FileDialogOptions odLogo;

    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    void buildGraphicsPage();
    void buildOthersPage();
    void buildCompanyPage();
    // Loads the picture of iLogo; false, the picture as it was, when the file
    // does not read as a picture.
    bool loadLogo(const QString& path);
    void showFontOnButton(bool withDots);

    // The Cancel snapshot.
    struct Snapshot {
        bool showCant = true;
        bool totalCuttingLength = false;
        QString companyName, address1, address2, phone, email;
        bool showEdgeBandName = true;
        bool fullInfo = true;
        bool groupSimilarLayouts = true;
        bool showCustomerName = false;
        bool generateCNC = false;
        bool edgeBandSettingsInANewWindow = false;
        bool trimMarginSettingsInANewWindow = false;
        bool grindingSettingsInANewWindow = false;
        QString customText;
        bool showCustomText = false;
        int lineThickness = 1;
        QFont font;
        bool sameEdgeBandForAllEdges = false;
        bool sameTrimForAllEdges = false;
        bool sameGrindingForAllEdges = false;
        bool groupPartsAfterLoadingFromFile = false;
        bool displayTheSizeForSmallWaste = true;
    };
    Snapshot m_snapshot;
};
