#include "dialogs/defects_manager.h"

#include "dialogs/defect_list.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/paste_checks.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_general.h"
#include "languages/own_text_catalogs.h"
#include "languages/slot_qstring.h"
#include "platform/gui/interaction.h"

#include <utility>

using dialogs::Rounding;

TfDefectsManager::TfDefectsManager(TfTechnicalSettingsGeneral& general, QWidget* parent)
    : gui::Form(parent)
    , pgDefects(new gui::DataGrid(this))
    , m_general(general)
    , m_conventions(*pgDefects, "Defects", -1, -1)
{
    setObjectName(QStringLiteral("fDefectsManager"));

    tbDefects = new QToolBar(this);
    btnAdd = addToolCommand(*tbDefects, this, [this] { btnAddClick(); });
    btnDelete = addToolCommand(*tbDefects, this, [this] { btnDeleteClick(); });
    // Prints the defect list like every catalog grid prints.
    btnPrint = addToolCommand(*tbDefects, this, [this] { btnPrintClick(); });

    gui::DataGrid& g = *pgDefects;
    setUpCatalogGrid(g, 4, 1, 64);
    g.setDeleteClears(true);

    g.onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers m) { pgDefectsKeyDown(key, m); };
    g.onGetEditText = [this](gui::DataGrid&, int c, int r, QString& t) { pgDefectsGetEditText(c, r, t); };
    g.onCellExit = [this](gui::DataGrid&, int c, int r) { pgDefectsCellExit(c, r); };
    g.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        pgDefectsCellChanged(c, r, t, allow);
    };
    checkPastesLikeTyping(g, [this](int c, int, QString& t) { return pgDefectsCellRefusal(c, t); });

    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    m_conventions.wireCancel(*bbCancel);
    setCancelButton(bbCancel);

    layOutCatalogForm(*this, tbDefects, pgDefects, bbOk, bbCancel);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    applyLanguageTexts();
    FormCreate();
}

void TfDefectsManager::applyLanguageTexts()
{
    setWindowTitle(lt(txtManageDefects));
    bbCancel->setText(lt(txtCancelIt));
    btnAdd->setText(lt(txtAdd));
    btnDelete->setText(lt(txtDelete));
    btnPrint->setText(lt(txtPrint));
    // The titles, each with its hint, over the columns shown at this moment.
    gui::DataGrid& g = *pgDefects;
    const std::pair<QString, QString> titles[] = {
        {lt(txtTop), lt(txtTheTopCoordinateOfTheDefect)},
        {lt(txtLeft), lt(txtTheLeftCoordinateOfTheDefect)},
        {lt(txtBottom), lt(txtTheBottomCoordinateOfTheDefect)},
        {lt(txtRight), lt(txtCoordinatesOfTheDefectFromRight)},
    };
    for (int visible = 0; visible < 4; ++visible) {
        const int col = g.toAbsoluteCol(visible);
        g.setCellText(col, 0, titles[visible].first);
        g.setCellHint(col, 0, titles[visible].second);
    }
}

TfDefectsManager::~TfDefectsManager()
{
    FormDestroy();
}

void TfDefectsManager::FormCreate()
{
    m_conventions.setEditingFlag(1);
    LoadFromRegistry(dialogs::kRegistryKey);
}

void TfDefectsManager::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfDefectsManager::FormShow()
{
    m_conventions.showing();
    m_conventions.applyMinimumWidths(10);
}

void TfDefectsManager::FormClose(gui::CloseAction& action)
{
    action = m_conventions.closeAction();
}

void TfDefectsManager::bbOkClick()
{
    if (m_conventions.commitForOk())
        ValidateDefects();
}

void TfDefectsManager::btnAddClick()
{
    m_conventions.append();
}

void TfDefectsManager::btnDeleteClick()
{
    m_conventions.deleteRow();
}

void TfDefectsManager::ValidateDefects()
{
    // A row with no cell ever given a value holds nothing the user typed
    // (an added row left alone) and goes. A row with some cells filled and
    // others never given a value is a defect half typed: dropping it would
    // lose it without a word, so OK names it and the keyboard goes to its
    // first missing cell, to fill it or delete the row. A cell emptied by
    // hand holds a text and reads as 0, as the main window reads it.
    gui::DataGrid& g = *pgDefects;
    for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
        int firstUnset = -1;
        int unset = 0;
        for (int col = 0; col < g.colCount(); ++col) {
            if (!g.isCellUnset(col, row))
                continue;
            ++unset;
            if (firstUnset < 0)
                firstUnset = col;
        }
        if (unset == g.colCount()) {
            g.deleteRow(row);
            --row; // the row that moved up is looked at too
        } else if (unset > 0) {
            gui::Interaction::message(gui::MessageIcon::None,
                                      lt(ownTxtDefectRowIncomplete).arg(row - g.fixedRows() + 1));
            m_conventions.refuseAt(firstUnset, row);
            return;
        }
    }
}

void TfDefectsManager::LoadFromRegistry(const std::string& key)
{
    m_conventions.loadWidths(key);
}

void TfDefectsManager::SaveToRegistry(const std::string& key)
{
    m_conventions.saveWidths(key);
}

void TfDefectsManager::pgDefectsKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    m_conventions.keyDown(key, shift);
}

void TfDefectsManager::pgDefectsGetEditText(int, int, QString&)
{
    m_conventions.getEditText();
}

void TfDefectsManager::pgDefectsCellExit(int, int)
{
    m_conventions.cellExit();
}

QString TfDefectsManager::pgDefectsCellRefusal(int col, QString& text) const
{
    text = text.trimmed();
    // Rounding never makes a defect smaller: its near sides go down, its far
    // sides up.
    const bool nearSide = col == dialogs::kDefectTopCol || col == dialogs::kDefectLeftCol;
    return sizeCellRefusal(text, nearSide ? Rounding::Down : Rounding::Up, m_general.fractionDenominator());
}

void TfDefectsManager::pgDefectsCellChanged(int col, int, QString& newText, bool& allowExit)
{
    allowExit = takeOrSay(pgDefectsCellRefusal(col, newText));
}

void TfDefectsManager::btnPrintClick()
{
    m_conventions.print(windowTitle());
}
