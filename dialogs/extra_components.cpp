#include "dialogs/extra_components.h"

#include "dialogs/extra_components_library.h"
#include "dialogs/extra_components_texts.h"
#include "dialogs/size_field.h"
#include "model/extra_components.h"
#include "platform/files.h"
#include "platform/gui/grid_print.h"
#include "platform/text.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

void say(const QString& text)
{
    gui::Interaction::message(gui::MessageIcon::None, text);
}

// A real number in the user's format: the locale's decimal separator (the
// point is taken too), an optional sign and exponent, nothing else.
bool isRealNumber(const QString& text)
{
    const std::optional<double> value = gui::parseCellNumber(text);
    return value && std::isfinite(*value);
}

} // namespace

TfExtraComponents::TfExtraComponents(QWidget* parent)
    : gui::Form(parent)
    , pgExtraComponents(new gui::DataGrid(this))
    , m_conventions(*pgExtraComponents, "ExtraComponent", -1, -1)
{
    setObjectName(QStringLiteral("fExtraComponents"));
    setWindowTitle(extratext::slot(txtExtraComponents));
    resize(612, 482);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnAdd = ToolBar1->addAction(extratext::slot(txtAdd));
    btnDelete = ToolBar1->addAction(extratext::slot(txtDelete));
    tbLoad = ToolBar1->addAction(extratext::slot(txtOpen));
    tbSave = ToolBar1->addAction(extratext::slot(txtSave));
    btnPrint = ToolBar1->addAction(extratext::slot(txtPrint));
    connect(btnAdd, &QAction::triggered, this, [this] { btnAddClick(); });
    connect(btnDelete, &QAction::triggered, this, [this] { btnDeleteClick(); });
    connect(tbLoad, &QAction::triggered, this, [this] { tbLoadClick(); });
    connect(tbSave, &QAction::triggered, this, [this] { tbSaveClick(); });
    connect(btnPrint, &QAction::triggered, this, [this] { btnPrintClick(); });

    gui::DataGrid& g = *pgExtraComponents;
    g.setColCount(5);
    g.setRowCount(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setDefaultColWidth(90);
    g.setDefaultRowHeight(20);
    g.setSortIndicatorColor(Qt::red);
    g.setEditingEnabled(true);
    g.setTabBetweenCells(true);
    g.setMultiSelect(true);
    g.setColSizing(true);
    g.setDeleteClears(true);
    g.setClipboardEnabled(true);
    g.setSortOnTitleClick(true);
    g.setWordWrap(true);
    g.setCellText(kNameCol, 0, extratext::slot(txtName));
    g.setCellText(kUnitCol, 0, extratext::slot(txtMeasurementUnit));
    g.setCellText(kPriceCol, 0, extratext::slot(txtPrice));
    g.setCellText(kQuantityCol, 0, extratext::slot(txtQuantity));
    g.setCellText(kLabelCol, 0, extratext::slot(txtLabel));
    m_conventions.applyMinimumWidths(10);

    g.onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers m) { pgExtraComponentsKeyDown(key, m); };
    g.onGetEditText = [this](gui::DataGrid&, int c, int r, QString& t) { pgExtraComponentsGetEditText(c, r, t); };
    g.onCellExit = [this](gui::DataGrid&, int c, int r) { pgExtraComponentsCellExit(c, r); };
    g.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        pgExtraComponentsCellChanged(c, r, t, allow);
    };

    bbOk = new gui::Button(extratext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(extratext::slot(txtCancelIt), gui::ModalResult::Cancel, this);
    bbCancel->setAutoDefault(false);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(pgExtraComponents, 1);
    layout->addLayout(buttons);

    for (gui::FileDialogOptions* dialog : {&odExtra, &sdExtra}) {
        dialog->filter = gui::filterFromPipes(extratext::libraryFilter());
        dialog->defaultSuffix = QStringLiteral("xml");
    }
    odExtra.overwritePrompt = false;
    sdExtra.overwritePrompt = true;

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    FormCreate();
}

TfExtraComponents::~TfExtraComponents()
{
    FormDestroy();
}

void TfExtraComponents::FormCreate()
{
    LoadFromRegistry(dialogs::kRegistryKey);
}

void TfExtraComponents::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfExtraComponents::FormShow()
{
    m_closeAllowed = 1;
    m_conventions.setEditingFlag(1);
    odExtra.folder = LibraryFolder;
    sdExtra.folder = LibraryFolder;
    UpdateButtons();
}

void TfExtraComponents::FormClose(gui::CloseAction& action)
{
    action = m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

void TfExtraComponents::bbOkClick()
{
    if (pgExtraComponents->isEditing() && !pgExtraComponents->commitEdit()) {
        m_closeAllowed = 0; // the open cell was refused with its message
        return;
    }
    ValidateComponents();
}

void TfExtraComponents::bbCancelClick()
{
    if (pgExtraComponents->isEditing())
        pgExtraComponents->cancelEdit();
    m_closeAllowed = 1;
}

void TfExtraComponents::btnAddClick()
{
    m_conventions.append();
    UpdateButtons();
}

void TfExtraComponents::btnDeleteClick()
{
    gui::DataGrid& g = *pgExtraComponents;
    const int top = g.selection().top;
    if (top < 0 || !g.isDataRow(top))
        return;
    if (gui::Interaction::ask(extratext::slot(txtYouWantToDeleteThePiece), gui::MessageButtons::YesNo) !=
        gui::Answer::Yes)
        return;
    if (g.isEditing())
        g.cancelEdit();
    g.deleteRow(top);
    UpdateButtons();
}

void TfExtraComponents::btnPrintClick()
{
    if (pgExtraComponents->isEditing() && !pgExtraComponents->commitEdit())
        return;
    QPrinter printer;
    if (!gui::Interaction::printDialog(printer))
        return;
    gui::GridPrintOptions options;
    options.title = windowTitle();
    options.headerLines = QStringList{windowTitle()};
    options.headerDistance = 0.01;
    if (!gui::printGrid(*pgExtraComponents, printer, options))
        gui::Interaction::error(extratext::cannotPrint());
}

void TfExtraComponents::tbLoadClick()
{
    if (pgExtraComponents->isEditing() && !pgExtraComponents->commitEdit())
        return;
    const std::optional<gui::FileChoice> choice = gui::Interaction::openFile(odExtra);
    if (!choice)
        return;
    TExtraComponentsList components;
    ExtraComponentsFromGrid(components, *pgExtraComponents);
    BackupExtraComponentsBeforeLoad(LibraryFolder, LibraryFile, components);
    // A file that does not load leaves the grid and the current library
    // file as they were.
    if (LoadExtraComponentsLibrary(*this, choice->path, LibraryFolder, components)) {
        ExtraComponentsToGrid(components, *pgExtraComponents);
        LibraryFile = choice->path;
    }
    UpdateButtons();
}

void TfExtraComponents::tbSaveClick()
{
    if (pgExtraComponents->isEditing() && !pgExtraComponents->commitEdit())
        return;
    if (refuseNonNumbers())
        return;
    const std::string file = LibraryFile.toStdString();
    sdExtra.folder = QString::fromStdString(platform::extractFilePath(file));
    switch (libraryFormatOf(LibraryFile)) {
    case LibraryFormat::Xml: sdExtra.filterIndex = 1; break;
    case LibraryFormat::Spreadsheet: sdExtra.filterIndex = 2; break;
    case LibraryFormat::Text: sdExtra.filterIndex = 3; break;
    case LibraryFormat::None: break;
    }
    sdExtra.fileName = QString::fromStdString(platform::extractFileName(file));
    const std::optional<gui::FileChoice> choice = gui::Interaction::saveFile(sdExtra);
    if (!choice)
        return;
    sdExtra.filterIndex = choice->filterIndex;
    TExtraComponentsList components;
    ExtraComponentsFromGrid(components, *pgExtraComponents);
    // Only a library that was written becomes the current one, under the
    // name it was written as.
    QString written;
    if (SaveExtraComponentsLibraryWithBackup(LibraryFolder, choice->path, components, &written))
        LibraryFile = written;
    UpdateButtons();
}

bool TfExtraComponents::refuseNonNumbers()
{
    gui::DataGrid& g = *pgExtraComponents;
    for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
        for (int col : {kPriceCol, kQuantityCol}) {
            const gui::CellValue value = g.cellValue(col, row);
            if (value.text().trimmed().isEmpty())
                continue;
            const std::optional<double> number = value.toNumber();
            if (number && std::isfinite(*number))
                continue;
            say(extratext::slot(col == kPriceCol ? txtThePriceMustBeAReal : txtInvalidNumber));
            g.setFocusCell(col, row);
            return true;
        }
    }
    return false;
}

void TfExtraComponents::ValidateComponents()
{
    gui::DataGrid& g = *pgExtraComponents;
    for (int row = g.fixedRows(); row < g.rowCount(); ++row)
        for (int col = 0; col < g.colCount(); ++col)
            g.setCellText(col, row, g.cellText(col, row).trimmed());
    m_closeAllowed = 1;
    for (int row = g.fixedRows(); row < g.rowCount();) {
        if (g.cellText(kNameCol, row).isEmpty() && g.cellText(kUnitCol, row).isEmpty())
            g.deleteRow(row); // the row that moves up is looked at next
        else
            ++row;
    }
    for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
        // An empty quantity would be read as 0 all the same; it is shown so.
        for (int col : {kPriceCol, kQuantityCol})
            if (g.cellText(col, row).isEmpty())
                g.setCellReal(col, row, 0.0);
    }
    // A price or quantity that reached the grid without the cell check
    // (pasted) would be saved as 0: it is refused like a typed one.
    if (refuseNonNumbers()) {
        m_closeAllowed = 0;
        return;
    }
    // Components are looked up by name without regard to letter case, so
    // names that differ only in case are the same component.
    for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
        const std::u16string name = g.cellText(kNameCol, row).toStdU16String();
        for (int later = row + 1; later < g.rowCount(); ++later) {
            if (platform::equalsNoCase(name, g.cellText(kNameCol, later).toStdU16String())) {
                m_closeAllowed = 0;
                say(extratext::slot(txtSomeTypesAreDuplicatedPleaseRemove));
                break;
            }
        }
    }
    UpdateButtons();
}

void TfExtraComponents::UpdateButtons()
{
    btnDelete->setEnabled(pgExtraComponents->dataRowCount() > 0);
    for (QAction* action : {btnAdd, tbLoad, tbSave, btnPrint})
        action->setEnabled(true);
}

void TfExtraComponents::SetDefaultValues()
{
    m_conventions.setDefaultWidths(90);
}

void TfExtraComponents::LoadFromRegistry(const std::string& key)
{
    m_conventions.loadWidths(key);
}

void TfExtraComponents::SaveToRegistry(const std::string& key)
{
    m_conventions.saveWidths(key);
}

void TfExtraComponents::pgExtraComponentsKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The deletion asks only for a data row, in the current language.
    const bool deleteKey = key == Qt::Key_Delete || (key == Qt::Key_Minus && shift.testFlag(Qt::KeypadModifier));
    if (deleteKey) {
        if (m_conventions.editingFlag() == 1) {
            btnDeleteClick();
            key = 0;
        }
        return;
    }
    m_conventions.keyDown(key, shift);
    UpdateButtons(); // a key may have appended a row
}

void TfExtraComponents::pgExtraComponentsCellChanged(int col, int, QString& newText, bool& allowExit)
{
    allowExit = true;
    if (col != kPriceCol && col != kQuantityCol)
        return;
    newText = newText.trimmed();
    if (newText.isEmpty() || isRealNumber(newText))
        return;
    allowExit = false;
    say(extratext::slot(col == kPriceCol ? txtThePriceMustBeAReal : txtInvalidNumber));
}

void TfExtraComponents::pgExtraComponentsCellExit(int, int)
{
    m_conventions.cellExit();
}

void TfExtraComponents::pgExtraComponentsGetEditText(int, int, QString&)
{
    m_conventions.getEditText();
}
