// The main window's life: what it makes when it is constructed (the
// controller, the layout editor, the lists, the working folder with its
// backup folders), the close query, the close steps and the destroy step.

#include "control/cutting_software_2d.h"
#include "layouteditor/manual_arrange.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/window_texts.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/file_utils.h"
#include "model/history_records.h"
#include "model/products.h"
#include "model/project_settings.h"
#include "model/stock_history_files.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

#include <QCloseEvent>
#include <QLayout>

Tf2D* f2D = nullptr;
_cutting_software_2d* g_engine = nullptr;

namespace {

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

// Where an older backup lying directly in "backup" belongs, by its name; the
// first matching test wins and anything else is a stock backup.
std::string backupSubfolderFor(const std::string& name)
{
    static const char* const kinds[] = {"products", "materials", "edgebands", "extracomponents", "history1d",
                                        "history2d"};
    for (const char* kind : kinds)
        if (name.find(kind) != std::string::npos)
            return kind;
    return "stock";
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

void Tf2D::SetUpWorkingFolder()
{
    std::u16string folder = ReadWorkingDirFromRegistry(g_registryKey[0] ? g_registryKey : "Software\\Brenvik\\Sawrill\\5.9");
    if (platform::trim(folder).empty())
        folder = ReadWorkingDirFromRegistry("Software\\Brenvik\\Tavrenos");
    if (platform::trim(folder).empty()) {
        const std::string documents = platform::documentsFolder();
        if (!documents.empty()) {
            platform::makeFolders(documents);
            folder = platform::utf8ToUtf16(platform::withTrailingSeparator(documents) + "Brenvik/Sawrill 5/");
        }
    }
    project.WorkingDir = folder;
    if (folder.empty())
        return; // no documents folder: the data commands ask for a folder when they need one
    const std::string root = u8(folder);
    platform::makeFolders(root);

    const std::string backup = root + "backup";
    platform::makeFolders(backup);
    for (const char* kind : {"stock", "products", "materials", "edgebands", "extracomponents", "history1d",
                             "history2d"})
        platform::makeFolders(backup + "/" + kind);

    // Backups of older versions lie directly in "backup": sort them into
    // their subfolders, deleting the original only once the copy is there.
    for (const std::string& name : platform::listFiles(backup)) {
        if (lowerAscii(platform::extractFileExt(name)) != ".xml")
            continue;
        const std::string from = backup + "/" + name;
        const std::string to = backup + "/" + backupSubfolderFor(name) + "/" + name;
        if (platform::copyFile(from, to, false))
            platform::deleteFile(from);
    }
}

void Tf2D::closeEvent(QCloseEvent* event)
{
    if (m_closeStepsDone) {
        event->accept();
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void Tf2D::FormCloseQuery(bool& canClose)
{
    // A run pumps messages while it works: closing then would free what
    // the engines are working on. The person stops the run first.
    if (RunInProgress) {
        canClose = false;
        return;
    }
    // A failed save has named the file and offered the folder chooser.
    canClose = SaveStockGrid();
    if (canClose) {
        StockChanged = false;
        FreeParkedPieces();
    }
}

void Tf2D::FreeResults()
{
    if (g_engine)
        g_engine->delete_solutions();
    const int tabs = PageC ? PageC->count() : 0;
    for (int i = 0; i < tabs; ++i) {
        QWidget* page = PageC->widget(0);
        PageC->removeTab(0);
        // The statistics pages go back to their keeper; the plan tabs are ours.
        if (page == ts2D || page == ts1D || page == tsExtra || page == tsGraphic)
            pcStatistics->addTab(page, page->objectName());
        else
            delete page;
    }
}

void Tf2D::FormClose()
{
    if (m_closeStepsDone)
        return;
    // 1. A changed demand with sizes in it is offered for saving.
    if (DemandChanged && !IsDemandGridEmpty(*sgParts, project)) {
        const gui::Answer answer = gui::Interaction::ask(lt(txtThePartsHaveBeenChangedYou), gui::MessageButtons::YesNo);
        if (answer == gui::Answer::Yes && m_commandHooks.demandSave)
            m_commandHooks.demandSave();
    }
    // 2. The plan display options go back to the results page.
    if (pInterfaceOptions2D && tsResults) {
        pInterfaceOptions2D->setParent(tsResults);
        tsResults->layout()->addWidget(pInterfaceOptions2D);
        pInterfaceOptions2D->hide();
    }
    // 3. Results and their statistics go; the queued history is written.
    if (m_resultsHooks.clearStatistics)
        m_resultsHooks.clearStatistics();
    FreeResults();
    SaveHistory1D();
    SaveHistory2D();
    // 4. Grid colours and the stock rows' defect lists.
    ClearGridColors(*sgParts);
    FreeStockDefects(*sgStock, project.stock_defects_col);
    // 5. The lists and the catalogs.
    if (m_demandExtraComponents)
        m_demandExtraComponents->Clear();
    if (m_extraComponentsLibrary)
        m_extraComponentsLibrary->Clear();
    for (TLista* pending : {PendingHistory1D.get(), PendingHistory2D.get()}) {
        if (!pending)
            continue;
        // Rows that could not be written are the history's; they were kept
        // queued for a later attempt, and there is none after this.
        while (pending->count > 0) {
            void* row = pending->head->data;
            pending->RemoveFirst();
            if (pending == PendingHistory1D.get())
                delete static_cast<what_to_save_to_history_1d*>(row);
            else
                delete static_cast<what_to_save_to_history_2d*>(row);
        }
    }
    project.materials_catalog.clear();
    project.edge_band_catalog.clear();
    // 6. The tab hint does nothing from now on.
    delete TabHint;
    TabHint = nullptr;
    m_closeStepsDone = true;
}

void Tf2D::FormDestroy()
{
    SaveInterfaceState(*this, g_registryKey[0] ? g_registryKey : "Software\\Brenvik\\Sawrill\\5.9");
    LayoutEditor.reset();
    if (g_engine) {
        g_engine->demand_extra_components = nullptr;
        g_engine->extra_components = nullptr;
        delete g_engine;
        g_engine = nullptr;
    }
}

void Tf2D::BackupProductsAndHistory()
{
    // Files that already hold the user's products or histories are never
    // written over here (a start can be a first start again after the
    // settings were lost): only the missing ones are made, and every one
    // gets its backup copy under one time stamp.
    const std::u16string stamp = MakeTimestampSuffix();
    const std::u16string dir = project.WorkingDir;
    auto keep = [&](const std::u16string& file, const std::u16string& backup, const std::function<bool()>& writeNew) {
        const std::string path = u8(dir + file);
        if (platform::fileExists(path)) {
            platform::copyFile(path, u8(dir + backup + stamp + u".xml"), true);
            return;
        }
        if (writeNew())
            platform::copyFile(path, u8(dir + backup + stamp + u".xml"), true);
    };
    keep(u"products.xml", u"backup/products/products", [&] {
        products_array none;
        return SaveProductsXmlFile(dir + u"products.xml", none);
    });
    keep(u"history1d.xml", u"backup/history1d/history1d", [&] {
        what_to_save_to_history_1d_array none;
        return SaveHistory1DXmlFile(dir + u"history1d.xml", none);
    });
    keep(u"history2d.xml", u"backup/history2d/history2d", [&] {
        what_to_save_to_history_2d_array none;
        return SaveHistory2DXmlFile(dir + u"history2d.xml", none);
    });
}
