#include "dialogs/defects_manager.h"

#include "dialogs/defect_list.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/piece_dialog_texts.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_general.h"
#include "platform/gui/interaction.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using dialogs::Rounding;
using dialogs::SignTest;
using dialogs::SizeCheck;

TfDefectsManager::TfDefectsManager(TfTechnicalSettingsGeneral& general, QWidget* parent)
    : gui::Form(parent)
    , pgDefects(new gui::DataGrid(this))
    , m_general(general)
    , m_conventions(*pgDefects, "Defects", -1, -1)
{
    setObjectName(QStringLiteral("fDefectsManager"));
    setWindowTitle(dlgtext::manageDefects());

    tbDefects = new QToolBar(this);
    btnAdd = tbDefects->addAction(dlgtext::add());
    btnDelete = tbDefects->addAction(dlgtext::deleteText());
    btnPrint = tbDefects->addAction(dlgtext::print()); // no action of its own
    connect(btnAdd, &QAction::triggered, this, [this] { btnAddClick(); });
    connect(btnDelete, &QAction::triggered, this, [this] { btnDeleteClick(); });

    gui::DataGrid& g = *pgDefects;
    g.setColCount(4);
    g.setRowCount(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setDefaultColWidth(64);
    g.setEditingEnabled(true);
    g.setTabBetweenCells(true);
    g.setColSizing(true);
    g.setDeleteClears(true);
    g.setClipboardEnabled(true);
    struct Title {
        int col;
        QString text;
        QString hint;
    };
    const Title titles[] = {
        {dialogs::kDefectTopCol, dlgtext::top(), dlgtext::theTopCoordinateOfTheDefect()},
        {dialogs::kDefectLeftCol, dlgtext::left(), dlgtext::theLeftCoordinateOfTheDefect()},
        {dialogs::kDefectBottomCol, dlgtext::bottom(), dlgtext::theBottomCoordinateOfTheDefect()},
        {dialogs::kDefectRightCol, dlgtext::right(), dlgtext::coordinatesOfTheDefectFromRight()},
    };
    for (const Title& t : titles) {
        g.setCellText(t.col, 0, t.text);
        g.setCellHint(t.col, 0, t.hint);
    }

    g.onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers m) { pgDefectsKeyDown(key, m); };
    g.onGetEditText = [this](gui::DataGrid&, int c, int r, QString& t) { pgDefectsGetEditText(c, r, t); };
    g.onCellExit = [this](gui::DataGrid&, int c, int r) { pgDefectsCellExit(c, r); };
    g.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        pgDefectsCellChanged(c, r, t, allow);
    };

    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(dlgtext::cancelIt(), gui::ModalResult::Cancel, this);
    bbCancel->onClick = [this] {
        if (pgDefects->isEditing())
            pgDefects->cancelEdit();
        m_closeAllowed = 1;
    };
    setCancelButton(bbCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbDefects);
    layout->addWidget(pgDefects, 1);
    layout->addLayout(buttons);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    FormCreate();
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
    m_closeAllowed = 1;
    m_conventions.setEditingFlag(1);
    m_conventions.applyMinimumWidths(10);
}

void TfDefectsManager::FormClose(gui::CloseAction& action)
{
    action = m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

void TfDefectsManager::bbOkClick()
{
    // A cell still being typed in counts like a finished one; a refused text
    // keeps the dialog open with its message rather than being dropped.
    if (pgDefects->isEditing() && !pgDefects->commitEdit()) {
        m_closeAllowed = 0;
        return;
    }
    m_closeAllowed = 1;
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
    gui::DataGrid& g = *pgDefects;
    for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
        for (int col = 0; col < g.colCount(); ++col) {
            if (g.isCellUnset(col, row)) {
                g.deleteRow(row);
                --row; // the row that moved up is looked at too
                break;
            }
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

void TfDefectsManager::pgDefectsCellChanged(int col, int, QString& newText, bool& allowExit)
{
    allowExit = true;
    newText = newText.trimmed();
    if (newText.isEmpty())
        return;
    // Rounding never makes a defect smaller: its near sides go down, its far
    // sides up.
    const bool nearSide = col == dialogs::kDefectTopCol || col == dialogs::kDefectLeftCol;
    QString text = newText;
    const SizeCheck check = dialogs::checkSizeText(text, SignTest::NonNegative,
                                                   nearSide ? Rounding::Down : Rounding::Up,
                                                   m_general.fractionDenominator());
    switch (check) {
    case SizeCheck::Accepted:
        newText = text;
        return;
    case SizeCheck::NotANumber:
        allowExit = false;
        gui::Interaction::message(gui::MessageIcon::None, dlgtext::valueMustBeARealNumber());
        return;
    case SizeCheck::OutOfRange:
        allowExit = false;
        gui::Interaction::message(gui::MessageIcon::None, dlgtext::valueMustBeGreaterOrEqual());
        return;
    }
}
