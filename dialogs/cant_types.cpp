/*
 * Implements the edge-band catalog editor on a five-column grid: name, thickness, price, a colour
 * object, and a button that opens the colour or pattern chooser. Keys, row adding and deleting,
 * printing and column widths are left to a CatalogGridConventions object. Every typed or pasted
 * text passes pgCantTypesCellRefusal, which trims it and may refuse it with a message. OK first
 * commits a pending edit, then ValidateTypes normalises the rows and refuses the first empty name,
 * bad thickness, bad price or duplicate name, which keeps the dialog open. CantFromGridRow stands
 * apart: it builds a demand row's bands from their names.
 */
#include "dialogs/cant_types.h"

#include "dialogs/choose_color_pattern.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/paste_checks.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_general.h"
#include "languages/slot_qstring.h"
#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "platform/gui/interaction.h"

using dialogs::Rounding;
using dialogs::SignTest;
using dialogs::SizeCheck;

namespace {

void say(const QString& text)
{
    gui::Interaction::message(gui::MessageIcon::None, text);
}

} // namespace

// m_conventions is built from *pgCantTypes. This works because members initialise in declaration
// order and pgCantTypes is declared before m_conventions.
TfCantTypes::TfCantTypes(TfChooseColorPattern& chooser, TfTechnicalSettingsGeneral& general, QWidget* parent)
    : gui::Form(parent)
    , pgCantTypes(new gui::DataGrid(this))
    , m_chooser(chooser)
    , m_general(general)
    , m_conventions(*pgCantTypes, "EdgeBand", kColorCol, kButtonCol)
{
    setObjectName(QStringLiteral("fCantTypes"));
    resize(359, 368);

    tbEdgeBandTypes = new QToolBar(this);
    btnAdd = addToolCommand(*tbEdgeBandTypes, this, [this] { btnAddClick(); });
    btnDelete = addToolCommand(*tbEdgeBandTypes, this, [this] { btnDeleteClick(); });
    btnPrint = addToolCommand(*tbEdgeBandTypes, this, [this] { btnPrintClick(); });

    gui::DataGrid& g = *pgCantTypes;
    // Sets five columns, one fixed title row and no fixed columns. Each column starts 70 wide
    // until the stored widths load at the end of the constructor.
    setUpCatalogGrid(g, 5, 1, 70);
    g.setDefaultRowHeight(20);
    g.setFixedColor(Qt::yellow);
    g.setSelectionColor(colorFromValue(0xEACAB6));
    g.setSortIndicatorColor(Qt::red);
    g.setMultiSelect(true);
    g.setDeleteClears(true);
    g.setSortOnTitleClick(true);
    // Merges the colour and button title cells and makes the button column read-only buttons, 25
    // wide.
    m_conventions.setUpButtonColumn();

    g.onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers m) { pgCantTypesKeyDown(key, m); };
    g.onGetEditText = [this](gui::DataGrid&, int c, int r, QString& t) { pgCantTypesGetEditText(c, r, t); };
    g.onCellExit = [this](gui::DataGrid&, int c, int r) { pgCantTypesCellExit(c, r); };
    g.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        pgCantTypesCellChanged(c, r, t, allow);
    };
    // Pastes go through the same refusal as typing, so a pasted thickness is checked and rounded
    // like a typed one.
    checkPastesLikeTyping(g, [this](int c, int, QString& t) { return pgCantTypesCellRefusal(c, t); });
    g.onButtonClicked = [this](gui::DataGrid&, int c, int r) { pgCantTypesButtonClicked(c, r); };
    g.onColumnResized = [this](gui::DataGrid&, int c, int o, int n) { pgCantTypesColumnResized(c, o, n); };
    // A new row gets a white colour object, the "..." button text and a price of zero.
    m_conventions.fillNewRow = [this](int row) {
        m_conventions.fillColorRow(row, 0xFFFFFF);
        pgCantTypes->setCellReal(kPriceCol, row, 0.0);
    };

    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    // The cancel button takes no focus. Its click discards any pending cell edit and allows the
    // close.
    m_conventions.wireCancel(*bbCancel);
    setCancelButton(bbCancel);

    layOutCatalogForm(*this, tbEdgeBandTypes, pgCantTypes, bbOk, bbCancel);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    applyLanguageTexts();
    // Runs last, after the setup calls have set their widths, so stored widths override them.
    LoadFromRegistry(dialogs::kRegistryKey);
}

TfCantTypes::~TfCantTypes()
{
    FormDestroy();
}

void TfCantTypes::applyLanguageTexts()
{
    setWindowTitle(lt(txtTypesOfEdgeBand));
    bbCancel->setText(lt(txtCancelIt));
    btnAdd->setText(lt(txtAdd));
    btnDelete->setText(lt(txtDelete));
    btnPrint->setText(lt(txtPrint));
    // The titles stand over the columns shown at this moment.
    gui::DataGrid& g = *pgCantTypes;
    // Only the first four visible columns get titles, because the button column's title cell is
    // merged into the colour title.
    g.setCellText(g.toAbsoluteCol(0), 0, lt(txtName));
    g.setCellText(g.toAbsoluteCol(1), 0, lt(txtThickness));
    g.setCellText(g.toAbsoluteCol(2), 0, lt(txtPrice));
    g.setCellText(g.toAbsoluteCol(3), 0, lt(txtColorPattern));
}

void TfCantTypes::FormDestroy()
{
    // Runs from the destructor, so the widths are stored whenever the dialog is destroyed.
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfCantTypes::FormShow()
{
    m_conventions.showing();
    // Each show re-arms the close and editing flags and gives every column a minimum width of 10.
    m_conventions.applyMinimumWidths(10);
}

void TfCantTypes::FormClose(gui::CloseAction& action)
{
    // Gives Hide when the last show, OK or Cancel allowed closing, and None after a refusal, so a
    // failed check keeps the dialog up.
    action = m_conventions.closeAction();
}

void TfCantTypes::bbOkClick()
{
    // Validation runs only when the pending cell edit committed. A refused edit has already
    // blocked the close.
    if (m_conventions.commitForOk())
        ValidateTypes();
}

void TfCantTypes::btnAddClick()
{
    m_conventions.append();
}

void TfCantTypes::btnDeleteClick()
{
    m_conventions.deleteRow();
}

void TfCantTypes::btnPrintClick()
{
    m_conventions.print(windowTitle());
}

void TfCantTypes::ValidateTypes()
{
    gui::DataGrid& g = *pgCantTypes;
    const int first = g.fixedRows();
    // Names are trimmed first, so a name of only spaces counts as empty and surrounding spaces
    // don't hide duplicates.
    for (int row = first; row < g.rowCount(); ++row)
        g.setCellText(kNameCol, row, g.cellText(kNameCol, row).trimmed());
    // Closing is allowed unless a check below refuses. Each check stops at its first bad cell.
    m_conventions.setCloseAllowed(1);
    for (int row = first; row < g.rowCount(); ++row) {
        if (g.cellText(kNameCol, row).isEmpty()) {
            say(lt(txtTheDataAreEmpty));
            m_conventions.refuseAt(kNameCol, row);
            return;
        }
    }
    const int32_t denominator = m_general.fractionDenominator();
    for (int row = first; row < g.rowCount(); ++row) {
        fractional_double thickness;
        // A thickness that parses is rounded up to the fraction setting and rewritten in the
        // formatted form. One that doesn't parse is left for the check below to refuse.
        if (TryParseFraction(g.cellText(kThicknessCol, row).trimmed().toStdU16String(), thickness)) {
            RoundFractionUp(thickness, denominator);
            g.setCellText(kThicknessCol, row, QString::fromStdU16String(FormatFraction(thickness)));
        }
        // An empty price becomes 0.0, so the price check below passes it.
        if (g.cellText(kPriceCol, row).trimmed().isEmpty())
            g.setCellReal(kPriceCol, row, 0.0);
    }
    // A thickness or a price that reached the grid without the cell check
    // (typed and pasted ones pass it) would be read as something else than
    // the user sees, or not at all: it is refused here like a typed one.
    for (int row = first; row < g.rowCount(); ++row) {
        QString text = g.cellText(kThicknessCol, row);
        // sizeCellRefusal lets an empty text through, but here every thickness, including an empty
        // one, goes to checkSizeText.
        const SizeCheck check = dialogs::checkSizeText(text, SignTest::NonNegative, Rounding::Up, denominator);
        if (check != SizeCheck::Accepted) {
            // Any result other than NotANumber gets the not-below-zero message.
            say(check == SizeCheck::NotANumber ? lt(txtValueMustBeARealNumber)
                                               : lt(txtValueMustBeGreaterOrEqual));
            m_conventions.refuseAt(kThicknessCol, row);
            return;
        }
        QString price = g.cellText(kPriceCol, row);
        // A price the grid already holds as a number passes even if its text would be refused.
        // Only non-numeric cell values are judged by their text.
        if (const QString refusal = numberCellRefusal(price, NumberSign::NotBelowZero);
            !g.cellValue(kPriceCol, row).isNumber() && !refusal.isEmpty()) {
            say(refusal);
            m_conventions.refuseAt(kPriceCol, row);
            return;
        }
    }
    // The duplicate check runs last and is case-sensitive, so "Oak" and "oak" are two bands. A
    // duplicate still blocks closing through refuseAt.
    m_conventions.refuseDuplicateName(kNameCol, Qt::CaseSensitive);
}

void TfCantTypes::SetDefaultValues()
{
    // Every column becomes 90 wide except the button column, which stays 25.
    m_conventions.setDefaultWidths(90);
}

void TfCantTypes::LoadFromRegistry(const std::string& key)
{
    m_conventions.loadWidths(key);
}

void TfCantTypes::SaveToRegistry(const std::string& key)
{
    m_conventions.saveWidths(key);
}

void TfCantTypes::pgCantTypesKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    m_conventions.keyDown(key, shift);
}

void TfCantTypes::pgCantTypesGetEditText(int, int, QString&)
{
    m_conventions.getEditText();
}

void TfCantTypes::pgCantTypesCellExit(int, int)
{
    m_conventions.cellExit();
}

QString TfCantTypes::pgCantTypesCellRefusal(int col, QString& text) const
{
    switch (col) {
    case kNameCol:
        // Names are only trimmed, never refused here; an empty name is caught on OK.
        text = text.trimmed();
        return {};
    case kThicknessCol:
        text = text.trimmed();
        // The thickness is trimmed, then checked against the current fraction setting with upward
        // rounding. An empty text is accepted.
        return sizeCellRefusal(text, Rounding::Up, m_general.fractionDenominator());
    case kPriceCol: return numberCellRefusal(text, NumberSign::NotBelowZero);
    case kColorCol:
        // The colour column keeps no text, because its content is the object set by the chooser.
        text.clear();
        return {};
    default:
        return {};
    }
}

void TfCantTypes::pgCantTypesCellChanged(int col, int, QString& newText, bool& allowExit)
{
    // A refusal is shown as a message, and the false result keeps the cell from being left.
    allowExit = takeOrSay(pgCantTypesCellRefusal(col, newText));
}

void TfCantTypes::pgCantTypesButtonClicked(int col, int row)
{
    // Only the button column opens the chooser. The choice goes into the colour column's object on
    // the same row.
    if (col != kButtonCol)
        return;
    dialogs::chooseColorOrPattern(m_chooser, *pgCantTypes, kColorCol, row, pictureFolder, m_lastColor);
}

void TfCantTypes::pgCantTypesColumnResized(int visibleCol, int oldWidth, int newWidth)
{
    m_conventions.columnResized(visibleCol, oldWidth, newWidth);
}

cant TfCantTypes::CantFromGridRow(const gui::DataGrid& grid, int row, bool rotated, const class project& settings)
{
    // Each side's name is the trimmed text of the column that the settings assign to that side.
    auto side = [&](int32_t col) {
        my_w_string name;
        if (grid.isValidCell(col, row))
            name.text = grid.cellText(col, row).trimmed().toStdU16String();
        return name;
    };
    // The sides are passed in the order top, left, bottom, right.
    cant bands(side(settings.parts_band_top_col), side(settings.parts_band_left_col),
               side(settings.parts_band_bottom_col), side(settings.parts_band_right_col));
    // Thicknesses are filled from the catalog once the names are set. The returned copy then gets
    // 1 when rotated and 0 otherwise.
    settings.edge_band_catalog.resolve_thicknesses(bands);
    return cant(bands, rotated ? 1 : 0);
}
