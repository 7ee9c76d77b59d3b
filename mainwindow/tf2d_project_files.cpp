// The files that hold more than one kind of data: the results of a run (the
// demand, the stock and the plans), the whole project ("everything": the
// demand with its components, the stock, the catalogs, the products, the
// settings and the plans) and the demand with the stock.
//
// A load reads the whole file into records of its own first. Only a file
// that was read replaces anything, and then only with what it holds: a file
// without a catalog, say, leaves the catalog and its file as they were.
// Loaded plans are shown as they were saved, with their statistics, without
// a run; they cannot be accepted or rearranged.

#include "dialogs/wait_cursor.h"
#include "control/cutting_software_2d.h"
#include "dialogs/extra_components_library.h"
#include "dialogs/product_commands.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/plan_fit_hold.h"
#include "mainwindow/settings_records.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_file_commands.h"
#include "mainwindow/tf2d_shell.h"
#include "languages/own_text_plans.h"
#include "mainwindow/window_texts.h"
#include "model/catalog_files.h"
#include "model/demand_files.h"
#include "model/extra_components.h"
#include "model/interface_settings.h"
#include "model/parameters_2d.h"
#include "model/products.h"
#include "model/project_extras.h"
#include "model/project_settings.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "model/xml_codec.h"
#include "model/xml_document.h"
#include "output/cell_refusal.h"
#include "output/report_files.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

#include <QApplication>
#include <QFileInfo>

#include <exception>
#include <memory>
#include <optional>

namespace {

using filecmd::folderOf;
using filecmd::startFolder;

QString q(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

using dialogs::WaitCursor;

const QString kXmlFilter = QStringLiteral("xml|*.xml");

std::optional<std::u16string> runFileDialog(Tf2D::FileDialogPlace& place, bool save)
{
    gui::FileDialogOptions options;
    options.filter = gui::filterFromPipes(kXmlFilter);
    options.folder = startFolder(place);
    options.fileName = place.fileName;
    options.defaultSuffix = QStringLiteral("xml");
    options.overwritePrompt = save;
    const auto choice = save ? gui::Interaction::saveFile(options) : gui::Interaction::openFile(options);
    if (!choice || choice->path.isEmpty())
        return std::nullopt;
    place.folder = folderOf(choice->path);
    place.fileName = QFileInfo(choice->path).fileName();
    return choice->path.toStdU16String();
}

void reportReadFailure(const std::u16string& path)
{
    gui::Interaction::error(lt(ownTxtProjectFileNotRead).arg(q(path)));
}

// Tidies both grids and reads them for a file: the stock first, then the
// demand. A cell that cannot be read names the file that is not written.
bool gridRecords(Tf2D& w, parts_array_2d& parts, stock_array_2d& stock, const std::u16string& path)
{
    try {
        NormalizeStockGrid(*w.sgStock, project);
        w.StockFromMainStockGrid(stock);
        NormalizeDemandGrid(*w.sgParts, project);
        w.PartsFromMainDemandGrid(parts);
    } catch (const std::exception& e) {
        output::ReportCannotSave(q(path), QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Plans read from a file, owned until they are handed to the controller.
struct ReadPlans {
    TLista sheets;
    TLista bars;
    ReadPlans() = default;
    ReadPlans(const ReadPlans&) = delete;
    ReadPlans& operator=(const ReadPlans&) = delete;
    ~ReadPlans()
    {
        PlanLists::clear<Solution2D>(sheets);
        PlanLists::clear<Solution1D>(bars);
    }
    // The controller's lists take the plans over, in order.
    void handTo(Plans& plans, _cutting_software_2d& engine, const PlansMayGo& go)
    {
        plans.adopt(engine, sheets, bars, go);
    }
};

// Which parts a project file holds; the reader fills only those, so the
// others must keep what the window has.
struct ProjectSections {
    bool parts = false;
    bool stock = false;
    bool parameters = false;
    bool display = false;
    bool materials = false;
    bool edgeBands = false;
    bool extraComponents = false;
    bool products = false;
};

// Everything a project file can give, read before anything is replaced.
struct ProjectContents {
    ProjectSections has;
    parts_array_2d parts;
    std::unique_ptr<TSimpleExtraComponentsList> components = std::make_unique<TSimpleExtraComponentsList>();
    stock_array_2d stock;
    parameters_as_number_2d parameters;
    materials_array_2d materials;
    edgebands_array edgeBands;
    TExtraComponentsList library;
    products_array products;
    ReadPlans plans;
    interface_settings display;
    adhesive_label demandLabels;
    adhesive_label inventoryLabels;
};

bool readProject(const std::u16string& path, ProjectContents& read)
{
    {
        pugi::xml_document doc;
        if (!xmldocument::load(doc, path))
            return false;
        const pugi::xml_node data = doc.child(xmldocument::kRoot);
        if (!data)
            return false;
        const pugi::xml_node catalogs = data.child("materials");
        auto holds = [](pugi::xml_node parent, const char* name) { return !parent.child(name).empty(); };
        read.has.parts = holds(data, "parts");
        read.has.stock = holds(data, "stock");
        read.has.parameters = holds(data, "technical_parameters");
        read.has.display = holds(data, "interface_settings");
        read.has.materials = holds(catalogs, "rectangular");
        read.has.edgeBands = holds(catalogs, "edge_bands");
        read.has.extraComponents = holds(catalogs, "extra_components");
        read.has.products = holds(data, "products");
    }
    // The list is given, so the reader fills it and makes none of its own.
    TSimpleExtraComponentsList* components = read.components.get();
    return LoadProjectXmlFile(path, &read.parts, components, true, &read.stock, true, &read.parameters, true,
                              &read.materials, true, &read.edgeBands, true, &read.library, true, &read.products,
                              true, &read.plans.sheets, true, &read.plans.bars, true, &read.display, true,
                              &read.demandLabels, &read.inventoryLabels);
}

// The question before a load drops the demand: Yes saves it and goes on,
// No goes on, Cancel stops. A save that did not happen (cancelled or
// failed: the demand is still marked changed) stops too.
bool offerToSaveDemand(Tf2D& w, const QString& question)
{
    const gui::Answer answer = gui::Interaction::ask(question, gui::MessageButtons::YesNoCancel);
    if (answer == gui::Answer::Cancel || answer == gui::Answer::None)
        return false;
    if (answer == gui::Answer::Yes) {
        w.btnSalveazaComandaClick();
        return !w.DemandChanged;
    }
    return true;
}

// The file a results or project load reads, once a changed demand was
// offered for saving; nothing when the person cancels either.
std::optional<std::u16string> chooseResultsToLoad(Tf2D& w)
{
    const auto path = runFileDialog(w.odResults, false);
    if (!path || (w.DemandChanged && !offerToSaveDemand(w, lt(txtTheDemandHasBeenChangedDo))))
        return std::nullopt;
    return path;
}

// The controller's parameters for statistics and drawings of loaded plans:
// the given ones, else the settings the dialogs hold now.
void setEngineParameters(const parameters_as_number_2d* loaded)
{
    auto parameters = std::make_unique<parameters_as_number_2d>(project.parameters);
    if (loaded)
        *parameters = *loaded;
    else
        ReadTechnicalSettings(*parameters);
    g_engine->parameters = std::move(parameters);
}

bool anyBandedPiece(PlanListView<Solution2D> sheets)
{
    for (const Solution2D& plan : sheets) {
        for (int i = 0; plan.pieces && i < plan.num_pieces; ++i) {
            const cant& band = plan.pieces[i].edge_band;
            if (!band.top_name.text.empty() || !band.left_name.text.empty() || !band.bottom_name.text.empty() ||
                !band.right_name.text.empty())
                return true;
        }
    }
    return false;
}

bool hasResults(const _cutting_software_2d& engine)
{
    return engine.solutions_2d().count() > 0 || engine.solutions_1d().count() > 0;
}

// True when a results or project file at the path holds at least one plan.
bool fileHoldsPlans(const std::u16string& path)
{
    if (!platform::fileExists(platform::utf16ToUtf8(path)))
        return false;
    pugi::xml_document doc;
    if (!xmldocument::load(doc, path))
        return false;
    const pugi::xml_node results = doc.child(xmldocument::kRoot).child("results");
    return results.child("rectangular").child("sheet") || results.child("linear").child("bar");
}

} // namespace

// --- showing what a file held ---

void Tf2D::resetBeforeLoading(PlansMayGo&& go)
{
    lFileName->setText(QString());
    lFileName->setToolTip(QString());
    ClearRunMenu();
    project.DemandPathAndFileName.clear();
    project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
    project.InventoryPathAndFileNameNonXML.clear();
    guardDataFiles();
    sdComanda.fileName.clear();
    odComanda.fileName.clear();

    filecmd::resetStatusBar(*this);

    ClearExtraComponentsList(m_demandExtraComponents.get());
    InvalidateResults(std::move(go), DataGridKind::Demand, ivAll, true);
    tbPrintDiagrams->setEnabled(true);
    tbSaveDiagrams->setEnabled(true);
}

void Tf2D::showLoadedResults(const PlansMayGo& go)
{
    // The plan is fitted and drawn once, when the tabs have their sizes.
    const PlanFitHold hold(*this);
    StatisticsPageCount = 0;
    if (g_engine->solutions_2d().count() > 0) {
        {
            const gui::LongPageControl::Batch batch(*PageC);
            // Walked in order: a lookup by index walks the list from its
            // head each time.
            int i = 0;
            for (const Solution2D& plan : g_engine->solutions_2d()) {
                AddSheetTab(plan.quantity);
                if (i++ == 0) {
                    PageC->setActivePageIndex(0);
                    CreatePlanPanel();
                }
            }
        }
        showStatisticsTab(ts2D, lt(txtStatistics) + QStringLiteral(": 2D"));
        StatisticsPageCount = 1;
        pcMain->setActivePageIndex(1);
    }
    if (g_engine->solutions_1d().count() > 0) {
        showStatisticsTab(tsGraphic, lt(txtGraphic) + QStringLiteral(": 1D"));
        showStatisticsTab(ts1D, lt(txtStatistics) + QStringLiteral(": 1D"));
        ++StatisticsPageCount;
        pcMain->setActivePageIndex(1);
    }
    // Both kinds are rebuilt from the loaded plans, so no figure of an
    // earlier run survives in a page that is not shown.
    g_engine->compute_statistics_2d();
    g_engine->compute_statistics_1d();
    FillStatistics2D();
    FillStatistics1D();
    // The extra reports, on the terms of a run: components in the demand,
    // or banded pieces while the band columns are shown.
    if ((m_demandExtraComponents && m_demandExtraComponents->count > 0) ||
        (cbCant->isChecked() && anyBandedPiece(g_engine->solutions_2d()))) {
        showStatisticsTab(tsExtra, lt(txtReportsExtra));
        ++StatisticsPageCount;
        FillExtraReports();
    }
    if (PageC->count() > 0)
        PageC->setActivePageIndex(0);
    PageCChange();
    // Loaded plans are no result of this data: nothing to accept.
    m_plans.withdrawAccept(go);
}

// --- results ---

void Tf2D::miSaveResultsClick()
{
    if (RunInProgress || !g_engine)
        return;
    // A results file without plans would only stand in the way of a good one.
    if (!hasResults(*g_engine)) {
        gui::Interaction::information(lt(ownTxtNoResultsToSave));
        return;
    }
    if (!mayLeaveOutParkedPieces())
        return;
    const auto path = runFileDialog(sdSaveResults, true);
    if (!path)
        return;
    WaitCursor cursor;
    parts_array_2d parts;
    stock_array_2d stock;
    if (!gridRecords(*this, parts, stock, *path))
        return;
    const bool saved = SaveResultsXmlFile(*path, parts, stock, g_engine->solutions_2d(), g_engine->solutions_1d());
    cursor.restore();
    if (!saved)
        output::ReportCannotSave(q(*path));
}

void Tf2D::miLoadResultsClick()
{
    if (RunInProgress || !g_engine)
        return;
    const auto path = chooseResultsToLoad(*this);
    if (!path)
        return;

    WaitCursor cursor;
    // The plan is drawn once, when everything the load changes is laid out.
    const PlanFitHold hold(*this);
    parts_array_2d parts;
    stock_array_2d stock;
    ReadPlans plans;
    const xmlcodec::TextRefusals refused;
    if (!LoadResultsXmlFile(*path, parts, stock, plans.sheets, plans.bars)) {
        cursor.restore();
        reportReadFailure(*path);
        return;
    }

    // The question over hand edits, if any, once the file is read: a
    // file given up on, or one that does not read, changes nothing.
    cursor.restore();
    ifPlansMayGo([&](PlansMayGo&& go) {
        cursor.again();
        resetBeforeLoading(std::move(go));
        ResultsFromFile = true;
        // Writing the grids is no edit of the person's: their boxes report
        // nothing while the file's rows go in.
        LoadingDemand = true;
        m_rewritingStock = true;
        ResetStockGridToOneRow(*sgStock, project);
        StockToMainStockGrid(&stock);
        ResetGridToOneRow(*sgParts);
        PartsToMainDemandGrid(&parts);
        m_rewritingStock = false;
        LoadingDemand = false;
        DemandChanged = false;
        UpdateDemandButtons();
        UpdateInventoryButtons();

        plans.handTo(m_plans, *g_engine, go);
        setEngineParameters(nullptr);
        showLoadedResults(go);
        cursor.restore();
        UpdateResultsToolbar(*this);
        ShowTextRefusals(refused);
    });
}

// --- everything ---

void Tf2D::miSaveeverythingClick()
{
    if (RunInProgress || !g_engine || !mayLeaveOutParkedPieces())
        return;
    const auto path = runFileDialog(sdSaveResults, true);
    if (!path)
        return;
    // The project is worth saving without plans, but not over plans.
    if (!hasResults(*g_engine) && fileHoldsPlans(*path) &&
        gui::Interaction::ask(lt(ownTxtReplacePlansWithNone).arg(q(*path)), gui::MessageButtons::YesNo,
                              gui::Answer::No) !=
            gui::Answer::Yes)
        return;
    parts_array_2d parts;
    stock_array_2d stock;
    if (!gridRecords(*this, parts, stock, *path))
        return;
    parameters_as_number_2d parameters = project.parameters;
    ReadTechnicalSettings(parameters);

    products_array products;
    const std::u16string productsFile = project.WorkingDir + u"products.xml";
    if (!project.WorkingDir.empty() && platform::fileExists(platform::utf16ToUtf8(productsFile)))
        LoadProductsXmlFile(productsFile, products);

    extra_params extras;
    extras.demand_file_name = my_w_string(project.DemandPathAndFileName);
    extras.inventory_file_name = my_w_string(project.InventoryPathAndFileName);
    extras.version = my_w_string(VersionText.toStdU16String());
    extras.working_dir = my_w_string(project.WorkingDir);
    interface_settings display;
    ReadDisplaySettings(display);
    adhesive_label demandLabels;
    adhesive_label inventoryLabels;
    ReadDemandLabelOptions(demandLabels);
    ReadInventoryLabelOptions(inventoryLabels);

    if (!SaveProjectXmlFile(*path, parts, m_demandExtraComponents.get(), stock, &parameters,
                            &project.materials_catalog, &project.edge_band_catalog, m_extraComponentsLibrary.get(),
                            &products, g_engine->solutions_2d(), g_engine->solutions_1d(), &extras, &display,
                            &demandLabels, &inventoryLabels, project))
        output::ReportCannotSave(q(*path));
}

void Tf2D::miLoadeverythingClick()
{
    if (RunInProgress || !g_engine)
        return;
    const auto path = chooseResultsToLoad(*this);
    if (!path)
        return;

    WaitCursor cursor;
    auto read = std::make_unique<ProjectContents>();
    const xmlcodec::TextRefusals refused;
    if (!readProject(*path, *read)) {
        cursor.restore();
        reportReadFailure(*path);
        return;
    }
    const ProjectSections& has = read->has;

    // The question over hand edits, if any, once the file is read: a
    // file given up on, or one that does not read, changes nothing.
    cursor.restore();
    ifPlansMayGo([&](PlansMayGo&& go) {
        cursor.again();
        resetBeforeLoading(std::move(go));
        LoadingDemand = true;
        ResultsFromFile = true;

        // The catalogs first: the stock's materials are added to the one
        // loaded.
        if (has.materials) {
            project.materials_catalog = read->materials;
            FillMaterialCombo(*cbTipuriMateriale, project);
        }
        if (has.edgeBands) {
            project.edge_band_catalog = read->edgeBands;
            FillEdgeBandCombo(*cbEdgeBand, project);
        }
        if (has.stock) {
            m_rewritingStock = true;
            ResetStockGridToOneRow(*sgStock, project);
            StockToMainStockGrid(&read->stock);
            m_rewritingStock = false;
            // The loaded stock takes the stock file's place, whatever it holds.
            adoptDataFile(project.InventoryPathAndFileName);
            g_engine->stock = std::make_unique<stock_array_2d>(read->stock);
            addStockMaterialsToCatalog();
        }
        if (has.parts) {
            ResetGridToOneRow(*sgParts);
            PartsToMainDemandGrid(&read->parts);
            g_engine->parts = std::make_unique<parts_array_2d>(read->parts);
            if (m_demandExtraComponents)
                filecmd::moveComponents(*read->components, *m_demandExtraComponents);
        }

        // The working folder's catalog files follow the loaded catalogs; each
        // writer names a file it could not write.
        if (!project.WorkingDir.empty()) {
            if (has.materials)
                saveCatalog(&project::save_materials_catalog, u"materials.xml");
            if (has.edgeBands)
                saveCatalog(&project::save_edge_bands_catalog, u"edgebands.xml");
            if (has.products)
                SaveProductsCatalog(read->products, project.WorkingDir, false, refusalTeller());
        }
        if (has.extraComponents && m_extraComponentsLibrary) {
            m_extraComponentsLibrary->Assign(read->library);
            // So does the loaded library.
            adoptDataFile(project.WorkingDir + u"extracomponents.xml");
            if (!project.WorkingDir.empty())
                SaveExtraComponentsLibrary(q(project.WorkingDir + u"extracomponents.xml"), *m_extraComponentsLibrary);
        }

        // The settings onto the dialogs and the window's option boxes.
        if (has.parameters) {
            WriteTechnicalSettings(read->parameters);
            ReadTechnicalSettings(project.parameters);
        }
        setEngineParameters(has.parameters ? &read->parameters : nullptr);
        if (has.display) {
            WriteDisplaySettings(read->display);
            WriteDemandLabelOptions(read->demandLabels);
            WriteInventoryLabelOptions(read->inventoryLabels);
        }
        DemandChanged = false;
        UpdateDemandButtons();
        UpdateInventoryButtons();

        read->plans.handTo(m_plans, *g_engine, go);
        showLoadedResults(go);
        UpdateResultsToolbar(*this);
        LoadingDemand = false;
        cursor.restore();
        ShowTextRefusals(refused);
    });
}

// --- the demand with the stock ---

void Tf2D::miSaveInventoryDemandClick()
{
    if (RunInProgress)
        return;
    const auto path = runFileDialog(sdSaveInventoryDemand, true);
    if (!path)
        return;
    parts_array_2d parts;
    stock_array_2d stock;
    if (!gridRecords(*this, parts, stock, *path))
        return;
    if (!SavePartsAndStockXmlFile(*path, parts, stock))
        output::ReportCannotSave(q(*path));
}

void Tf2D::miLoadInventoryDemandClick()
{
    if (RunInProgress)
        return;
    if (DemandChanged && !IsDemandGridEmpty(*sgParts, project) &&
        !offerToSaveDemand(*this, lt(txtThePartsHaveBeenChangedYou)))
        return;

    LoadingDemand = true;
    if (const auto path = runFileDialog(odOpenInventoryDemand, false)) {
        parts_array_2d parts;
        stock_array_2d stock;
        bool partsFound = false;
        bool stockFound = false;
        const xmlcodec::TextRefusals refused;
        if (!LoadPartsAndStockXmlFile(*path, parts, partsFound, stock, stockFound)) {
            reportReadFailure(*path);
        } else {
            // The question over hand edits, if any, once the file is read: a
            // file given up on, or one that does not read, changes nothing.
            ifPlansMayGo([&](PlansMayGo&& go) {
                // Only what the file holds replaces what the grids show.
                if (stockFound) {
                    m_rewritingStock = true;
                    ResetStockGridToOneRow(*sgStock, project);
                    StockToMainStockGrid(&stock);
                    m_rewritingStock = false;
                    project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
                    project.InventoryPathAndFileNameNonXML.clear();
                    adoptDataFile(project.InventoryPathAndFileName);
                }
                if (partsFound) {
                    ResetGridToOneRow(*sgParts);
                    filecmd::numberFileRows(parts);
                    PartsToMainDemandGrid(&parts);
                    project.DemandPathAndFileName.clear();
                    lFileName->setText(QString());
                    lFileName->setToolTip(QString());
                }
                WaitCursor cursor;
                filecmd::resetStatusBar(*this);
                ClearExtraComponentsList(m_demandExtraComponents.get());
                // Neither grid is marked changed: the file holds them as shown.
                InvalidateResults(std::move(go), DataGridKind::Demand, ivAll & ~(ivChangedFlag | ivUpdateButtons));
                std::vector<int> leftOut;
                NormalizeDemandGrid(*sgParts, project, {}, &leftOut);
                cursor.restore();
                UpdateInventoryButtons();
                ShowTextRefusals(refused);
                if (partsFound)
                    filecmd::tellRowsLeftOut(*path, parts, leftOut);
            });
        }
    }
    UpdateDemandButtons();
    LoadingDemand = false;
}
