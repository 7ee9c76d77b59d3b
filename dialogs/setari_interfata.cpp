/*
 * A tabbed settings dialog covering how cutting plans are drawn, further behaviour switches, and
 * company details with a logo. The constructor builds the three pages and then loads stored values
 * under dialogs::kRegistryKey; the destructor saves them back. Each time the dialog shows,
 * FormShow takes a snapshot of the fields, and Cancel writes that snapshot back into the widgets.
 * readInterfaceSettings and writeInterfaceSettings move the fields to and from an
 * interface_settings record, as 0/1 flags, trimmed texts and the font dialog's font. The company
 * texts and the custom piece text are checked as they change, and a text the settings refuse is
 * put back.
 */
#include "dialogs/setari_interfata.h"

#include "dialogs/interface_texts.h"
#include "dialogs/size_field.h"
#include "model/interface_settings.h"
#include "output/cell_refusal.h"
#include "platform/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// Largest side of the logo preview; bigger pictures are scaled down to fit it.
constexpr int kLogoSize = 145;

// Trim helpers: the QString form serves the snapshot and the exit handler, the u16string form
// serves the record.
QString trimmed(const QString& text)
{
    return QString::fromStdU16String(platform::trim(text.toStdU16String()));
}

std::u16string trimmedText(const gui::Edit& edit)
{
    return platform::trim(edit.text().toStdU16String());
}

QString fromRecord(const my_w_string& text)
{
    return QString::fromStdU16String(text.text);
}

// The edit's text goes into the settings, for the next start: a text they
// could not keep as it is (pasted, most likely: typing gives no control
// character) is refused as it comes in, said, and the edit takes back what
// it held.
void takeOnlyTextsTheSettingsKeep(gui::Edit* edit)
{
    // The last accepted text lives in a shared_ptr that the lambda co-owns, so it outlives this
    // call and each edit has its own copy. Assigning onChange replaces any handler set earlier. If
    // putting back the old text fires onChange again, the first test returns at once.
    auto kept = std::make_shared<QString>(edit->text());
    edit->onChange = [edit, kept] {
        const QString now = edit->text();
        if (now == *kept)
            return;
        if (settingRefused(now)) {
            edit->setText(*kept);
            return;
        }
        *kept = now;
    };
}

} // namespace

TfSetariInterfata::TfSetariInterfata(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fSetariInterfata"));

    // The form's own font for the plans until a stored or default one comes.
    FontDialog1.setFont(QFont(QStringLiteral("Tahoma"), 10));

    // The pages must be built before the loop below, because the loop reaches the edits they
    // create.
    PageControl1 = new QTabWidget(this);
    buildGraphicsPage();
    buildOthersPage();
    buildCompanyPage();

    bbOk = new gui::Button(ifacetext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    // Buttons other than OK are not auto-default, so Enter keeps going to OK even while one of
    // them has focus.
    bbCancel->setAutoDefault(false);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    for (gui::Edit* edit :
         {eCustomTextOnEachDemandPiece, eCompanyName, eAddress1, eAddress2, eCity, eZip, eEmail, ePhone})
        takeOnlyTextsTheSettingsKeep(edit);

    // Stored values load after the texts are set, and the font button then shows the loaded font
    // with its dots.
    onShow = [this] { FormShow(); };
    applyLanguageTexts();
    LoadFromRegistry(dialogs::kRegistryKey);
    showFontOnButton(true);
}

TfSetariInterfata::~TfSetariInterfata()
{
    // Saving here stores whatever the widgets hold when the form goes; after Cancel, that is the
    // snapshot put back.
    FormDestroy();
}

void TfSetariInterfata::buildGraphicsPage()
{
    tsInterfaceGraphics = new QWidget;
    QWidget* page = tsInterfaceGraphics;
    bbFont = new gui::Button(QString(), page);
    bbFont->setAutoDefault(false);
    bbFont->onClick = [this] { bbFontClick(); };
    cbShowWasteLabel = new gui::CheckBox(QString(), page);
    cbShowCustomerName = new gui::CheckBox(QString(), page);
    cbTotalCuttingLength = new gui::CheckBox(QString(), page);
    cbShowCant = new gui::CheckBox(QString(), page);
    cbShowCant->setChecked(true);
    cbHorizontalLabelsAlways = new gui::CheckBox(QString(), page);
    cbShowCustomTextOnEachDemandPiece = new gui::CheckBox(QString(), page);
    eCustomTextOnEachDemandPiece = new gui::Edit(page);
    eCustomTextOnEachDemandPiece->onExit = [this] { eCustomTextOnEachDemandPieceExit(); };
    lLineThickness = new QLabel(page);
    udLineThickness = new gui::UpDown(1, 5, 1, page);
    // eLineThickness names the same control as udLineThickness.
    eLineThickness = udLineThickness;

    gbWhatToShow = new QGroupBox(page);
    rbFullInfo = new gui::RadioButton(QString(), gbWhatToShow);
    rbFullInfo->setChecked(true);
    rbPieceIndex = new gui::RadioButton(QString(), gbWhatToShow);
    auto* whatLayout = new QVBoxLayout(gbWhatToShow);
    whatLayout->addWidget(rbFullInfo);
    whatLayout->addWidget(rbPieceIndex);

    gbShowCant = new QGroupBox(page);
    rbShowEdgeBandName = new gui::RadioButton(QString(), gbShowCant);
    rbShowEdgeBandName->setChecked(true);
    rbShowColorBand = new gui::RadioButton(QString(), gbShowCant);
    auto* bandLayout = new QVBoxLayout(gbShowCant);
    bandLayout->addWidget(rbShowEdgeBandName);
    bandLayout->addWidget(rbShowColorBand);

    auto* thickness = new QHBoxLayout;
    thickness->addWidget(lLineThickness);
    thickness->addWidget(udLineThickness);
    thickness->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(bbFont);
    for (QWidget* w : std::initializer_list<QWidget*>{cbShowWasteLabel, cbShowCustomerName, cbTotalCuttingLength,
                                                      cbShowCant, cbHorizontalLabelsAlways,
                                                      cbShowCustomTextOnEachDemandPiece, eCustomTextOnEachDemandPiece})
        left->addWidget(w);
    left->addLayout(thickness);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(gbWhatToShow);
    right->addWidget(gbShowCant);
    right->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(right);
    PageControl1->addTab(page, QString());
}

void TfSetariInterfata::buildOthersPage()
{
    tsOthers = new QWidget;
    QWidget* page = tsOthers;
    cbGroupPartsAfterLoadingFromFile = new gui::CheckBox(QString(), page);
    cbGroupSimilarLayouts = new gui::CheckBox(QString(), page);
    cbGroupSimilarLayouts->setChecked(true);
    cbShowEdgeBandSettingsInANewWindow = new gui::CheckBox(QString(), page);
    cbShowTrimMarginSettingsInANewWindow = new gui::CheckBox(QString(), page);
    cbShowGrindingSettingsInANewWindow = new gui::CheckBox(QString(), page);
    cbSetTheSameEdgeBandForAllEdges = new gui::CheckBox(QString(), page);
    cbSetTheSameTrimForAllEdges = new gui::CheckBox(QString(), page);
    cbSetTheSameGrindingForAllEdges = new gui::CheckBox(QString(), page);
    cbGenerateCNC = new gui::CheckBox(QString(), page);
    cbDisplayTheSizeForSmallWaste = new gui::CheckBox(ifacetext::displayTheSizeForSmallWaste(), page);
    cbDisplayTheSizeForSmallWaste->setChecked(true);
    auto* layout = new QVBoxLayout(page);
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbGroupPartsAfterLoadingFromFile, cbGroupSimilarLayouts, cbShowEdgeBandSettingsInANewWindow,
             cbShowTrimMarginSettingsInANewWindow, cbShowGrindingSettingsInANewWindow, cbSetTheSameEdgeBandForAllEdges,
             cbSetTheSameTrimForAllEdges, cbSetTheSameGrindingForAllEdges, cbGenerateCNC, cbDisplayTheSizeForSmallWaste})
        layout->addWidget(w);
    layout->addStretch();
    PageControl1->addTab(page, QString());
}

void TfSetariInterfata::buildCompanyPage()
{
    tsCompanyInfo = new QWidget;
    QWidget* page = tsCompanyInfo;
    lName = new QLabel(page);
    eCompanyName = new gui::Edit(page);
    lAddress = new QLabel(page);
    eAddress1 = new gui::Edit(page);
    eAddress2 = new gui::Edit(page);
    lCity = new QLabel(page);
    eCity = new gui::Edit(page);
    lZip = new QLabel(page);
    eZip = new gui::Edit(page);
    lEmail = new QLabel(ifacetext::email(), page);
    eEmail = new gui::Edit(page);
    lPhone = new QLabel(page);
    ePhone = new gui::Edit(page);
    lLogo = new QLabel(page);
    iLogo = new QLabel(page);
    iLogo->setFixedSize(kLogoSize, kLogoSize);
    iLogo->setAlignment(Qt::AlignCenter);
    iLogo->setFrameShape(QFrame::StyledPanel);
    bBrowse = new gui::Button(ifacetext::browse(), page);
    bBrowse->setAutoDefault(false);
    bBrowse->onClick = [this] { bBrowseClick(); };
    // The logo dialog's filter is built from a pipe-separated text.
    odLogo.filter = gui::filterFromPipes(ifacetext::logoFilter());
    odLogo.defaultSuffix = ifacetext::logoExtension();

    auto* fields = new QVBoxLayout;
    // Each label is followed by its edits; the address has two lines under one label.
    const std::pair<QLabel*, std::vector<gui::Edit*>> rows[] = {
        {lName, {eCompanyName}}, {lAddress, {eAddress1, eAddress2}}, {lCity, {eCity}},
        {lZip, {eZip}},          {lEmail, {eEmail}},                 {lPhone, {ePhone}}};
    for (const auto& [label, edits] : rows) {
        fields->addWidget(label);
        for (gui::Edit* edit : edits)
            fields->addWidget(edit);
    }
    fields->addStretch();
    auto* logo = new QVBoxLayout;
    logo->addWidget(lLogo);
    logo->addWidget(iLogo);
    logo->addWidget(bBrowse);
    logo->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(fields, 1);
    layout->addLayout(logo);
    PageControl1->addTab(page, QString());
}

void TfSetariInterfata::applyLanguageTexts()
{
    setWindowTitle(lt(txtInterfaceSettings));
    bbCancel->setText(lt(txtCancelIt));
    // Tabs are found by their page, so their order in the tab widget does not matter.
    PageControl1->setTabText(PageControl1->indexOf(tsInterfaceGraphics), lt(txtGraphic));
    PageControl1->setTabText(PageControl1->indexOf(tsOthers), lt(txtOthers));
    PageControl1->setTabText(PageControl1->indexOf(tsCompanyInfo), lt(txtYourCompany));

    cbShowWasteLabel->setText(lt(txtWasteLabel));
    cbDisplayTheSizeForSmallWaste->setText(ifacetext::displayTheSizeForSmallWaste());
    lEmail->setText(ifacetext::email());
    bBrowse->setText(ifacetext::browse());
    cbShowCustomerName->setText(lt(txtShowCustomerName));
    cbTotalCuttingLength->setText(lt(txtShowTotalCuttingLength));
    cbShowCant->setText(lt(txtShowEdgeBands));
    cbHorizontalLabelsAlways->setText(lt(txtShowAlwaysHorizontalLabels));
    cbShowCustomTextOnEachDemandPiece->setText(lt(txtShowCustomTextOnEachPiece));
    lLineThickness->setText(lt(txtThicknessOfPen));
    gbWhatToShow->setTitle(lt(txtWhatToShowOnEachPiece));
    rbFullInfo->setText(lt(txtCompleteInformation));
    rbFullInfo->setToolTip(lt(txtPieceSizeLabelEdgeBandsWill));
    rbPieceIndex->setText(lt(txtPieceSIndex));
    rbPieceIndex->setToolTip(lt(txtThisIndexHasValueBetween1));
    gbShowCant->setTitle(lt(txtHowItDisplaysEdgeBands));
    rbShowEdgeBandName->setText(lt(txtName));
    rbShowColorBand->setText(lt(txtColor));

    cbGroupPartsAfterLoadingFromFile->setText(lt(txtGroupPartsAfterLoadingFromFile));
    cbGroupSimilarLayouts->setText(lt(txtGroupingOfIdenticalSheets));
    cbShowEdgeBandSettingsInANewWindow->setText(lt(txtShowTheSettingsOfTheEdge));
    cbShowEdgeBandSettingsInANewWindow->setToolTip(lt(txtANewWindowWillBeDisplayedWhereTheUserCanSetTheEdge));
    cbShowTrimMarginSettingsInANewWindow->setText(lt(txtShowTheSettingsOfTheDefects));
    cbShowTrimMarginSettingsInANewWindow->setToolTip(lt(txtANewWindowWillBeDisplayedWhereTheUserCanSetTheDefects));
    cbShowGrindingSettingsInANewWindow->setText(lt(txtShowsGrindingSettingsInANew));
    cbShowGrindingSettingsInANewWindow->setToolTip(lt(txtANewWindowWillBeDisplayedWhereTheUserCanSetTheGrinding));
    cbSetTheSameEdgeBandForAllEdges->setText(lt(txtSetTheSameEdgeBandFor));
    cbSetTheSameEdgeBandForAllEdges->setToolTip(lt(txtIfYouSetTheBandFor));
    cbSetTheSameTrimForAllEdges->setText(lt(txtSetTheSameCuttingForDefects));
    cbSetTheSameTrimForAllEdges->setToolTip(lt(txtIfYouSetTheTrimmingFor));
    cbSetTheSameGrindingForAllEdges->setText(lt(txtSetTheSameGrindingForAll));
    cbSetTheSameGrindingForAllEdges->setToolTip(lt(txtIfYouSetTheGrindingValue));
    cbGenerateCNC->setText(lt(txtGenerateCNC));

    lName->setText(lt(txtCompanyName));
    lAddress->setText(lt(txtAddress));
    lCity->setText(lt(txtCity));
    lZip->setText(lt(txtPostalCode));
    lPhone->setText(lt(txtPhone));
    lLogo->setText(lt(txtLogo));
}

// The caption is the family and the point size, as in "Tahoma, 10 ..."; the dots are left off only
// right after a font is chosen in the dialog.
void TfSetariInterfata::showFontOnButton(bool withDots)
{
    const QFont& font = FontDialog1.font();
    bbFont->setFont(font);
    QString caption = font.family() + QStringLiteral(", ") + QString::number(font.pointSize());
    if (withDots)
        caption += QStringLiteral(" ...");
    bbFont->setText(caption);
}

// Each time the form shows, this returns to the first page and records the values Cancel will put
// back; the custom text is taken trimmed.
void TfSetariInterfata::FormShow()
{
    PageControl1->setCurrentIndex(0);
    Snapshot& s = m_snapshot;
    s.showCant = cbShowCant->isChecked();
    s.totalCuttingLength = cbTotalCuttingLength->isChecked();
    s.companyName = eCompanyName->text();
    s.address1 = eAddress1->text();
    s.address2 = eAddress2->text();
    s.phone = ePhone->text();
    s.email = eEmail->text();
    s.showEdgeBandName = rbShowEdgeBandName->isChecked();
    s.fullInfo = rbFullInfo->isChecked();
    s.groupSimilarLayouts = cbGroupSimilarLayouts->isChecked();
    s.showCustomerName = cbShowCustomerName->isChecked();
    s.generateCNC = cbGenerateCNC->isChecked();
    s.edgeBandSettingsInANewWindow = cbShowEdgeBandSettingsInANewWindow->isChecked();
    s.trimMarginSettingsInANewWindow = cbShowTrimMarginSettingsInANewWindow->isChecked();
    s.grindingSettingsInANewWindow = cbShowGrindingSettingsInANewWindow->isChecked();
    s.customText = trimmed(eCustomTextOnEachDemandPiece->text());
    s.showCustomText = cbShowCustomTextOnEachDemandPiece->isChecked();
    s.lineThickness = udLineThickness->position();
    s.font = FontDialog1.font();
    showFontOnButton(true);
    adjustSize();
    s.sameEdgeBandForAllEdges = cbSetTheSameEdgeBandForAllEdges->isChecked();
    s.sameTrimForAllEdges = cbSetTheSameTrimForAllEdges->isChecked();
    s.sameGrindingForAllEdges = cbSetTheSameGrindingForAllEdges->isChecked();
    s.groupPartsAfterLoadingFromFile = cbGroupPartsAfterLoadingFromFile->isChecked();
    s.displayTheSizeForSmallWaste = cbDisplayTheSizeForSmallWaste->isChecked();
}

void TfSetariInterfata::bbCancelClick()
{
    const Snapshot& s = m_snapshot;
    cbShowCant->setChecked(s.showCant);
    cbTotalCuttingLength->setChecked(s.totalCuttingLength);
    eCompanyName->setText(s.companyName);
    eAddress1->setText(s.address1);
    eAddress2->setText(s.address2);
    ePhone->setText(s.phone);
    eEmail->setText(s.email);
    // Checking one radio of a pair unchecks its partner.
    (s.showEdgeBandName ? rbShowEdgeBandName : rbShowColorBand)->setChecked(true);
    (s.fullInfo ? rbFullInfo : rbPieceIndex)->setChecked(true);
    cbGroupSimilarLayouts->setChecked(s.groupSimilarLayouts);
    cbShowCustomerName->setChecked(s.showCustomerName);
    cbGenerateCNC->setChecked(s.generateCNC);
    cbShowEdgeBandSettingsInANewWindow->setChecked(s.edgeBandSettingsInANewWindow);
    cbShowTrimMarginSettingsInANewWindow->setChecked(s.trimMarginSettingsInANewWindow);
    cbShowGrindingSettingsInANewWindow->setChecked(s.grindingSettingsInANewWindow);
    eCustomTextOnEachDemandPiece->setText(s.customText);
    cbShowCustomTextOnEachDemandPiece->setChecked(s.showCustomText);
    udLineThickness->setPosition(s.lineThickness);
    FontDialog1.setFont(s.font);
    cbSetTheSameEdgeBandForAllEdges->setChecked(s.sameEdgeBandForAllEdges);
    cbSetTheSameTrimForAllEdges->setChecked(s.sameTrimForAllEdges);
    cbSetTheSameGrindingForAllEdges->setChecked(s.sameGrindingForAllEdges);
    cbGroupPartsAfterLoadingFromFile->setChecked(s.groupPartsAfterLoadingFromFile);
    cbDisplayTheSizeForSmallWaste->setChecked(s.displayTheSizeForSmallWaste);
}

// Returns false when the file does not load, leaving the preview as it was. Only a picture larger
// than kLogoSize on some side is scaled, keeping its shape, so 290 by 100 becomes 145 by 50. A
// smaller picture shows at its own size, centred.
bool TfSetariInterfata::loadLogo(const QString& path)
{
    QPixmap picture;
    if (!picture.load(path))
        return false;
    if (picture.width() > kLogoSize || picture.height() > kLogoSize)
        picture = picture.scaled(kLogoSize, kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    iLogo->setPixmap(picture);
    return true;
}

// A cancelled choice does nothing. Otherwise odLogo remembers the path before loading, so a file
// that fails to load is still the next starting point, and the error message names it.
void TfSetariInterfata::bBrowseClick()
{
    const std::optional<gui::FileChoice> choice = gui::Interaction::openFile(odLogo);
    if (!choice)
        return;
    // The settings keep the logo's path for the next start; the logo shown
    // stays when they cannot keep this one.
    if (settingRefused(choice->path))
        return;
    odLogo.fileName = choice->path;
    if (!loadLogo(choice->path))
        gui::Interaction::error(ifacetext::cannotLoadThePicture() + QStringLiteral("\n") + choice->path);
}

void TfSetariInterfata::bbFontClick()
{
    // A cancelled font dialog leaves the button caption as it was.
    if (!FontDialog1.execute())
        return;
    showFontOnButton(false);
}

void TfSetariInterfata::eCustomTextOnEachDemandPieceExit()
{
    // The text is trimmed when the edit loses focus, matching what the snapshot and the record
    // keep.
    eCustomTextOnEachDemandPiece->setText(trimmed(eCustomTextOnEachDemandPiece->text()));
}

// Restores the built-in defaults: Times New Roman 12 in plain style, pen thickness 1, full
// information and band names, and edge bands shown. Every other option is turned off, and the
// company fields are left untouched.
void TfSetariInterfata::SetDefaultValues()
{
    cbShowWasteLabel->setChecked(false);
    cbShowCustomerName->setChecked(false);
    cbTotalCuttingLength->setChecked(false);
    cbShowCant->setChecked(true);
    cbHorizontalLabelsAlways->setChecked(false);
    cbShowCustomTextOnEachDemandPiece->setChecked(false);
    eCustomTextOnEachDemandPiece->setText(QString());
    udLineThickness->setPosition(1);
    rbFullInfo->setChecked(true);
    rbShowEdgeBandName->setChecked(true);
    QFont font = FontDialog1.font();
    font.setFamily(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    font.setBold(false);
    font.setItalic(false);
    FontDialog1.setFont(font);
    showFontOnButton(true);
    for (gui::CheckBox* box :
         {cbGroupSimilarLayouts, cbShowEdgeBandSettingsInANewWindow, cbShowTrimMarginSettingsInANewWindow,
          cbShowGrindingSettingsInANewWindow, cbSetTheSameEdgeBandForAllEdges, cbSetTheSameTrimForAllEdges,
          cbSetTheSameGrindingForAllEdges, cbGenerateCNC, cbGroupPartsAfterLoadingFromFile,
          cbDisplayTheSizeForSmallWaste})
        box->setChecked(false);
}

void TfSetariInterfata::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

// Every check box becomes 1 or 0, and each radio pair is stored as whether its second choice is
// checked. Texts are stored trimmed.
void TfSetariInterfata::readInterfaceSettings(interface_settings& r) const
{
    r.show_waste_label_2d = cbShowWasteLabel->isChecked() ? 1 : 0;
    r.show_customer_name = cbShowCustomerName->isChecked() ? 1 : 0;
    r.show_cut_length = cbTotalCuttingLength->isChecked() ? 1 : 0;
    r.show_edge_band = cbShowCant->isChecked() ? 1 : 0;
    r.horizontal_labels_always = cbHorizontalLabelsAlways->isChecked() ? 1 : 0;
    r.show_custom_text_for_parts = cbShowCustomTextOnEachDemandPiece->isChecked() ? 1 : 0;
    r.custom_text_for_parts.text = trimmedText(*eCustomTextOnEachDemandPiece);
    r.line_thickness = udLineThickness->position();
    r.show_piece_index = rbPieceIndex->isChecked() ? 1 : 0;
    r.show_edge_band_color = rbShowColorBand->isChecked() ? 1 : 0;
    const QFont& font = FontDialog1.font();
    // pointSize is -1 for a font sized in pixels; writeInterfaceSettings then keeps the dialog's
    // own size.
    r.font_size = font.pointSize();
    r.font_name.text = font.family().toStdU16String();
    r.font_bold = font.bold() ? 1 : 0;
    r.font_italic = font.italic() ? 1 : 0;
    r.group_similar_layout = cbGroupSimilarLayouts->isChecked() ? 1 : 0;
    r.generate_cnc = cbGenerateCNC->isChecked() ? 1 : 0;
    r.show_edge_band_setting_in_new_window = cbShowEdgeBandSettingsInANewWindow->isChecked() ? 1 : 0;
    r.show_trim_setting_in_new_window = cbShowTrimMarginSettingsInANewWindow->isChecked() ? 1 : 0;
    r.show_grinding_setting_in_new_window = cbShowGrindingSettingsInANewWindow->isChecked() ? 1 : 0;
    r.same_edge_bands_for_all_edges = cbSetTheSameEdgeBandForAllEdges->isChecked() ? 1 : 0;
    r.same_trim_for_all_edges = cbSetTheSameTrimForAllEdges->isChecked() ? 1 : 0;
    r.same_grinding_for_all_edges = cbSetTheSameGrindingForAllEdges->isChecked() ? 1 : 0;
    r.group_parts_after_loading_from_file = cbGroupPartsAfterLoadingFromFile->isChecked() ? 1 : 0;
    r.display_the_size_for_small_waste = cbDisplayTheSizeForSmallWaste->isChecked() ? 1 : 0;
    r.company_name.text = trimmedText(*eCompanyName);
    r.address_line1.text = trimmedText(*eAddress1);
    r.address_line2.text = trimmedText(*eAddress2);
    r.city.text = trimmedText(*eCity);
    r.zip.text = trimmedText(*eZip);
    r.email.text = trimmedText(*eEmail);
    r.phone.text = trimmedText(*ePhone);
}

// Any nonzero flag reads as set. The font keeps its size when the stored size is 0 or less, and
// keeps its family when the stored name is empty.
void TfSetariInterfata::writeInterfaceSettings(const interface_settings& r)
{
    cbShowWasteLabel->setChecked(r.show_waste_label_2d != 0);
    cbShowCustomerName->setChecked(r.show_customer_name != 0);
    cbTotalCuttingLength->setChecked(r.show_cut_length != 0);
    cbShowCant->setChecked(r.show_edge_band != 0);
    cbHorizontalLabelsAlways->setChecked(r.horizontal_labels_always != 0);
    cbShowCustomTextOnEachDemandPiece->setChecked(r.show_custom_text_for_parts != 0);
    eCustomTextOnEachDemandPiece->setText(fromRecord(r.custom_text_for_parts));
    // A thickness outside the pen's range comes to its nearer end.
    udLineThickness->setPosition(r.line_thickness);
    (r.show_piece_index != 0 ? rbPieceIndex : rbFullInfo)->setChecked(true);
    (r.show_edge_band_color != 0 ? rbShowColorBand : rbShowEdgeBandName)->setChecked(true);
    // Bold and italic are added when set; a clear flag leaves the style.
    QFont font = FontDialog1.font();
    if (r.font_size > 0)
        font.setPointSize(r.font_size);
    if (!r.font_name.empty())
        font.setFamily(fromRecord(r.font_name));
    if (r.font_bold != 0)
        font.setBold(true);
    if (r.font_italic != 0)
        font.setItalic(true);
    FontDialog1.setFont(font);
    cbGroupSimilarLayouts->setChecked(r.group_similar_layout != 0);
    cbGenerateCNC->setChecked(r.generate_cnc != 0);
    cbShowEdgeBandSettingsInANewWindow->setChecked(r.show_edge_band_setting_in_new_window != 0);
    cbShowTrimMarginSettingsInANewWindow->setChecked(r.show_trim_setting_in_new_window != 0);
    cbShowGrindingSettingsInANewWindow->setChecked(r.show_grinding_setting_in_new_window != 0);
    cbSetTheSameEdgeBandForAllEdges->setChecked(r.same_edge_bands_for_all_edges != 0);
    cbSetTheSameTrimForAllEdges->setChecked(r.same_trim_for_all_edges != 0);
    cbSetTheSameGrindingForAllEdges->setChecked(r.same_grinding_for_all_edges != 0);
    cbGroupPartsAfterLoadingFromFile->setChecked(r.group_parts_after_loading_from_file != 0);
    cbDisplayTheSizeForSmallWaste->setChecked(r.display_the_size_for_small_waste != 0);
    eCompanyName->setText(fromRecord(r.company_name));
    eAddress1->setText(fromRecord(r.address_line1));
    eAddress2->setText(fromRecord(r.address_line2));
    eCity->setText(fromRecord(r.city));
    eZip->setText(fromRecord(r.zip));
    eEmail->setText(fromRecord(r.email));
    ePhone->setText(fromRecord(r.phone));
}
