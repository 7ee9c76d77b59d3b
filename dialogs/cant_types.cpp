#include "dialogs/cant_types.h"

#include "dialogs/choose_color_pattern.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_general.h"
#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "platform/gui/interaction.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

using dialogs::Rounding;
using dialogs::SignTest;
using dialogs::SizeCheck;

namespace {

bool isPrice(const QString& text)
{
    const std::optional<double> value = gui::parseCellNumber(text);
    return value && std::isfinite(*value);
}

void say(const QString& text)
{
    gui::Interaction::message(gui::MessageIcon::None, text);
}

} // namespace

TfCantTypes::TfCantTypes(TfChooseColorPattern& chooser, TfTechnicalSettingsGeneral& general, QWidget* parent)
    : gui::Form(parent)
    , pgCantTypes(new gui::DataGrid(this))
    , m_chooser(chooser)
    , m_general(general)
    , m_conventions(*pgCantTypes, "EdgeBand", kColorCol, kButtonCol)
{
    setObjectName(QStringLiteral("fCantTypes"));
    setWindowTitle(dlgtext::typesOfEdgeBand());
    resize(359, 368);

    tbEdgeBandTypes = new QToolBar(this);
    btnAdd = tbEdgeBandTypes->addAction(dlgtext::add());
    btnDelete = tbEdgeBandTypes->addAction(dlgtext::deleteText());
    connect(btnAdd, &QAction::triggered, this, [this] { btnAddClick(); });
    connect(btnDelete, &QAction::triggered, this, [this] { btnDeleteClick(); });

    gui::DataGrid& g = *pgCantTypes;
    g.setColCount(5);
    g.setRowCount(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setDefaultColWidth(70);
    g.setDefaultRowHeight(20);
    g.setFixedColor(Qt::yellow);
    g.setSelectionColor(colorFromValue(0xEACAB6));
    g.setSortIndicatorColor(Qt::red);
    g.setEditingEnabled(true);
    g.setTabBetweenCells(true);
    g.setMultiSelect(true);
    g.setColSizing(true);
    g.setDeleteClears(true);
    g.setClipboardEnabled(true);
    g.setSortOnTitleClick(true);
    g.setCellText(kNameCol, 0, dlgtext::name());
    g.setCellText(kThicknessCol, 0, dlgtext::thickness());
    g.setCellText(kPriceCol, 0, dlgtext::price());
    g.setCellText(kColorCol, 0, dlgtext::colorPattern());
    g.mergeCells(kColorCol, 0, kButtonCol, 0);
    g.setColButtons(kButtonCol, true);
    g.setColReadOnly(kButtonCol, true);
    g.setColWidth(kButtonCol, 25);

    g.onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers m) { pgCantTypesKeyDown(key, m); };
    g.onGetEditText = [this](gui::DataGrid&, int c, int r, QString& t) { pgCantTypesGetEditText(c, r, t); };
    g.onCellExit = [this](gui::DataGrid&, int c, int r) { pgCantTypesCellExit(c, r); };
    g.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        pgCantTypesCellChanged(c, r, t, allow);
    };
    g.onButtonClicked = [this](gui::DataGrid&, int c, int r) { pgCantTypesButtonClicked(c, r); };
    g.onColumnResized = [this](gui::DataGrid&, int c, int o, int n) { pgCantTypesColumnResized(c, o, n); };
    m_conventions.fillNewRow = [this](int row) {
        opt_mat& object = rowColorObject(*pgCantTypes, kColorCol, row);
        object = opt_mat{};
        object.color = 0xFFFFFF;
        pgCantTypes->setCellReal(kPriceCol, row, 0.0);
        pgCantTypes->setCellText(kButtonCol, row, QStringLiteral("..."));
    };

    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(dlgtext::cancelIt(), gui::ModalResult::Cancel, this);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbEdgeBandTypes);
    layout->addWidget(pgCantTypes, 1);
    layout->addLayout(buttons);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    LoadFromRegistry(dialogs::kRegistryKey);
}

TfCantTypes::~TfCantTypes()
{
    FormDestroy();
}

void TfCantTypes::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfCantTypes::FormShow()
{
    m_closeAllowed = 1;
    m_conventions.setEditingFlag(1);
    m_conventions.applyMinimumWidths(10);
}

void TfCantTypes::FormClose(gui::CloseAction& action)
{
    action = m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

void TfCantTypes::bbOkClick()
{
    if (pgCantTypes->isEditing() && !pgCantTypes->commitEdit()) {
        m_closeAllowed = 0; // the open cell was refused with its message
        return;
    }
    ValidateTypes();
}

void TfCantTypes::bbCancelClick()
{
    if (pgCantTypes->isEditing())
        pgCantTypes->cancelEdit();
    m_closeAllowed = 1;
}

void TfCantTypes::btnAddClick()
{
    m_conventions.append();
}

void TfCantTypes::btnDeleteClick()
{
    m_conventions.deleteRow();
}

void TfCantTypes::ValidateTypes()
{
    gui::DataGrid& g = *pgCantTypes;
    const int first = g.fixedRows();
    for (int row = first; row < g.rowCount(); ++row)
        g.setCellText(kNameCol, row, g.cellText(kNameCol, row).trimmed());
    m_closeAllowed = 1;
    for (int row = first; row < g.rowCount(); ++row) {
        if (g.cellText(kNameCol, row).isEmpty()) {
            say(dlgtext::theDataAreEmpty());
            m_closeAllowed = 0;
            g.setFocusCell(kNameCol, row);
            return;
        }
    }
    const int32_t denominator = m_general.fractionDenominator();
    for (int row = first; row < g.rowCount(); ++row) {
        fractional_double thickness;
        if (TryParseFraction(g.cellText(kThicknessCol, row).trimmed().toStdU16String(), thickness)) {
            RoundFractionUp(thickness, denominator);
            g.setCellText(kThicknessCol, row, QString::fromStdU16String(FormatFraction(thickness)));
        }
        if (g.cellText(kPriceCol, row).trimmed().isEmpty())
            g.setCellReal(kPriceCol, row, 0.0);
    }
    // A thickness or a price that reached the grid without the cell check
    // (pasted) would be read as something else than the user sees, or not at
    // all: it is refused here like a typed one.
    for (int row = first; row < g.rowCount(); ++row) {
        QString text = g.cellText(kThicknessCol, row);
        const SizeCheck check = dialogs::checkSizeText(text, SignTest::NonNegative, Rounding::Up, denominator);
        if (check != SizeCheck::Accepted) {
            say(check == SizeCheck::NotANumber ? dlgtext::valueMustBeARealNumber()
                                               : dlgtext::valueMustBeGreaterOrEqual());
            m_closeAllowed = 0;
            g.setFocusCell(kThicknessCol, row);
            return;
        }
        if (!g.cellValue(kPriceCol, row).isNumber() && !isPrice(g.cellText(kPriceCol, row))) {
            say(dlgtext::invalidNumber());
            m_closeAllowed = 0;
            g.setFocusCell(kPriceCol, row);
            return;
        }
    }
    // Bands are looked up by name without regard to letter case, so names
    // that differ only in case count as the same.
    for (int r = first; r < g.rowCount(); ++r) {
        const QString name = g.cellText(kNameCol, r);
        for (int s = r + 1; s < g.rowCount(); ++s) {
            if (name.compare(g.cellText(kNameCol, s), Qt::CaseInsensitive) == 0) {
                say(dlgtext::someTypesAreDuplicatedPleaseRemove());
                m_closeAllowed = 0;
                g.setFocusCell(kNameCol, r);
                break;
            }
        }
    }
}

void TfCantTypes::SetDefaultValues()
{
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

void TfCantTypes::pgCantTypesCellChanged(int col, int, QString& newText, bool& allowExit)
{
    allowExit = true;
    switch (col) {
    case kNameCol:
        newText = newText.trimmed();
        break;
    case kThicknessCol: {
        newText = newText.trimmed();
        if (newText.isEmpty())
            break;
        switch (dialogs::checkSizeText(newText, SignTest::NonNegative, Rounding::Up, m_general.fractionDenominator())) {
        case SizeCheck::Accepted:
            break;
        case SizeCheck::NotANumber:
            say(dlgtext::valueMustBeARealNumber());
            allowExit = false;
            break;
        case SizeCheck::OutOfRange:
            say(dlgtext::valueMustBeGreaterOrEqual());
            allowExit = false;
            break;
        }
        break;
    }
    case kPriceCol:
        newText = newText.trimmed();
        if (!newText.isEmpty() && !isPrice(newText)) {
            say(dlgtext::invalidNumber());
            allowExit = false;
        }
        break;
    case kColorCol:
        newText.clear();
        break;
    default:
        break;
    }
}

void TfCantTypes::pgCantTypesButtonClicked(int col, int row)
{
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
    auto side = [&](int32_t col) {
        my_w_string name;
        if (grid.isValidCell(col, row))
            name.text = grid.cellText(col, row).trimmed().toStdU16String();
        return name;
    };
    cant bands(side(settings.parts_band_top_col), side(settings.parts_band_left_col),
               side(settings.parts_band_bottom_col), side(settings.parts_band_right_col));
    settings.edge_band_catalog.resolve_thicknesses(bands);
    return cant(bands, rotated ? 1 : 0);
}
