// The main window's first show: grid formats, view state, languages, the
// stock file and catalogs, the first-start set-up, the file named on the
// command line, the extra-components library, the column layouts and the
// stock's materials added to the catalog, in this order.

#include "control/cutting_software_2d.h"
#include "dialogs/about.h"
#include "dialogs/choose_language.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_library.h"
#include "dialogs/license_agreement.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_2d.h"
#include "languages/own_text.h"
#include "languages/slot_qstring.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/exchange_texts.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/program.h"
#include "mainwindow/settings_records.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/window_texts.h"
#include "model/catalog_files.h"
#include "model/demand_files.h"
#include "model/extra_components.h"
#include "model/project_settings.h"
#include "model/stock_history_files.h"
#include "model/xml_codec.h"
#include "output/cell_refusal.h"
#include "output/legacy_demand_files.h"
#include "mainwindow/language_after_options.h"
#include "output/legacy_stock_files.h"
#include "platform/files.h"
#include "platform/gui/application.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"
#include "platform/set_aside.h"
#include "platform/text.h"

#include <QApplication>
#include <QFileInfo>
#include <QShowEvent>

#include <algorithm>

namespace {

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

QString q16(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

void selectAndApply(Tf2D& w, const QString& name)
{
    SelectProgramLanguage(name);
    w.ApplyLanguageTexts();
}

// A stock file that exists but did not load is the user's data: it is kept,
// said, and moved aside before anything saves over it.
void reportUnreadableStock(Tf2D& w, const std::u16string& path)
{
    w.keepStockFileAside(path, Tf2D::kDamagedStockSuffix);
    // Set aside beside the file itself, named in full where a link leads
    // elsewhere; where its folder takes no new file (the person's own file
    // in a folder they may not write), in their own place, named in full.
    const std::string file = u8(path);
    const std::string aside = platform::setAsideName(file, Tf2D::kDamagedStockSuffix);
    const bool beside = platform::extractFilePath(aside) == platform::extractFilePath(file);
    gui::Interaction::warning(
        lt(ownTxtStockFileNotRead)
            .arg(QString::fromStdU16String(path),
                 QString::fromStdString(aside.empty() ? platform::extractFileName(file) + Tf2D::kDamagedStockSuffix
                                        : beside     ? platform::extractFileName(aside)
                                                     : aside)));
}

bool readLegacyStockIntoGrid(Tf2D& w, const std::u16string& path)
{
    stock_array_2d stock;
    const LegacyReadResult result = ReadLegacyStockFile(stock, u8(path));
    if (!result.ok()) {
        gui::Interaction::error(lt(ownTxtOlderStockFileNotRead).arg(QString::fromStdU16String(path)));
        return false;
    }
    w.StockToMainStockGrid(&stock);
    return true;
}

} // namespace

void Tf2D::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The program's own window runs its show handler; a window made on its
    // own (a test of its grids) is only shown.
    if (!event->spontaneous() && this == f2D)
        FormShow();
}

void ChooseLanguageAtFirstStart(Tf2D& w)
{
    // However the chooser is closed, the name selected then is taken.
    if (fChooseLanguage) {
        fChooseLanguage->showModal();
        const int index = fChooseLanguage->rgLanguage->itemIndex();
        if (index >= 0)
            w.LanguageName = fChooseLanguage->rgLanguage->items().at(index);
        w.cbLanguage->setCurrentIndex(w.cbLanguage->findText(w.LanguageName));
    }
    if (!fLicenseAgreement)
        return;
    fLicenseAgreement->Panel1->show();
    if (fLicenseAgreement->showModal() == gui::ModalResult::Ok)
        return;
    gui::terminateApplication();
    w.FirstStart = -1;
}

void Tf2D::loadStockAtFirstShow()
{
    const std::u16string path = project.InventoryPathAndFileName;
    const QString name = QString::fromStdString(platform::extractFileName(u8(path))).toUpper();
    if (name == QLatin1String("TAVRENOS2D.XTX")) {
        readLegacyStockIntoGrid(*this, path);
        const std::string folder = platform::extractFilePath(u8(path));
        project.InventoryPathAndFileName = platform::utf8ToUtf16(platform::joinPath(folder, "stock2d.xml"));
        project.InventoryPathAndFileNameNonXML.clear();
        // The converted stock is saved as "stock2d.xml" beside the older
        // file; a file of that name already there is kept, not written over.
        if (platform::fileExists(u8(project.InventoryPathAndFileName)))
            keepStockFileAside(project.InventoryPathAndFileName, kReplacedStockSuffix);
        return;
    }
    // Every stock save writes the stock file as well as its spreadsheet or
    // text copy, so the stock file holds the whole stock, defects included:
    // it is what the grid shows. The copy may have been changed by another
    // program since; it is no longer written over, and the person is told
    // where it is. Only without a stock file to read is the stock left
    // empty, with the advice to load the copy again.
    // A copy an interrupted Accept still owes, on a drive that is away, is
    // the start's question (tellUnfinishedAccept): kept, to be written once
    // the Accept is completed.
    if (m_acceptJournalAtStart.outcome == platform::JournalOutcome::Kept && m_acceptJournalAtStart.outOfReach) {
        loadStockFile(path);
        return;
    }
    // An interrupted Accept or Undo Accept this start completed (or put
    // back) wrote the copy with the stock file, or found it as the stock's
    // last save left it: it holds the stock shown and stays in force, to
    // be written at the next save like the stock file.
    const auto recordDone = [](const platform::TakenNews& news) {
        return news.result().outcome == platform::JournalOutcome::Finished ||
               news.result().outcome == platform::JournalOutcome::RolledBack;
    };
    if (std::any_of(m_acceptNews.begin(), m_acceptNews.end(), recordDone)) {
        loadStockFile(path);
        return;
    }
    const std::u16string copy = project.InventoryPathAndFileNameNonXML;
    project.InventoryPathAndFileNameNonXML.clear();
    const bool loaded = loadStockFile(path);
    if (copy.empty())
        return;
    if (loaded)
        gui::Interaction::information(exchangetext::stockReadFromStockFileNotCopy(q16(path), q16(copy)));
    else
        gui::Interaction::information(lt(txtTheStockOfMaterialHasBeen));
}

// Reads the stock file into the grid; false when there is none or it did not
// load (then it is kept and said).
bool Tf2D::loadStockFile(const std::u16string& path)
{
    if (!platform::fileExists(u8(path)))
        return false;
    const QString ext = QString::fromStdString(platform::extractFileExt(u8(path))).toUpper();
    stock_array_2d stock;
    if (ext == QLatin1String(".XML") && LoadStockXmlFile(stock, path)) {
        StockToMainStockGrid(&stock);
        return true;
    }
    reportUnreadableStock(*this, path);
    return false;
}

void Tf2D::loadCommandLineFile(const QString& argument)
{
    const std::u16string path = argument.toStdU16String();
    if (QFileInfo(argument).fileName().toLower() == QLatin1String("tavrenos2d.xtx")) {
        readLegacyStockIntoGrid(*this, path);
        project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
        project.InventoryPathAndFileNameNonXML.clear();
        if (platform::fileExists(u8(project.InventoryPathAndFileName)))
            keepStockFileAside(project.InventoryPathAndFileName, kReplacedStockSuffix);
        return;
    }
    LoadingDemand = true;
    if (LoadDemandFileIntoGrid(*this, argument)) {
        DemandChanged = false;
        UpdateDemandButtons();
        RenumberGridRows(*sgParts, sgParts->firstDataRow());
        lFileName->setText(QFileInfo(argument).fileName());
        lFileName->setToolTip(QFileInfo(argument).absoluteFilePath());
    }
    LoadingDemand = false;
}

void Tf2D::addStockMaterialsToCatalog()
{
    // As pasted rows are: every new name joins the catalog, whose file is
    // written once and a failure named.
    std::vector<int> rows;
    for (int row = sgStock->firstDataRow(); row < sgStock->rowCount(); ++row)
        rows.push_back(row);
    addPastedNamesToCatalogs(*sgStock, DataGridKind::Stock, rows);
}

// What a normal end would store of the first start, stored as soon as the
// agreement is accepted: the settings object (the working folder and the
// stock file among them), the view state, which marks the first start done
// and keeps the language chosen, and the option forms' defaults the first
// start set (a kill now must not bring back a form's own initial values).
// Each of them stores its own and would write the whole file as it closed
// its key: one write of the file for them all.
void Tf2D::storeFirstStartDone(const std::string& key)
{
    platform::SettingsBatch batch;
    project.save_to_registry(key);
    SaveInterfaceState(*this, key);
    StoreDefaultInterface();
    batch.finish();
}

void Tf2D::tellSettingsProblem()
{
    if (m_settingsProblemTold)
        return;
    m_settingsProblemTold = true;
    if (const std::string problem = platform::Registry::loadProblem(); !problem.empty())
        gui::Interaction::warning(QString::fromStdString(problem));
}

void Tf2D::FormShow()
{
    const std::string key = registryKey();
    const bool firstShow = !FirstShowDone;
    // 1. Grid formats.
    pcMain->setActivePage(tsData);
    // 2. The view state.
    LoadInterfaceState(*this, key);
    // 3. English, then the stored language.
    selectAndApply(*this, QStringLiteral("English"));
    selectAndApply(*this, LanguageName);
    // Stored sizes that did not read whole kept their defaults; say so once,
    // in one message, in the stored language: the texts and the names of the
    // boxes are read only now.
    if (!FirstShowDone)
        if (const QString unreadSizes = dialogs::takeUnreadStoredSizesMessage(); !unreadSizes.isEmpty())
            gui::Interaction::warning(unreadSizes);
    // 4. The About box's version.
    if (fAbout)
        fAbout->lVersion->setText(VersionText);
    // 5. Both grids start from one blank row.
    ResetGridToOneRow(*sgParts);
    ResetStockGridToOneRow(*sgStock, project);
    m_demandCellChangeSuppressed = false;
    m_stockCellChangeSuppressed = false;

    // 6. Once per run: the arrangement, the stock file and the catalogs.
    if (!FirstShowDone) {
        FirstShowDone = true;
        cbTwoPanelsClick();
        askWorkingFolderAtStart();
        if (project.InventoryPathAndFileName.empty())
            project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
        if (project.ExtraComponentsPathAndFileName.empty())
            project.ExtraComponentsPathAndFileName = project.WorkingDir + u"extracomponents.xml";
        selectAndApply(*this, LanguageName);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Stamped before they are read: what another window writes from
        // here on is seen by this one's saves.
        guardDataFiles();
        const xmlcodec::TextRefusals refused;
        loadStockAtFirstShow();
        const bool materialsRead = project.load_materials_catalog();
        const bool bandsRead = project.load_edge_bands_catalog();
        QApplication::restoreOverrideCursor();
        ShowTextRefusals(refused);
        // A catalog that is there but does not load stays as it is; every
        // save of the catalog (the start's own additions among them) sets it
        // aside first, under the name said here.
        for (const auto& [read, file] : {std::pair{materialsRead, u"materials.xml"}, std::pair{bandsRead, u"edgebands.xml"}})
            if (!read) {
                const std::u16string path = project.WorkingDir + file;
                // Beside the file itself: by its name alone, or in full
                // where a link leads elsewhere.
                const QString damaged = QString::fromStdU16String(DamagedName(path));
                const QString aside = platform::linkedFile(u8(path)).linked ? damaged : QFileInfo(damaged).fileName();
                gui::Interaction::warning(lt(ownTxtCatalogNotRead).arg(QString::fromStdU16String(path), aside));
            }
        applyStockOptionLayouts(*this);
        if (fTechnicalSettings2D)
            fTechnicalSettings2D->rb2StagesClick();
    }

    // 7. The first start: defaults, language and agreement, sample data.
    if (FirstStart != 0) {
        RestoreDefaultInterface(*this);
        ChooseLanguageAtFirstStart(*this);
        // What the start says from here on is said in the language chosen.
        selectAndApply(*this, LanguageName);
        // Accepted: the first start is over from here, whatever ends this
        // run. A program that dies before its normal end (a crash, a power
        // cut) must not come back as a first start over the work done since.
        if (FirstStart != -1)
            storeFirstStartDone(key);
        // The sample stock is for an empty workshop: a stock file that holds
        // rows, or one kept because it did not read, is the workshop's own
        // and stays what the grid shows and what the next save writes.
        const bool ownStock = !IsStockGridEmpty(*sgStock, project) || !m_stockFileToKeep.empty();
        if (g_engine)
            g_engine->fill_sample_data([this](parts_array_2d* p) { PartsToMainDemandGrid(p); },
                                       [this, ownStock](stock_array_2d* s) {
                                           if (!ownStock)
                                               StockToMainStockGrid(s);
                                       });
        DemandChanged = true;
        BackupProductsAndHistory();
        tellCatalogsNotSaved(project.save_catalogs_with_backup());
    } else {
        DemandChanged = false;
    }
    // A file a save was writing into when the program stopped, made whole
    // at the start; said once, now that the language is chosen.
    if (firstShow)
        tellInterruptedWrites();
    // A settings file the store could not take is kept aside; say so once,
    // now that the language is chosen.
    if (firstShow)
        tellSettingsProblem();
    // And a data file or the settings behind a link that leads nowhere.
    if (firstShow)
        tellUnreachableFilesAtStart();
    // So is an Accept the start found unfinished and could not finish, with
    // the stock now shown.
    if (firstShow)
        tellUnfinishedAccept();

    // 8. Buttons and the in-cell lists. A stock copy left out of an Accept
    // finished at the start is owed: the next save writes it.
    StockChanged = m_stockCopyOwed;
    m_stockCopyOwed = false;
    UpdateDemandButtons();
    UpdateInventoryButtons();
    FillMaterialCombo(*cbTipuriMateriale, project);
    FillEdgeBandCombo(*cbEdgeBand, project);

    // 10. The demand column options.
    applyDemandOptionLayouts(*this);

    // 13. The file named on the command line.
    const QStringList& arguments = CommandLineArguments();
    if (!arguments.isEmpty())
        loadCommandLineFile(arguments.first());

    // 15. The extra-components library.
    if (fExtraComponents && m_extraComponentsLibrary &&
        platform::fileExists(u8(project.ExtraComponentsPathAndFileName)))
        LoadExtraComponentsLibrary(*fExtraComponents, QString::fromStdU16String(project.ExtraComponentsPathAndFileName),
                                   QString::fromStdU16String(project.WorkingDir), *m_extraComponentsLibrary,
                                   LibraryRole::WorkingCatalog);

    // 16. The column layouts from the option boxes.
    ApplyOptionLayouts();

    // 17. First pages, the tool bar, the scale, minimum widths, parameters.
    pcStatistics->setActivePageIndex(0);
    pcStatistics2D->setActivePageIndex(0);
    pcStatistics1D->setActivePageIndex(0);
    UpdateResultsToolbar(*this);
    cbScale->setCurrentIndex(0);
    SetGridMinColumnWidths(*this);
    ReadTechnicalSettings(project.parameters);

    // 18. Stock materials the catalog lacks.
    addStockMaterialsToCatalog();
    m_catalogsRefusedAtStart.clear();
    // A stock file taken on in place of an older one (a converted stock
    // is saved under a new name) is known from now on too.
    if (firstShow)
        guardDataFiles();
    // 19. A changed demand the last session's end kept aside, once the
    // window holds all else.
    if (firstShow && FirstStart == 0)
        offerKeptDemand();
}
