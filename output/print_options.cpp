/*
 * Builds the print options dialog and keeps its settings. The constructor makes every control and
 * wires the handlers, then FormCreate loads the stored values from the settings key, and the
 * destructor's FormDestroy writes them back. FormShow takes a snapshot that bbCancelClick puts
 * back, so Cancel undoes what was changed while the dialog was open. The sheets-per-page up-downs
 * and the magnification combo reset each other. A close with OK is held back until the chosen
 * sheets per page fit between the margins. readInterfaceSettings and writeInterfaceSettings trade
 * the same values with a project's interface_settings.
 */
#include "output/print_options.h"

#include "model/interface_settings.h"
#include "output/print_options_texts.h"
#include "languages/own_text_printing.h"
#include "languages/slot_qstring.h"
#include "platform/gui/interaction.h"
#include "results/plan_images.h"
#include "platform/registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The top of both sheets-per-page up-downs; the four margin up-downs run from 0 to kMaxMargin
// percent.
constexpr int kMaxSheetsPerPage = 9;
constexpr int kMaxMargin = 50;
// Items are 100 + 50 * i for i = 0 .. 18, so the last is 100 + 900 = 1000%.
constexpr int kMagnificationSteps = 19; // 100% to 1000% by 50%

} // namespace

TfPrintOptions::TfPrintOptions(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fPrintOptions"));
    setWindowTitle(printtext::printOptions());
    FontDialog1.setFont(QFont(QStringLiteral("Times New Roman"), 10));

    gbWhatToPrint = new QGroupBox(this);
    rbFullInfo = new gui::RadioButton(QString(), gbWhatToPrint);
    rbFullInfo->setChecked(true);
    rbPieceIndex = new gui::RadioButton(QString(), gbWhatToPrint);
    auto* whatLayout = new QVBoxLayout(gbWhatToPrint);
    whatLayout->addWidget(rbFullInfo);
    whatLayout->addWidget(rbPieceIndex);

    lColiPerPage = new QLabel(this);
    lHorizontal = new QLabel(this);
    udHorizontal = new gui::UpDown(1, kMaxSheetsPerPage, 1, this);
    eHorizontal = udHorizontal;
    lVertical = new QLabel(this);
    udVertical = new gui::UpDown(1, kMaxSheetsPerPage, 1, this);
    eVertical = udVertical;
    // Both up-downs share the handlers, so a click or change on either sets the magnification back
    // to 100%.
    for (gui::UpDown* sheets : {udHorizontal, udVertical}) {
        sheets->onClick = [this] { udHorizontalClick(); };
        sheets->onChange = [this] { eHorizontalChange(); };
    }

    lMagnify = new QLabel(this);
    cbScale = new gui::ComboBox(this);
    // Editable so that it can hold a project's magnification that is not in
    // the list.
    cbScale->setEditable(true);
    for (int i = 0; i < kMagnificationSteps; ++i)
        cbScale->addItem(QString::number(100 + 50 * i) + QStringLiteral("%"));
    cbScale->setCurrentIndex(0);
    cbScale->setEnabled(false);
    cbScale->onChange = [this] { cbScaleChange(); };

    cbPrintOnlyUsablePart = new gui::CheckBox(QString(), this);
    cbFillWastes = new gui::CheckBox(QString(), this);
    cbFillWastes->setChecked(true);

    gbStickerMargins = new QGroupBox(this);
    auto* marginLayout = new QGridLayout(gbStickerMargins);
    // Pointers to the member pointers let one loop create the four label and up-down pairs and
    // fill the members. The table's order makes the grid rows 0 .. 3: top, left, right, bottom.
    const std::pair<QLabel**, gui::UpDown**> margins[] = {
        {&lTopPrinterMargin, &udTopPrinterMargin},
        {&lLeftPrinterMargin, &udLeftPrinterMargin},
        {&lRightPrinterMargin, &udRightPrinterMargin},
        {&lBottomPrinterMargin, &udBottomPrinterMargin},
    };
    int row = 0;
    for (const auto& [label, upDown] : margins) {
        *label = new QLabel(gbStickerMargins);
        *upDown = new gui::UpDown(0, kMaxMargin, 1, gbStickerMargins);
        gui::UpDown* margin = *upDown;
        // The up-down is captured so the shared handler knows which one was clicked and copies its
        // value.
        margin->onClick = [this, margin] { udTopPrinterMarginClick(*margin); };
        marginLayout->addWidget(*label, row, 0);
        marginLayout->addWidget(margin, row++, 1);
    }
    // Set only after the loop, since the ud pointers are filled inside it.
    eTopPrinterMargin = udTopPrinterMargin;
    eLeftPrinterMargin = udLeftPrinterMargin;
    eRightPrinterMargin = udRightPrinterMargin;
    eBottomPrinterMargin = udBottomPrinterMargin;

    bbFont = new gui::Button(QString(), this);
    bbFont->setAutoDefault(false);
    bbFont->onClick = [this] { bbFontClick(); };
    bbOk = new gui::Button(printtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->setAutoDefault(false);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);

    auto* sheets = new QGridLayout;
    sheets->addWidget(lColiPerPage, 0, 0, 1, 2);
    sheets->addWidget(lHorizontal, 1, 0);
    sheets->addWidget(udHorizontal, 1, 1);
    sheets->addWidget(lVertical, 2, 0);
    sheets->addWidget(udVertical, 2, 1);
    sheets->addWidget(lMagnify, 3, 0);
    sheets->addWidget(cbScale, 3, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(gbWhatToPrint);
    left->addLayout(sheets);
    left->addWidget(cbPrintOnlyUsablePart);
    left->addWidget(cbFillWastes);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(gbStickerMargins);
    right->addWidget(bbFont);
    right->addStretch();
    auto* groups = new QHBoxLayout;
    groups->addLayout(left);
    groups->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    onShow = [this] { FormShow(); };
    // Any close asks sheetsFitBetweenMargins; only a close with OK can be refused.
    onCloseQuery = [this](bool& canClose) { canClose = sheetsFitBetweenMargins(); };
    applyLanguageTexts();
    // Runs after every control exists, because LoadFromRegistry writes into them; the font caption
    // is drawn after it so the button shows the loaded font.
    FormCreate();
    showFontOnButton(true);
}

TfPrintOptions::~TfPrintOptions()
{
    // Saving at destruction keeps the last values under kRegistryKey for the next FormCreate.
    FormDestroy();
}

void TfPrintOptions::applyLanguageTexts()
{
    setWindowTitle(printtext::printOptions());
    bbCancel->setText(lt(txtCancelIt));
    gbWhatToPrint->setTitle(lt(txtWhatToPrintOnEachPiece));
    rbFullInfo->setText(lt(txtCompleteInformation));
    rbPieceIndex->setText(lt(txtPieceSIndex));
    cbFillWastes->setText(lt(txtDrawWasteWithObliqueLines));
    cbPrintOnlyUsablePart->setText(lt(txtPrintOnlyTheUtilizedArea));
    lColiPerPage->setText(lt(txtSheetsPerPage));
    lMagnify->setText(lt(txtMagnification));
    gbStickerMargins->setTitle(lt(txtMargins) + printtext::marginsRange());
    lHorizontal->setText(lt(txtHorizontal));
    lVertical->setText(lt(txtVertical));
    lTopPrinterMargin->setText(lt(txtTop));
    lLeftPrinterMargin->setText(lt(txtLeft));
    lRightPrinterMargin->setText(lt(txtRight));
    lBottomPrinterMargin->setText(lt(txtBottom));
}

bool TfPrintOptions::sheetsFitBetweenMargins() const
{
    // Cancel or any other result closes without the check.
    if (modalResult() != gui::ModalResult::Ok)
        return true;
    // Only the margins and the columns and rows are filled; the magnification and the used-part
    // choice keep the layout's own values for this check.
    results::PlanPageLayout page;
    page.topMargin = udTopPrinterMargin->position();
    page.leftMargin = udLeftPrinterMargin->position();
    page.rightMargin = udRightPrinterMargin->position();
    page.bottomMargin = udBottomPrinterMargin->position();
    page.columns = udHorizontal->position();
    page.rows = udVertical->position();
    if (results::PageCellsHaveRoom(page))
        return true;
    // The message gets the columns, then the rows, in its two placeholders.
    gui::Interaction::error(lt(ownTxtSheetsPerPageLeaveNoRoom).arg(page.columns).arg(page.rows));
    return false;
}

void TfPrintOptions::FormCreate()
{
    LoadFromRegistry(output::kRegistryKey);
}

void TfPrintOptions::FormDestroy()
{
    SaveToRegistry(output::kRegistryKey);
}

void TfPrintOptions::showFontOnButton(bool withDots)
{
    const QFont& font = FontDialog1.font();
    bbFont->setFont(font);
    // For example "Times New Roman, 10 ..." at construction and on show; after a font is picked in
    // the dialog the dots are left off.
    QString caption = font.family() + QStringLiteral(", ") + QString::number(font.pointSize());
    if (withDots)
        caption += QStringLiteral(" ...");
    bbFont->setText(caption);
}

void TfPrintOptions::FormShow()
{
    // The snapshot for Cancel. cbPrintOnlyUsablePart and cbScale are not in it, so Cancel leaves
    // them as they are.
    m_fullInfo = rbFullInfo->isChecked();
    m_horizontal = udHorizontal->position();
    m_vertical = udVertical->position();
    m_fillWastes = cbFillWastes->isChecked();
    m_topMargin = udTopPrinterMargin->position();
    m_leftMargin = udLeftPrinterMargin->position();
    m_rightMargin = udRightPrinterMargin->position();
    m_bottomMargin = udBottomPrinterMargin->position();
    m_font = FontDialog1.font();
    showFontOnButton(true);
    // Fits the form to the captions and font caption that may have changed since it was last
    // shown.
    adjustSize();
}

void TfPrintOptions::bbCancelClick()
{
    FontDialog1.setFont(m_font);
    udTopPrinterMargin->setPosition(m_topMargin);
    udLeftPrinterMargin->setPosition(m_leftMargin);
    udRightPrinterMargin->setPosition(m_rightMargin);
    udBottomPrinterMargin->setPosition(m_bottomMargin);
    (m_fullInfo ? rbFullInfo : rbPieceIndex)->setChecked(true);
    udHorizontal->setPosition(m_horizontal);
    udVertical->setPosition(m_vertical);
    cbFillWastes->setChecked(m_fillWastes);
}

void TfPrintOptions::setMagnificationTo100()
{
    // The edit text is set as well because the combo is editable and can show text that is not the
    // current item.
    cbScale->setCurrentIndex(0);
    cbScale->setEditText(printtext::hundredPercent());
}

// Several sheets on a page and a magnification exclude each other.
void TfPrintOptions::udHorizontalClick()
{
    setMagnificationTo100();
}

void TfPrintOptions::eHorizontalChange()
{
    setMagnificationTo100();
}

void TfPrintOptions::cbScaleChange()
{
    // Choosing a magnification puts the sheets per page back to 1 by 1, the other side of
    // udHorizontalClick.
    udHorizontal->setPosition(1);
    udVertical->setPosition(1);
}

void TfPrintOptions::udTopPrinterMarginClick(gui::UpDown& clicked)
{
    // An arrow moves all four margins together; typing sets one.
    const int margin = clicked.position();
    // Each of the four takes the clicked one's value, so a click on any arrow makes all margins
    // equal.
    for (gui::UpDown* ud : {udTopPrinterMargin, udLeftPrinterMargin, udRightPrinterMargin, udBottomPrinterMargin})
        ud->setPosition(margin);
}

void TfPrintOptions::bbFontClick()
{
    // When the font dialog is dismissed without a choice, the font and the caption stay as they
    // were.
    if (!FontDialog1.execute())
        return;
    showFontOnButton(false);
}

void TfPrintOptions::SetDefaultValues()
{
    // These are the same values PlanPrintOptions starts with: full info, hatched wastes, 1 by 1,
    // 100%, whole sheet, 1% margins, Times New Roman 10.
    rbFullInfo->setChecked(true);
    cbFillWastes->setChecked(true);
    udHorizontal->setPosition(1);
    udVertical->setPosition(1);
    setMagnificationTo100();
    cbPrintOnlyUsablePart->setChecked(false);
    for (gui::UpDown* ud : {udTopPrinterMargin, udLeftPrinterMargin, udRightPrinterMargin, udBottomPrinterMargin})
        ud->setPosition(1);
    // Starts from the current font, so properties such as bold or italic stay; only the family and
    // size are reset.
    QFont font = FontDialog1.font();
    font.setFamily(QStringLiteral("Times New Roman"));
    font.setPointSize(10);
    FontDialog1.setFont(font);
    showFontOnButton(true);
}

void TfPrintOptions::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    // With no key, or one that cannot be opened, every control keeps its value.
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    // The first missing value ends the load; the controls after it keep
    // what they held.
    try {
        (registry.readBool("FullInfo") ? rbFullInfo : rbPieceIndex)->setChecked(true);
        cbFillWastes->setChecked(registry.readBool("FillWastes"));
        udHorizontal->setPosition(registry.readInteger("SheetsPerPageHorizontal"));
        udVertical->setPosition(registry.readInteger("SheetsPerPageVertical"));
        udRightPrinterMargin->setPosition(registry.readInteger("RightPrinterMargin"));
        udLeftPrinterMargin->setPosition(registry.readInteger("LeftPrinterMargin"));
        udTopPrinterMargin->setPosition(registry.readInteger("TopPrinterMargin"));
        udBottomPrinterMargin->setPosition(registry.readInteger("BottomPrinterMargin"));

        // A fresh font: what is not stored keeps a new font's property.
        QFont font;
        // Each font value is checked with valueExists first, so a missing one does not end the
        // load. A size of 0 or less, or an empty name, keeps the new font's default.
        if (registry.valueExists("PrintFontSize")) {
            const int32_t size = registry.readInteger("PrintFontSize");
            if (size > 0)
                font.setPointSize(size);
        }
        if (registry.valueExists("PrintFontName")) {
            const QString name = QString::fromStdString(registry.readString("PrintFontName"));
            if (!name.isEmpty())
                font.setFamily(name);
        }
        // Only true is applied; a stored false leaves the fresh font's own bold and italic.
        if (registry.valueExists("PrintFontBold") && registry.readBool("PrintFontBold"))
            font.setBold(true);
        if (registry.valueExists("PrintFontItalic") && registry.readBool("PrintFontItalic"))
            font.setItalic(true);
        FontDialog1.setFont(font);
    } catch (const platform::RegistryError&) {
    }
    // Reached whether the reads finished or a RegistryError ended them.
    registry.closeKey();
}

void TfPrintOptions::SaveToRegistry(const std::string& key)
{
    platform::Registry registry;
    // Opened with true, so a missing key can be created rather than the save being skipped.
    if (!registry.openKey(key, true))
        return;
    // A failing write ends the save; the values written before it stay stored.
    try {
        registry.writeBool("FullInfo", rbFullInfo->isChecked());
        registry.writeBool("FillWastes", cbFillWastes->isChecked());
        registry.writeInteger("SheetsPerPageHorizontal", udHorizontal->position());
        registry.writeInteger("SheetsPerPageVertical", udVertical->position());
        registry.writeInteger("RightPrinterMargin", udRightPrinterMargin->position());
        registry.writeInteger("LeftPrinterMargin", udLeftPrinterMargin->position());
        registry.writeInteger("TopPrinterMargin", udTopPrinterMargin->position());
        registry.writeInteger("BottomPrinterMargin", udBottomPrinterMargin->position());
        const QFont& font = FontDialog1.font();
        // QFont::pointSize() is -1 for a font sized in pixels, and LoadFromRegistry's size > 0
        // check then keeps the default size.
        registry.writeInteger("PrintFontSize", font.pointSize());
        registry.writeString("PrintFontName", font.family().toStdString());
        registry.writeBool("PrintFontBold", font.bold());
        registry.writeBool("PrintFontItalic", font.italic());
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}

void TfPrintOptions::readInterfaceSettings(interface_settings& r) const
{
    r.top_printer_margin_percent = udTopPrinterMargin->position();
    r.left_printer_margin_percent = udLeftPrinterMargin->position();
    r.bottom_printer_margin_percent = udBottomPrinterMargin->position();
    r.right_printer_margin_percent = udRightPrinterMargin->position();
    // 0 is complete information and 1 is the piece index; writeInterfaceSettings reads any nonzero
    // value as the piece index.
    r.what_to_print = rbFullInfo->isChecked() ? 0 : 1;
    r.sheets_per_page_horizontal = udHorizontal->position();
    r.sheets_per_page_vertical = udVertical->position();
    // Stored as 1 or 0; writeInterfaceSettings takes any nonzero value as checked.
    r.print_only_usable_parts = cbPrintOnlyUsablePart->isChecked() ? 1 : 0;
    r.fill_wastes = cbFillWastes->isChecked() ? 1 : 0;
}

void TfPrintOptions::writeInterfaceSettings(const interface_settings& r)
{
    // Values outside a control's range come to its nearer end.
    udTopPrinterMargin->setPosition(r.top_printer_margin_percent);
    udLeftPrinterMargin->setPosition(r.left_printer_margin_percent);
    udBottomPrinterMargin->setPosition(r.bottom_printer_margin_percent);
    udRightPrinterMargin->setPosition(r.right_printer_margin_percent);
    (r.what_to_print == 0 ? rbFullInfo : rbPieceIndex)->setChecked(true);
    udHorizontal->setPosition(r.sheets_per_page_horizontal);
    udVertical->setPosition(r.sheets_per_page_vertical);
    cbPrintOnlyUsablePart->setChecked(r.print_only_usable_parts != 0);
    cbFillWastes->setChecked(r.fill_wastes != 0);
}
