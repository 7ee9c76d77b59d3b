#include "dialogs/extra_components.h"

#include "dialogs/extra_components_library.h"
#include "dialogs/extra_components_texts.h"
#include "dialogs/paste_checks.h"
#include "output/printed_file.h"
#include "dialogs/size_field.h"
#include "model/extra_components.h"
#include "output/cell_refusal.h"
#include "output/report_files.h"
#include "platform/files.h"
#include "platform/gui/grid_print.h"

#include <QPrinter>

#include <cmath>
#include <optional>

namespace {

void say(const QString& text)
{
    gui::Interaction::message(gui::MessageIcon::None, text);
}

} // namespace

TfExtraComponents::TfExtraComponents(QWidget* parent)
    : gui::Form(parent)
    , pgExtraComponents(new gui::DataGrid(this))
    , m_conventions(*pgExtraComponents, "ExtraComponent", -1, -1)
{
    setObjectName(QStringLiteral("fExtraComponents"));
    resize(612, 482);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnAdd = addToolCommand(*ToolBar1, this, [this] { btnAddClick(); });
    btnDelete = addToolCommand(*ToolBar1, this, [this] { btnDeleteClick(); });
    tbLoad = addToolCommand(*ToolBar1, this, [this] { tbLoadClick(); });
    tbSave = addToolCommand(*ToolBar1, this, [this] { tbSaveClick(); });
    btnPrint = addToolCommand(*ToolBar1, this, [this] { btnPrintClick(); });

    gui::DataGrid& g = *pgExtraComponents;
    setUpCatalogGrid(g, 5, 1, 90);
    g.setDefaultRowHeight(20);
    g.setSortIndicatorColor(Qt::red);
    g.setMultiSelect(true);
    g.setDeleteClears(true);
    g.setSortOnTitleClick(true);
    g.setWordWrap(true);
    m_conventions.applyMinimumWidths(10);

    g.onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers m) { pgExtraComponentsKeyDown(key, m); };
    g.onGetEditText = [this](gui::DataGrid&, int c, int r, QString& t) { pgExtraComponentsGetEditText(c, r, t); };
    g.onCellExit = [this](gui::DataGrid&, int c, int r) { pgExtraComponentsCellExit(c, r); };
    g.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        pgExtraComponentsCellChanged(c, r, t, allow);
    };
    checkPastesLikeTyping(g, [](int c, int, QString& t) { return pgExtraComponentsCellRefusal(c, t); });

    bbOk = new gui::Button(extratext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->setAutoDefault(false);
    m_conventions.wireCancel(*bbCancel);
    setCancelButton(bbCancel);

    layOutCatalogForm(*this, ToolBar1, pgExtraComponents, bbOk, bbCancel);

    for (gui::FileDialogOptions* dialog : {&odExtra, &sdExtra}) {
        dialog->filter = gui::filterFromPipes(extratext::libraryFilter());
        dialog->defaultSuffix = QStringLiteral("xml");
    }
    odExtra.overwritePrompt = false;
    sdExtra.overwritePrompt = true;
    sdExtra.writtenName = output::renamedWorkbook;

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    applyLanguageTexts();
    FormCreate();
}

TfExtraComponents::~TfExtraComponents()
{
    FormDestroy();
}

void TfExtraComponents::applyLanguageTexts()
{
    setWindowTitle(lt(txtExtraComponents));
    bbCancel->setText(lt(txtCancelIt));
    btnAdd->setText(lt(txtAdd));
    btnDelete->setText(lt(txtDelete));
    btnPrint->setText(lt(txtPrint));
    tbLoad->setText(lt(txtOpen));
    tbSave->setText(lt(txtSave));
    // The titles stand over the columns shown at this moment.
    gui::DataGrid& g = *pgExtraComponents;
    const QString titles[] = {lt(txtName), lt(txtMeasurementUnit), lt(txtPrice), lt(txtQuantity), lt(txtLabel)};
    for (int visible = 0; visible < 5; ++visible)
        g.setCellText(g.toAbsoluteCol(visible), 0, titles[visible]);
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
    m_conventions.showing();
    odExtra.folder = LibraryFolder;
    sdExtra.folder = LibraryFolder;
    UpdateButtons();
}

void TfExtraComponents::FormClose(gui::CloseAction& action)
{
    action = m_conventions.closeAction();
}

void TfExtraComponents::bbOkClick()
{
    if (m_conventions.commitForOk())
        ValidateComponents();
}

void TfExtraComponents::btnAddClick()
{
    m_conventions.append();
    UpdateButtons();
}

void TfExtraComponents::btnDeleteClick()
{
    if (m_conventions.deleteRow())
        UpdateButtons();
}

void TfExtraComponents::btnPrintClick()
{
    if (pgExtraComponents->isEditing() && !pgExtraComponents->commitEdit())
        return;
    QPrinter printer;
    if (!gui::Interaction::printDialog(printer))
        return;
    output::PrintedFile file(printer);
    if (!file.mayPrint())
        return;
    gui::GridPrintOptions options;
    options.title = windowTitle();
    options.headerLines = QStringList{windowTitle()};
    options.headerDistance = 0.01;
    file.finish(gui::printGrid(*pgExtraComponents, printer, options), extratext::cannotPrint());
}

void TfExtraComponents::tbLoadClick()
{
    if (pgExtraComponents->isEditing() && !pgExtraComponents->commitEdit())
        return;
    const std::optional<gui::FileChoice> choice = gui::Interaction::openFile(odExtra);
    if (!choice)
        return;
    // The file read becomes the library the settings name for the next
    // start: one they cannot name is not read, and the library stays.
    if (settingRefused(choice->path))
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
    // The library it edits is the editor's own to write.
    sdExtra.ownFile = LibraryFile;
    const std::optional<gui::FileChoice> choice = gui::Interaction::saveFile(sdExtra);
    if (!choice)
        return;
    sdExtra.filterIndex = choice->filterIndex;
    // Likewise the file written: nothing is written under such a name.
    if (settingRefused(choice->path))
        return;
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
        for (int col = 0; col < kComponentFieldCount; ++col) {
            const ColumnKind kind = componentColumnKind(ComponentField(col));
            if (kind.reading() == NumberReading::None)
                continue;
            const gui::CellValue value = g.cellValue(col, row);
            QString refusal;
            if (value.isNumber()) {
                const double number = value.toNumber().value_or(0.0);
                if (!std::isfinite(number))
                    refusal = col == kPriceCol ? extratext::priceMustBeARealNumber() : lt(txtInvalidNumber);
                else if (kind.kind == CellKind::Price && number < 0)
                    refusal = lt(txtValueMustBeGreaterOrEqual);
            } else {
                QString text = value.text();
                refusal = pgExtraComponentsCellRefusal(col, text);
            }
            if (refusal.isEmpty())
                continue;
            say(refusal);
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
    m_conventions.setCloseAllowed(1);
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
    // (typed and pasted ones pass it) would be saved as 0: it is refused
    // like a typed one.
    if (refuseNonNumbers()) {
        m_conventions.setCloseAllowed(0);
        return;
    }
    // Accept takes a demand's component out of the first library entry of
    // its name, and the extra report prices it by that entry, both without
    // regard to letter case: a second entry that differs only in case would
    // never be reached, so such names are the same component here too.
    m_conventions.refuseDuplicateName(kNameCol, Qt::CaseInsensitive);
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
    m_conventions.keyDown(key, shift);
    UpdateButtons(); // a key may have appended or deleted a row
}

QString TfExtraComponents::pgExtraComponentsCellRefusal(int col, QString& text)
{
    if (col < 0 || col >= kComponentFieldCount)
        return {};
    // Each column is checked by the kind of its field, as the library's
    // files read it.
    const QString refusal = cellKindRefusal(componentColumnKind(ComponentField(col)), text, 2);
    // A price that is no number has always been told so in its own words.
    if (col == kPriceCol && refusal == lt(txtInvalidNumber))
        return extratext::priceMustBeARealNumber();
    return refusal;
}

void TfExtraComponents::pgExtraComponentsCellChanged(int col, int, QString& newText, bool& allowExit)
{
    allowExit = takeOrSay(pgExtraComponentsCellRefusal(col, newText));
}

void TfExtraComponents::pgExtraComponentsCellExit(int, int)
{
    m_conventions.cellExit();
}

void TfExtraComponents::pgExtraComponentsGetEditText(int, int, QString&)
{
    m_conventions.getEditText();
}
