#pragma once
// The main window: the demand grid sgParts and the stock grid sgStock with
// their option boxes, the tool bar, the menus, the results page and the
// statistics pages, and the commands of the program's shell. Its members are
// grouped by what they serve; the definitions live in the tf2d_*.cpp files
// named for what they do.

#include "mainwindow/grid_columns.h"
#include "mainwindow/plan_image_control.h"
#include "mainwindow/plans.h"
#include "mainwindow/side_splitter.h"
#include "mainwindow/tf2d_seams.h"
#include "model/fractional_double.h"
#include "model/lista.h"
#include "model/part_as_number_2d.h"
#include "model/stock_as_number_2d.h"
#include "output/backup_copies.h"
#include "platform/file_batch.h"
#include "platform/in_place_write.h"
#include "platform/journal_news.h"
#include "platform/gui/check_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/long_page_control.h"
#include "platform/gui/shell_controls.h"
#include "results/statistics_grids.h"

#include <QAction>
#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class _cutting_software_2d;
class QPrinter;
class TCut2DXManualArrange;
class TExtraComponentsList;
class TSimpleExtraComponentsList;
class parameters_as_number_2d;
class project;
class interface_settings;
class Solution2D;
class TFractionalPiece2D;
class TError_ce;
class PlansMayGo;
namespace results {
struct PlanDisplayOptions;
struct PlanPictureView;
}

class Tf2D : public QMainWindow {
public:
    explicit Tf2D(QWidget* parent = nullptr);
    ~Tf2D() override;

    // The leave to drop the plans for a change of data (below the class).
    using PlansMayGo = ::PlansMayGo;

    // --- life of the program (start-up and shut-down) ---
    QString LanguageName = QStringLiteral("English");
    QString VersionText = QStringLiteral("5.9.9.3");
    int FirstStart = 1;
    bool FirstShowDone = false;
    int RunNumber = 0;
    int ProgressCount = -1;
    bool RepeatRun = false;
    bool RunInProgress = false;
    int StatisticsPageCount = 0;
    bool ResultsFromFile = false;
    int PlanMargin = 30;
    int BarMargin = 5;
    double SizeTolerance = 1e-6;
    double PlanOffsetX = 0.0;
    double PlanOffsetY = 0.0;
    double SheetScale = 1.0;
    int SheetScaleDecimals = 3;

    // Owned by the window: the layout editor, the queued history rows, the
    // extra-component lists the controller is handed, the tab hint.
    std::unique_ptr<TCut2DXManualArrange> LayoutEditor;
    std::unique_ptr<TLista> PendingHistory1D;
    std::unique_ptr<TLista> PendingHistory2D;
    std::unique_ptr<TSimpleExtraComponentsList> m_demandExtraComponents;
    std::unique_ptr<TExtraComponentsList> m_extraComponentsLibrary;
    QLabel* TabHint = nullptr;

    void FormShow();
    // The close query, by what it asks in turn: a run still going, the
    // settings no close could write, whether the stock is saved (a kept
    // journal's), the stock's save and what its failure loses, the changed
    // demand, and the settings' one write. Each question takes the answer
    // that keeps the most, unasked, while nobody is there (sessionEnding).
    void FormCloseQuery(bool& canClose);
    void closeQueryDuringRun();
    bool stockToSaveAtClose(bool& save);
    bool saveStockAtClose();
    bool mayCloseWithoutLock(const platform::WriteResult& refused);
    // Whether the close query is asking (a question, the demand's Save As,
    // the folder chooser): every further close waits for its answer.
    bool closeIsAsking() const { return m_closeQueryAsking; }
    // The close's question about a changed demand; false when the person
    // asked for the save and it did not happen, or left the question
    // without an answer (the window then stays open with the demand).
    bool OfferToSaveDemandBeforeClosing();
    // The program is ended from outside (the desktop session's end, the
    // terminal's): nobody is there to answer, so a changed demand is kept
    // aside at once and the close asks nothing about it. Once every such end
    // is given up (the window stays after all), the close asks again as it
    // always does.
    void sessionEnding();
    void sessionEndGivenUp();
    bool nobodyToAsk() const { return m_nobodyToAsk; }
    void FormClose();
    void FormDestroy();
    // What the close's one write of the settings did (SaveProgramSettings):
    // every setting of the session, the window's, the dialogs' and the
    // folders', written once the close query has let the window go. The
    // program's end writes them again only where they changed since.
    platform::WriteResult m_settingsAtClose{true};
    // The stock save of Ctrl+S and the commands that save first: tidy, read,
    // write with the backup; a failure names the path (and offers another
    // working folder where one can take the stock file), a refusal is said
    // in the one box (and tried again when the person asks). True when
    // written. With `failed`, the stock file's own failed write is handed
    // back there unsaid, nothing offered.
    bool SaveStockGrid(QString* failed = nullptr);
    // The same save, a write the guard refused handed back in `refused`
    // without a word, and the stock file's own failed write (found
    // writable, and failing at the write all the same) in `failed`; a
    // failure of the copy alone, the stock file saved, is said.
    bool saveStockFiles(platform::WriteResult& refused, QString& failed);
    // The stock file lies in the working folder, so that another working
    // folder takes it: asked then for one, true when it was chosen (the
    // stock file is now the new folder's).
    bool stockFileInWorkingFolder() const;
    bool stockTakenByAnotherWorkingFolder();
    // The grid holds stock typed since its file (or a file it was saved in
    // alone) last took it: what a close without the stock would lose.
    bool stockTypedUnsaved() const;
    // The stock saved in a file the person chose alone (its own file cannot
    // be written); dropped by any change of the stock.
    bool m_stockSavedElsewhere = false;
    void saveStockAloneAs(const std::u16string& file, const QString& why);
    // The same save without a word: a failure leaves its message in `error`
    // (empty when it was told already or the person declined, or when the
    // guard refused the write: then `refused` says why), a backup copy not
    // written goes to m_backupsNotWritten.
    bool writeStockGrid(QString& error, platform::WriteResult* refused = nullptr);
    void FreeParkedPieces();
    // The queued history rows, written at every invalidation, run and close.
    void SaveHistory1D();
    void SaveHistory2D();
    // Folders: the working folder from the settings store, the older key or
    // the documents folder; then the backup subfolders and older backups
    // sorted into them. Run by the constructor.
    void SetUpWorkingFolder();
    // The working folder's backup folders made, a command a kill cut off
    // finished and the leftovers of cut-off saves swept, before anything
    // of the folder is read.
    void prepareWorkingFolder();
    // The working folder the settings held was left out at their load:
    // asked for at the first show, before the data files are read.
    bool m_workingFolderRefused = false;
    void askWorkingFolderAtStart();
    // What the settings' load left out, said once.
    void tellSettingsProblem();
    bool m_settingsProblemTold = false;
    // What the start found of an unfinished Accept's journal; a journal it
    // could not use is said at the first show, once the language is chosen
    // and the stock is read (tellUnfinishedAccept).
    platform::JournalResult m_acceptJournalAtStart;
    // The news of finishes this start took (its own, or one a start killed
    // before its box left): each told at the first show, and only then
    // gone. Another start at once takes none of them.
    std::vector<platform::TakenNews> m_acceptNews;
    void tellUnfinishedAccept();
    // The box of what a start did with a record: finished, put back, kept
    // or set aside.
    void tellRecordOutcome(const platform::JournalResult& found);
    // Old contents of the data files an interrupted Accept kept, which the
    // start's sweep set aside rather than delete: said at the first show.
    std::vector<std::string> m_oldContentsSetAside;
    // Files a save was writing into when the program stopped: put back at
    // the start before anything reads them, or their old content left in
    // its kept copy; said once at the first show.
    platform::InterruptedWrites m_writesInterrupted;
    void tellInterruptedWrites();
    // The stock copy was left out of an interrupted Accept finished at the
    // start: the stock is saved (copy and all) at the next save.
    bool m_stockCopyOwed = false;
    // Links that lead nowhere a file can be read or written
    // (tf2d_unreachable_files.cpp): the data files and the settings behind
    // one said at the first show, naming each link and where it leads; at
    // the close the person may close without them or go back.
    void tellUnreachableFilesAtStart();
    // The stock rows the grid shows: what a close without the stock loses.
    int stockRowsShown();
    bool mayCloseWithoutStockBehindLink(const platform::WriteResult& refused);
    // The stock file is a link to a file that is not there, in a folder that
    // is: said at the start; a close with the stock untouched makes nothing
    // there.
    bool stockLinkLeadsToNoFile() const;
    bool mayCloseWithoutSettings();
    // The stock's copy on the person's drive goes only where that drive is:
    // a folder no longer on the drive the copy was last written to (the
    // drive away, its empty mount point left) is asked about first. False
    // when the person says no: the stock is saved without its copy.
    bool stockCopyDriveAgreed();
    // Notes the drive the copy was written to, for the next save to compare:
    // once the save is in place (an Accept's at its commit), and only when
    // the copy went with it.
    void noteStockCopyDrive();
    bool m_stockCopyWritten = false;
    // The products and history files written at a first start.
    void BackupProductsAndHistory();
    // The working-folder dialog a failed stock save opens: the working-folder
    // command (tests may put a stand-in here).
    std::function<void()> ChooseWorkingFolder = [this] { chooseWorkingFolder(); };

    // --- shell: arrangements, results toolbar, hints, menus of File and Help ---
    void cbTwoPanelsClick();
    void pBasicDataCanResize(int& newWidth, bool& resize);
    void PageCMouseMove(const QPoint& point);
    void PageCMouseLeave();
    void PageCChange();
    void About1Click();
    void miLicenseAgreementClick();
    void miWebSiteClick();
    void miOnlineHelpClick();
    void Exit1Click();
    void cbScaleChange();
    void cbLanguageChange();
    void DefaultInterface1Click();
    void ResetMainViewOptions();
    // The statistics grids' columns at their first widths, before the
    // titles of a language widen them.
    void ResetStatisticsGridWidths();
    void miTechnicalSettings2DClick();
    void miTechnicalSettings1DClick();
    void miTechnicalSettingsGeneralClick();
    // The number of sheet plans and bar plans the result tabs show.
    int sheetPlanCount() const;
    int barPlanCount() const;

    // --- the run: Start, Stop, the Run menu, the run state, progress ---
    int SavedRunNumber = 0;
    bool Decimal2D = false;
    // Stop was asked during this Start (with Stop or a close answered Yes).
    // Cleared only as a Start begins, before the run state is raised: the
    // controller and its engines clear their own stop as each of their
    // runs begins, so the progress call tells them again.
    bool m_runStopAsked = false;
    void btnStartClick();
    void btnStopClick();
    void RunMenuClick(QAction* item);
    void ClearRunMenu();
    void FormKeyDown(int key);
    void EnterRunState();
    void LeaveRunState();
    // The notation checks before a run: row codes and values of the last
    // decimal and fractional entries of the 2D and 1D data.
    bool FindDecimalEntry2D(int& row, double& value) const;
    void FindFractionalEntry2D(int& row, fractional_double& value) const;
    bool FindDecimalEntry1D(int& row, double& value) const;
    void FindFractionalEntry1D(int& row, fractional_double& value) const;
    void ReportMixedNumberModes2D(int decimalRow, double decimalValue, int fractionalRow,
                                  const fractional_double& fractionalValue) const;
    void ReportMixedNumberModes1D(int decimalRow, double decimalValue, int fractionalRow,
                                  const fractional_double& fractionalValue) const;

    // --- the results display: tabs, plan area, statistics and reports ---
    void ClearStatistics();
    void AddSheetTab(int count);
    // The sheet tabs' captions in the current language.
    void WriteSheetTabCaptions();
    // The status bar's figures of the plan shown, or its bare captions.
    void WriteStatusTexts();
    void CreatePlanPanel();
    void FillStatistics2D();
    void FillStatistics1D();
    void FillExtraReports();
    // The bar pictures, drawn with the 1D display options.
    void FillGraphic1D();
    void FillCuttingList1D();
    // The 1D display options and the picture column redraw the pictures.
    void connectGraphicOptions1D();
    void cbShowPieceSizes1DClick();
    void cbShowWasteSizes1DClick();
    void cbShowPieceLabel1DClick();
    void cbGroupIdenticalPartsClick();
    void pgGraphicColumnResized(int col, int oldWidth, int newWidth);
    // The statistics tabs' grids, as the statistics routines take them.
    StatisticsGrids2D statisticsGrids2D() const;
    StatisticsGrids1D statisticsGrids1D() const;
    // Moves a statistics or report tab into the result tabs, captioned.
    void showStatisticsTab(QWidget* tab, const QString& caption);
    // The plan area: one for all sheet tabs, moved onto the active one. It
    // goes with the tab that holds it, and these then read null.
    QPointer<gui::Panel> PlanPanel;
    QPointer<PlanImageControl> PlanImage;
    QPointer<QScrollBar> PlanHScroll;
    QPointer<QScrollBar> PlanVScroll;
    QPointer<gui::Panel> ParkingPanel;
    double PlanZoom = 0.0;
    // While a change of tab or a loaded result lays the plan area out, its
    // resizes only note that a fit is due: the plan is fitted and drawn
    // once, at the end, not at every size the area passes through.
    int PlanFitHeld = 0;
    bool PlanFitDue = false;
    // The plan's popup menu; the mouse editing opens it.
    QMenu* pmImage = nullptr;
    QAction* miImage = nullptr;
    QAction* miWasteLabel = nullptr;
    // What the mouse editing points at or carries; reset by every change of
    // tab and every rebuild of the plan.
    int HighlightedCut = -1;
    int HighlightedPiece = -1;
    int PopupWaste = -1;
    TFractionalPiece2D* DraggedPiece = nullptr;
    QPointer<QLabel> FloatingLabel;
    void tbMirrorClick();
    void FormResize();
    void miWasteLabelClick();
    void tbOptiuniClick();
    // The plan area, with the pieces parked on it, taken off its sheet tab so
    // that it outlives the tabs while they are made anew.
    void parkPlanArea();
    // A sheet tab's page, or the plan area itself, freed once the event
    // under way is delivered (the press that dropped the plans may be on its
    // way to the picture); the plan area's pointers read null at once when
    // it goes with the widget.
    void freeResultWidget(QWidget* widget);
    // True when the active result tab shows a sheet plan.
    bool sheetTabActive() const;
    // The plan of the active sheet tab; null on any other tab.
    Solution2D* activeSheetPlan() const;
    // Draws the active sheet plan into PlanImage with the current options;
    // a zoom that cannot be drawn falls back to 100 %.
    void RedrawPlan();
    // The plan area and the show options onto a sheet tab, or the options
    // back to the results page, hidden.
    void placePlanArea(QWidget* tab);
    void parkInterfaceOptions();
    // What every drawing of a sheet plan takes from this window and the
    // settings dialogs; the view is the screen's.
    results::PlanDisplayOptions planDisplayOptions() const;
    results::PlanPictureView planPictureView() const;
    QFont planFont() const;
    // The shown plan into the layout editor at SheetScale, and the editor's
    // change callback that writes an edit back into that plan.
    void LoadSheetIntoManualArrange(const Solution2D& solution);
    static void ApplyManualArrangement(void* window);

    // --- demand and stock file commands, the inventory history ---
    void btnSalveazaComandaClick();
    void miSaveDemandClick();
    void miSaveAsDemandToFileClick();
    void miSaveAsDemandClick();
    void btnIncarcaComandaClick();
    void miLoadDemandClick();
    void miLoadAndAppendDemandFromFileClick();
    void btnComandaNouaClick();
    void btnStergeDepozitClick();
    void miLoadRepositoryClick();
    void miSaveAsInventoryClick();
    void miSaveRepositoryClick() {}
    void miInventoryHistoryClick();
    // Where each file dialog opens and the name it proposes, kept between
    // uses (an empty folder: the working folder).
    struct FileDialogPlace {
        QString folder;
        QString fileName;
        int filterIndex = 1; // 1-based, the file type chosen last
    };
    FileDialogPlace sdComanda, odComanda, sdDepozit, odDepozit;
    // The current demand file was read through a column mapping other than
    // the layout this program writes: Save asks where to write, as Save as
    // does, instead of rewriting that file in another layout.
    bool m_demandFileMapped = false;
    // The demand file as this window read or last wrote it, and the file
    // its name led to then when it is a link: Save writes over it only
    // while it still holds that and its name leads there, so that another's
    // save or a link pointed elsewhere is not written over unseen. Empty:
    // none.
    std::string m_demandStamped;
    std::string m_demandEnd;
    platform::FileStamp m_demandStamp;
    // A changed demand nobody could be asked about, kept aside (see
    // tf2d_kept_demand.cpp): written to a file of its own in the working
    // folder, never over the demand's file, and offered at the next start.
    // True when it is kept there (or nothing is to keep).
    bool keepDemandAside();
    void offerKeptDemand();
    // The session's end with a cell editor open: its text taken where it
    // may be without a question, else dropped and noted for the kept demand.
    void takeOpenCellsAtSessionEnd();
    // The same for a catalog editor showing with no box over it: taken as
    // its OK takes it where nothing needs asking, else what it holds is
    // noted with the kept demand. True when it was there to take.
    bool takeCatalogEditorAtSessionEnd();
    // The session's end with stock typed that may not be written into its
    // file (changed since by someone else, held, refused: `refused` and
    // `failed` as the stock's save gave them): what the grid holds is kept
    // in a new file of the person's own private place, and the next start
    // names it with why it was not saved, whether or not the demand
    // changed. False when it could be kept nowhere: the close goes back,
    // the stock still unsaved.
    bool keepStockAsideAtSessionEnd(const platform::WriteResult& refused, const QString& failed = QString());
    std::vector<std::string> m_cellsNotTaken;
    // What the session's end wrote to the log so far: each line once,
    // however often the close runs before the program ends.
    void logAtSessionEnd(const std::string& line);
    std::vector<std::string> m_sessionEndLog;
    // The kept demand's new name in each folder, chosen once for a session's
    // end: a place that took nothing is tried again under the same name (and
    // said once), though the close's steps run into the next second.
    std::string keptDemandNewName(const std::string& folder, bool again = false);
    std::map<std::string, std::string> m_keptDemandNewNames;
    // Once the window closes, the kept file whose demand the start put
    // back has done its work: the person has answered for that demand.
    void dropKeptDemandShown();
    bool m_nobodyToAsk = false;
    int m_sessionEnds = 0;
    std::u16string m_demandKeptAt;   // this session's kept file, once written
    std::u16string m_keptDemandShown; // the kept file the start put back
    // The stock export copy whose person has been told that it keeps no
    // defects: told once for each file, not at every save.
    std::u16string m_defectsToldFor;
    void tellDefectsOnlyInStockFile(const stock_array_2d& stock);

    // --- Accept, Undo Accept and the history rows an accept queues ---
    void btnAcceptClick();
    // The plan of the active result tab only.
    void miAcceptCurrentClick();
    void UndoAccept1Click();
    // Both Accept commands: one sheet plan, or the whole result when null.
    void acceptResult(Solution2D* onlyPlan);
    // The files of an accept or its undo, written together or not at all;
    // the journal of that batch lies in the working folder until it is done.
    // False when nothing was written: `failure` says what failed.
    struct AcceptFailure {
        QString message; // empty when the failure has been said already
        bool stock = false; // the stock file could not be written
        bool copy = false;  // its copy could not be
        platform::WriteResult refused; // refused at the write: tellWriteRefused says why
        bool undo = false; // the failure is Undo Accept's
        // The batch was written without the stock's copy, which failed
        // (why): said, with the copy's offer, once the batch is in place.
        QString copyLeftOut;
    };
    // The copy left out of a batch that was written: said, and mended.
    void mendCopyLeftOut(const AcceptFailure& failure);
    bool saveAcceptFiles(bool undo, AcceptFailure& failure);
    // True when the person asks to try the command again.
    bool reportAcceptFailure(const AcceptFailure& failure);
    static constexpr const char* kAcceptJournalName = "accept.journal";
    // The grids before the last accept and the queue's bookkeeping; made on
    // first use (tf2d_accept.cpp).
    struct AcceptState;
    std::shared_ptr<AcceptState> m_accept;

    // --- labels for the checked rows of the demand and stock grids ---
    void tbDemandLabelClick();
    void tbInventoryLabelClick();
    // One printer for the labels, so the person's choices last the run.
    std::unique_ptr<QPrinter> pdStickersPrinter;

    // --- the stock-size finder: opens it and adds the chosen size to the stock ---
    void miFindOptimalSizeClick();

    // --- catalog, product, extra-component and used-and-waste history menus ---
    void miSheetBarTypesClick();
    void miCantTypesClick();
    void miExtraComponentsClick();
    // What a catalog editor asks before it keeps what its OK read.
    std::function<bool()> keepCatalogChange();
    void miShowSimpleProductsClick();
    void miAddSimpleProductToDemandClick();
    void tbExtraComponentsClick();
    // The whole price of the demand: edge bands, extra components, bars, sheets.
    void miComputePriceClick();
    void miUsedWaste2DClick();
    void miUsedWaste1DClick();
    // The products dialog's definition grid and the inventory history's
    // preview are laid out as the demand and stock grids, with their option
    // boxes; the preview also gets the window's stock writer and readers.
    void layoutProductDefinitionGrid(gui::DataGrid& grid);
    void layoutInventoryPreviewGrid(gui::DataGrid& grid);
    // Hands both dialogs these layouts, which lays their grids out again.
    void connectDialogLayouts();

    // --- project, results and combined files; the working folder ---
    void miSaveResultsClick();
    void miLoadResultsClick();
    void miSaveeverythingClick();
    void miLoadeverythingClick();
    void miSaveInventoryDemandClick();
    void miLoadInventoryDemandClick();
    void Directordelucru1Click();
    // Asks for another working folder, refuses one that cannot be written,
    // keeps it in the settings store and carries the old folder's data over
    // without replacing anything the new one already holds.
    void chooseWorkingFolder();
    // The stock's copy could not be written: the person chooses another
    // place for it, or no copy; true when the save may go again (the copy
    // changed), false for Cancel. Set by writeStockGrid when only the copy
    // failed.
    bool mendStockCopy();
    bool m_stockCopyFailed = false;
    // The stock file holds what the grid shows and only its copy failed
    // (set by writeStockGrid, dropped by any change of the stock): a close
    // then owes the copy alone, and writes the stock file no second time.
    bool m_stockCopyAloneOwed = false;
    // The way with a copy that failed after the stock file was saved (the
    // close's, an Accept's): the offer above until the copy is written or
    // given up (true), or the person cancels (false, the copy still owed).
    // Writes the copy alone, never the stock file again.
    bool mendStockCopyAlone();
    // Writes the stock's copy alone from the grid; false when it failed
    // (said, with m_stockCopyFailed raised).
    bool writeStockCopyAlone();
    // The files a record completed at the start are being read again: a
    // catalog their names join and a folder without locks keeps from
    // being saved is said as just that, nothing else having been asked.
    bool m_reloadAfterRecord = false;
    // The stock's Save as dialog: the copy chosen, refused or agreed to
    // as a copy the settings keep; nothing when cancelled.
    std::optional<std::u16string> chooseStockCopy();
    // The folder the person chooses, one the settings can keep and that
    // can be written (made first when asked), with a trailing separator;
    // nothing when cancelled or refused (said).
    std::optional<std::string> askWorkingFolder();
    FileDialogPlace sdSaveResults, odResults, sdSaveInventoryDemand, odOpenInventoryDemand;
    // Once a results or project file has been read: the window's reset, and
    // its plans shown with their statistics, read-only, without a run.
    void resetBeforeLoading(PlansMayGo&& go);
    void showLoadedResults(const PlansMayGo& go);

    // --- the data files: what this window read of them, who may write them ---
    // The stock file, the extra-components library and both histories are
    // stamped when this window reads them or takes them on, and no save of
    // this window writes over one that another program or window changed
    // since (platform/file_guard.h); nor over one a kept journal holds.
    // Stamps what it does not know yet: the files as they are now.
    void guardDataFiles();
    // Takes the file on as it is now: a stock loaded or cleared replaces
    // what the stock file holds, a working folder chosen its files.
    static void adoptDataFile(const std::u16string& path);
    // Asked by every command before it writes data files: true when all of
    // `files` may be written. Otherwise one box says which may not, and why,
    // and nothing has been written: files a kept journal holds, or files
    // changed since they were read, which the person may reload.
    bool mayWriteDataFiles(const std::vector<std::u16string>& files);
    // Files this person may not write (read-only, another user's, on a
    // read-only drive), asked of the system before anything is written
    // (tf2d_not_writable_files.cpp): a rename over one would replace it
    // and make it the saver's. Each refused as its write would refuse it.
    static std::vector<platform::WriteResult> notWritableAmong(const std::vector<std::u16string>& files);
    // Accept and Undo Accept: true when every file of the batch may be
    // written; otherwise one box names each that may not, and why.
    bool mayWriteEveryBatchFile(const std::vector<std::u16string>& files, bool undo);
    // The close, the stock file not writable (its copy's refusal is the
    // copy's), or the settings file: what would be lost is said, and the
    // person closes without it or goes back.
    bool mayCloseWithoutStockNotWritable(const platform::WriteResult& refused);
    // Asked once in a close (again as the close is about to write it, when
    // it was writable before): a Yes holds for the rest of that close.
    bool mayCloseWithoutSettingsNotWritable();
    // The close's one write of the settings failed all the same (the system
    // refused what the plan allowed, a full drive): asked as a refusal is.
    bool mayCloseWithoutSettingsNotSaved(const platform::WriteResult& failed);
    bool m_settingsLossAgreed = false;
    // The close, the stock file's own write failed after it was found
    // writable (`failed` says so): closed without the stock, the window
    // gone back to, or (the working folder's stock file) another working
    // folder chosen and the save tried again.
    enum class CloseWithoutStock { Close, Back, TryAgain };
    CloseWithoutStock mayCloseWithoutStockNotSaved(const QString& failed);
    // A write refused at the write itself, under the folder's lock, as its
    // writer handed it back: said in the same box as a refusal found at the
    // command's start, or as a folder that takes no lock, or (the lock held
    // by another window's save) with the offer to try again. True when the
    // person asks to try again; every writer of the data files, the
    // dialogs among them, says its refusal here.
    bool tellWriteRefused(const platform::WriteResult& refused);
    output::TellRefusal refusalTeller();
    // Writes a catalog of the working folder (none before one is chosen):
    // a failure names the file, a refusal of the guard is said in the one
    // box. The catalog in memory stays as it is either way.
    void saveCatalog(platform::WriteResult (project::*save)(), const char16_t* fileName);
    // The catalogs the first start could not save
    // (project::save_catalogs_with_backup), said once: a file that may not
    // be written or failed in one box, a refusal of the guard in its own; a
    // link that leads nowhere is left to the start's list of them.
    void tellCatalogsNotSaved(const std::vector<platform::WriteResult>& notSaved);
    // The folder a refused lock names (Busy, NoLock) when it is not the
    // working folder: a stock file, its copy or the library kept elsewhere,
    // whose own folder is named then. Empty for the working folder.
    static QString lockRefusedElsewhere(const platform::WriteResult& refused);
    // The files read again into the window (the stock grid, the library)
    // and stamped anew; results made from the stock go with it.
    void reloadDataFiles(const std::vector<std::u16string>& files);
    // The files a stock save writes: the stock file and its copy.
    std::vector<std::u16string> stockFiles() const;
    // The working folder's materials and edge-band catalogs.
    std::vector<std::u16string> catalogFiles() const;
    std::u16string libraryFile() const;
    std::u16string historyFile(bool twoD) const;
    // Every data file the window holds, wherever it lies: no Save as,
    // export or print to a file writes over one of them.
    std::vector<std::string> heldDataFiles() const;
    // Whether an Accept's journal that a start could not finish lies in
    // the working folder, whether it holds `file` (names it among those it
    // would change), and whether a setting holding `stored` (the working
    // folder, a data file's path) must stay as it is for the next start.
    static bool acceptJournalKept();
    static bool acceptJournalHolds(const std::string& file);
    static bool acceptJournalHoldsSetting(const std::string& stored);
    // The last mayWriteDataFiles refused, and has said why.
    bool m_dataFilesRefused = false;
    // Links that lead nowhere a file can be written, as "link\nend", that
    // this window has told of: a catalog saved by itself (at the start,
    // with every name typed) does not tell one again.
    std::vector<std::string> m_deadLinksTold;
    // The catalog files the first start's save said it could not write: the
    // start's own additions to the catalogs, its last step, do not say so
    // again. Emptied once the start is done.
    std::vector<std::string> m_catalogsRefusedAtStart;
    // The backup copies a command's saves could not write, said once when
    // the command is done (output/backup_copies.h).
    output::BackupsNotWritten m_backupsNotWritten;

    // --- mouse editing of the plan, its popup commands and the parking panel ---
    // The drag: where it started (1 the plan, 0 a parked label), its grab
    // point and the pointer where the ghost was last drawn; the popup's
    // targets; a parked label's grab point and home while it is held.
    uint8_t DragFromSheet = 0;
    int GrabX = 0;
    int GrabY = 0;
    int PointerX = 0;
    int PointerY = 0;
    int PopupPiece = -1;
    int PopupCut = -1;
    int LabelGrabX = 0;
    int LabelGrabY = 0;
    int LabelHomeLeft = 0;
    int LabelHomeTop = 0;
    void MouseMovePeImagine(Qt::MouseButtons buttons, int X, int Y);
    void MouseDownPeImagine(Qt::MouseButton button, int X, int Y);
    void MouseUpPeImagine(Qt::MouseButton button, int X, int Y);
    void ScrollPlanHorizontally();
    void ScrollPlanVertically();
    void miImageClick();
    // A parked label's mouse, X and Y in the label's coordinates.
    void ParkedPieceMouseDown(QLabel* label, Qt::MouseButton button, int X, int Y);
    void ParkedPieceMouseMove(QLabel* label, Qt::MouseButtons buttons, int X, int Y);
    void ParkedPieceMouseUp(QLabel* label, Qt::MouseButton button, int X, int Y);
    void pTmpMouseMove(Qt::MouseButtons buttons, int X, int Y);
    // The plan area's mouse, scroll bars, parking panel and popup item bound
    // to the handlers above; run for every new plan area.
    void bindPlanEditing();
    // The labels parked on the parking panel, in their order there.
    QList<QLabel*> parkedLabels() const;
    // The ghost drawn on the plan picture and the plan piece being dragged.
    QRect m_ghostRect;
    bool m_ghostShown = false;
    int m_dragIndex = -1;
    // The record of a piece that the placement under way brings onto the
    // plan (a parked copy dropped back, an inserted piece), for the rebuild
    // to keep; the placing handler owns it.
    const TFractionalPiece2D* m_arrivingPiece = nullptr;
    // Whether the shown plans were changed by hand since the run or load
    // that made them, and whether Accept and Undo Accept are offered: read
    // only. The plans themselves are the window's own (m_plans, below).
    const Plans& plans() const { return m_plans; }
    // An accept stands (until Undo Accept or the next run): its plans are in
    // the demand and the stock as they are, so none of them takes an edit.
    bool plansTakenByAccept() const;
    // Tells why the plans take no edit while an accept stands; true when it
    // refused.
    bool refuseEditOfAcceptedPlans();
    // Every command that drops or replaces the plans asks here first, while
    // plans edited by hand or pieces parked beside them would go with them:
    // a run in its own words, any other command in the same words for all.
    // Asked before anything changes: a No returns false and runs nothing;
    // otherwise `change` runs with the leave, which ends with it. Nothing is
    // asked when there is nothing of the hand's. Besides it only two private
    // makers give a PlansMayGo, and they ask nothing (withLeave... below).
    enum class PlansDroppedBy { Run, Command };
    bool hasHandEdits() const;
    bool ifPlansMayGo(const std::function<void(PlansMayGo&&)>& change, PlansDroppedBy by = PlansDroppedBy::Command);
    // Before the plans are saved, exported or printed with pieces still
    // parked beside them: says they are left out. True to go on.
    bool mayLeaveOutParkedPieces();

    // --- printing and saving what the results show: plans, statistics, report grids, pictures, DXF, pieces ---
    void tbPrintDiagramsClick();
    void tbSaveDiagramsClick();
    void miSaveAllImagesClick();
    void tbDXFClick();
    void tbPiecesClick();
    void btnTiparesteComandaClick();
    void btnTiparesteDepozitClick();
    void tbPrintCantClick();
    void tbPrintExtraClick();
    void tbPrintTotalPriceClick();
    void tbExportCantToExcelClick();
    void tbExportExtraToExcelClick();
    void tbExportTotalPriceToExcelClick();
    void tbExportCantToWordClick();
    void tbExportExtraToWordClick();
    void tbExportTotalPriceToWordClick();
    // The statistics jobs of the Print command and the extra-components job
    // (margins in percent).
    void PrintStatistics2D();
    void PrintStatistics1D();
    void PrintEdgeBandsAndExtras(int top, int bottom, int left, int right);
    // The chosen statistics tables stacked into one hidden grid for saving;
    // null when the options dialog is cancelled or no table is chosen.
    std::unique_ptr<gui::DataGrid> BuildStatisticsGrid2D();
    std::unique_ptr<gui::DataGrid> BuildStatisticsGrid1D();
    // The report grids' own print and export buttons on the extra-components tab.
    void buildReportGridTools();
    // The report grids' buttons and columns in the current language.
    void applyReportTexts();
    gui::ToolButton* tbPrintCant = nullptr;
    gui::ToolButton* tbExportCantToExcel = nullptr;
    gui::ToolButton* tbExportCantToWord = nullptr;
    gui::ToolButton* tbPrintExtra = nullptr;
    gui::ToolButton* tbExportExtraToExcel = nullptr;
    gui::ToolButton* tbExportExtraToWord = nullptr;
    gui::ToolButton* tbPrintTotalPrice = nullptr;
    gui::ToolButton* tbExportTotalPriceToExcel = nullptr;
    gui::ToolButton* tbExportTotalPriceToWord = nullptr;
    // The printer the print dialogs (PrintDialog1, pdDate) set up: one for
    // the window, so a person's choices last from one printout to the next.
    std::unique_ptr<QPrinter> Printer;
    // Where each save dialog opens next and the name it proposes.
    FileDialogPlace spdResults, sdStatistics, sdStatExcel, sdStatWord, sdDXF;

    // --- the texts of the current language on every caption ---
    void ApplyLanguageTexts();

    // --- edge band, grinding, trim and defect cells ---
    void sgPartsSelectCell(int col, int row);
    void sgStockSelectCell(int col, int row);
    void sgStockButtonClicked(int col, int row);
    QList<QPixmap> ilCantTypes;

    // --- the tool bar ---
    QToolBar* tbMenu = nullptr;
    gui::ToolButton* btnStart = nullptr;
    gui::ToolButton* btnStop = nullptr;
    gui::ToolButton* btnAccept = nullptr;
    QMenu* pmAccept = nullptr;
    QAction* miAcceptAll = nullptr;
    QAction* miAcceptCurrent = nullptr;
    gui::ToolButton* tbSaveDiagrams = nullptr;
    QMenu* pmSaveImage = nullptr;
    QAction* miSaveCurrentImage = nullptr;
    QAction* miSaveAllImages = nullptr;
    gui::ToolButton* tbPrintDiagrams = nullptr;
    gui::ToolButton* tbDXF = nullptr;
    gui::ToolButton* tbMirror = nullptr;
    gui::ToolButton* tbPieces = nullptr;
    gui::ComboBox* cbLanguage = nullptr;
    gui::ComboBox* cbScale = nullptr;
    gui::CheckBox* cbTwoPanels = nullptr;

    // --- pages and panels ---
    gui::PageControl* pcMain = nullptr;
    QWidget* tsData = nullptr;
    QWidget* tsResults = nullptr;
    gui::Panel* pData = nullptr;
    QSplitter* pDataSplitter = nullptr;
    gui::Panel* pComanda = nullptr;
    gui::Panel* Panel1 = nullptr;
    gui::Panel* Panel2 = nullptr;
    QLabel* xpComanda = nullptr;
    QLabel* lFileName = nullptr;
    QToolBar* tbDemand = nullptr;
    gui::Panel* pDemandOptions = nullptr;
    gui::Panel* pStock = nullptr;
    gui::Panel* Panel3 = nullptr;
    gui::Panel* Panel4 = nullptr;
    QLabel* xpDepozit = nullptr;
    QToolBar* tbInventory = nullptr;
    gui::Panel* pInventoryOptions = nullptr;
    gui::Panel* pBasic = nullptr;
    SideBySideSplitter* pBasicSplitter = nullptr;
    gui::Panel* pBasicData = nullptr;
    gui::Panel* pBasicResults = nullptr;
    gui::LongPageControl* PageC = nullptr;
    gui::Panel* pInterfaceOptions2D = nullptr;
    gui::StatusBar* StatusBar1 = nullptr;

    // --- statistics and report pages, kept off screen until a run shows them ---
    gui::PageControl* pcStatistics = nullptr;
    QWidget* ts2D = nullptr;
    QWidget* ts1D = nullptr;
    QWidget* tsExtra = nullptr;
    QWidget* tsGraphic = nullptr;
    gui::PageControl* pcStatistics2D = nullptr;
    gui::PageControl* pcStatistics1D = nullptr;
    QWidget* tsUtilizedParts2D = nullptr;
    QWidget* tsUtilizedStock2D = nullptr;
    QWidget* tsTaieturi2D = nullptr;
    QWidget* tsReusedWaste2D = nullptr;
    QWidget* tsGarbageWaste2D = nullptr;
    QWidget* tsMaterialStatistics2D = nullptr;
    QWidget* tsDiagram = nullptr;
    QWidget* tsMiscel2D = nullptr;
    QWidget* tsUtilizedParts1D = nullptr;
    QWidget* tsUtilizedStock1D = nullptr;
    QWidget* tsTaieturi1D = nullptr;
    QWidget* tsReusedWaste1D = nullptr;
    QWidget* tsGarbageWaste1D = nullptr;
    QWidget* tsMaterialStatistics1D = nullptr;
    QWidget* tsMiscel1D = nullptr;
    gui::DataGrid* pgUtilizedParts2D = nullptr;
    gui::DataGrid* pgUtilizedStock2D = nullptr;
    gui::DataGrid* pgTaieturi2D = nullptr;
    gui::DataGrid* pgReusedWaste2D = nullptr;
    gui::DataGrid* pgGarbageWaste2D = nullptr;
    gui::DataGrid* pgMaterialStatistics2D = nullptr;
    gui::DataGrid* pgDiagram = nullptr;
    gui::DataGrid* pgMiscel2D = nullptr;
    gui::DataGrid* pgUtilizedParts1D = nullptr;
    gui::DataGrid* pgUtilizedStock1D = nullptr;
    gui::DataGrid* pgTaieturi1D = nullptr;
    gui::DataGrid* pgReusedWaste1D = nullptr;
    gui::DataGrid* pgGarbageWaste1D = nullptr;
    gui::DataGrid* pgMaterialStatistics1D = nullptr;
    gui::DataGrid* pgMiscel1D = nullptr;
    gui::DataGrid* pgGraphic = nullptr;
    gui::DataGrid* pgCant = nullptr;
    gui::DataGrid* pgExtra = nullptr;
    gui::DataGrid* pgMiscExtra = nullptr;
    QLabel* lExtraComponents = nullptr;
    QLabel* lTotalPrice = nullptr;
    QLabel* lCant = nullptr;

    // Display options of the plans.
    gui::CheckBox* cbShowPieceSizes2D = nullptr;
    gui::CheckBox* cbShowWasteSizes2D = nullptr;
    gui::CheckBox* cbShowPieceLabel2D = nullptr;
    gui::CheckBox* cbShowCutIndex = nullptr;
    gui::CheckBox* cbShowPieceSizes1D = nullptr;
    gui::CheckBox* cbShowWasteSizes1D = nullptr;
    gui::CheckBox* cbShowPieceLabel1D = nullptr;
    gui::CheckBox* cbGroupIdenticalParts = nullptr;

    // --- menus ---
    QMenu* miFisier = nullptr;
    QMenu* miDemand = nullptr;
    QAction* miLoadDemand = nullptr;
    QAction* miSaveDemand = nullptr;
    QAction* miSaveAsDemand = nullptr;
    QMenu* miInventory = nullptr;
    QAction* miLoadRepository = nullptr;
    QAction* miSaveRepository = nullptr;
    QAction* miSaveAsInventory = nullptr;
    QAction* miSortAscendingByArea = nullptr;
    QAction* miSortDescendingByArea = nullptr;
    QMenu* miInventoryDemand = nullptr;
    QAction* miLoadInventoryDemand = nullptr;
    QAction* miSaveInventoryDemand = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* miEdit = nullptr;
    QAction* UndoAccept1 = nullptr;
    QMenu* Setari1 = nullptr;
    QMenu* tbSetariAlg = nullptr;
    QAction* miTechnicalSettings2D = nullptr;
    QAction* miTechnicalSettings1D = nullptr;
    QAction* miTechnicalSettingsGeneral = nullptr;
    QAction* tbOptiuni = nullptr;
    QAction* Directordelucru1 = nullptr;
    QAction* DefaultInterface1 = nullptr;
    QMenu* Products1 = nullptr;
    QAction* miShowSimpleProducts = nullptr;
    QAction* miAddSimpleProductToDemand = nullptr;
    QAction* miComputePrice = nullptr;
    QMenu* Materials1 = nullptr;
    QAction* miSheetBarTypes = nullptr;
    QAction* miCantTypes = nullptr;
    QAction* miExtraComponents = nullptr;
    QAction* miFindOptimalSize = nullptr;
    QMenu* miHistory = nullptr;
    QAction* miInventoryHistory = nullptr;
    QAction* miUsedWaste2D = nullptr;
    QAction* miUsedWaste1D = nullptr;
    QMenu* miResults = nullptr;
    QAction* miSaveResults = nullptr;
    QAction* miLoadResults = nullptr;
    QMenu* Run1 = nullptr;
    QMenu* Ajutor1 = nullptr;
    QAction* miOnlineHelp = nullptr;
    QAction* miWebSite = nullptr;
    QMenu* miService = nullptr;
    QAction* miLoadeverything = nullptr;
    QAction* miSaveeverything = nullptr;
    QAction* miLicenseAgreement = nullptr;
    QAction* About1 = nullptr;
    // The demand buttons' drop-down menus.
    QMenu* ddSave = nullptr;
    QAction* miSaveAsDemandToFile = nullptr;
    QMenu* ddOpen = nullptr;
    QAction* miLoadDemandFomFile = nullptr;
    QAction* miLoadAndAppendDemandFromFile = nullptr;

    // --- the demand and stock grids ---
    gui::DataGrid* sgParts = nullptr;
    gui::DataGrid* sgStock = nullptr;

    // Demand options.
    gui::CheckBox* cbDemandIndex = nullptr;
    gui::CheckBox* cbDemandGrainDirection = nullptr;
    gui::CheckBox* cbCant = nullptr;
    gui::CheckBox* cbGrinding = nullptr;
    gui::CheckBox* cbAngles = nullptr;
    gui::CheckBox* cbCustomerName = nullptr;
    // Stock options.
    gui::CheckBox* cbInventoryIndex = nullptr;
    gui::CheckBox* cbInventoryGrainDirection = nullptr;
    gui::CheckBox* cbTrim = nullptr;
    gui::CheckBox* cbRepositoryPriority = nullptr;
    gui::CheckBox* cbDefects = nullptr;

    // The in-cell editors' lists.
    gui::ComboBox* cbTipuriMateriale = nullptr;
    gui::ComboBox* cbEdgeBand = nullptr;
    gui::ComboBox* cbGrain = nullptr;
    QList<QPixmap> imGrain;

    bool DemandChanged = false;
    bool StockChanged = false;
    // The stock grid is what this window last wrote to the stock file: an
    // Accept or Undo Accept raises the changed flag, yet left nothing of the
    // grid unwritten. A close then has nothing of its own to save over a
    // file another window has changed since.
    bool m_stockAsWritten = false;

    // The demand check-box handler returns at once while any of these is
    // raised: the grid is being filled from a file, a plan action is adding
    // or removing demand rows, an accept or its undo refills the grids.
    bool LoadingDemand = false;
    bool GridsRefilling = false;
    bool m_planChangingDemandRows = false;
    // The cell handlers do nothing while raised (row deletion, the run).
    bool m_demandCellChangeSuppressed = false;
    bool m_stockCellChangeSuppressed = false;

    // Outside parts the commands reach; see tf2d_seams.h.
    ResultsHooks m_resultsHooks;
    EditingSettingsHooks m_editingSettings;

    // --- keeping results true to the data ---
    // The steps of InvalidateResults, by their number in its usual order.
    enum InvalidateStep : unsigned {
        ivDisableAccept = 1u << 1,
        ivClearStatistics = 1u << 2,
        ivClearResults2D = 1u << 3,
        ivClearResults1D = 1u << 4,
        ivSaveHistory1D = 1u << 5,
        ivSaveHistory2D = 1u << 6,
        ivClearExtraComponents = 1u << 7,
        ivClearGridColors = 1u << 8,
        ivDisableComputePrice = 1u << 9,
        ivChangedFlag = 1u << 10,
        ivDisableUndoAccept = 1u << 11,
        ivClearRunMenu = 1u << 12,
        ivUpdateButtons = 1u << 13,
        ivUpdateResultsToolbar = 1u << 14,
        // Steps 1-6 and 8-14: what "all" means.
        ivAll = 0x7FFEu & ~ivClearExtraComponents,
        // Not one of the usual steps: every solution of the controller and
        // every result tab go, the statistics pages with them (a run, a
        // change of technical settings).
        ivFreeResults = 1u << 15,
        // What takes the plans, Accept or Undo Accept away, or writes what
        // an accept queued: only with a leave not spent yet.
        ivStepsNeedingLeave = ivDisableAccept | ivClearStatistics | ivClearResults2D | ivClearResults1D |
                              ivSaveHistory1D | ivSaveHistory2D | ivDisableUndoAccept | ivFreeResults,
    };
    enum class DataGridKind { Demand, Stock };
    // Runs the chosen steps in their usual order. The changed flag (step 10)
    // and the buttons (step 13) are the grid's; the flag is set, or cleared
    // when `clearFlag` (after a load or New). Run once the change is made:
    // a command that ends up changing nothing (a dialog cancelled, a file
    // that did not load) does not come here and keeps plans, Accept and
    // Undo Accept. The one place where plans go and Accept and Undo Accept
    // are switched off for a change of data: it spends the leave.
    void InvalidateResults(PlansMayGo&& go, DataGridKind grid, unsigned steps, bool clearFlag = false);
    // --- what the shown plans were made from (tf2d_run_inputs.cpp) ---
    // The digest of what a run would read now.
    QByteArray currentRunInputs();
    // The same, from the stock grid as its save reader read it just now
    // (null when it did not read), so that Accept reads the grid once.
    QByteArray currentRunInputs(const stock_array_2d* savedStock);
    // A hand edit done: what it changed of the demand is the plans' own.
    void followHandEdit();
    // After a box, a catalog or a dialog changed what a run reads in place:
    // true when the change may stay (plans no longer matching dropped with
    // `steps`); false on a No over hand edits: the command puts it back.
    bool plansFollowChange(DataGridKind grid, unsigned steps);
    // Accept and every hand edit, first: true when the plans no longer match
    // the data and were dropped, or kept without Accept at the person's word.
    bool plansOutdated();
    bool plansOutdated(const QByteArray& current);
    // Accept, Accept all and Accept this plan on or off as the plans offer;
    // said when a press on Accept took a value typed in a cell and that
    // took the plans.
    void showAcceptOffer(bool offered);
    // To run just before `control` is turned on or off: when it goes off
    // under the press aimed at it (the value the press took from a cell took
    // the plans), says why once the press is over, rather than nothing. 2
    // panels, which never goes off, is asked as the plans go.
    void sayWhenThePressLostItsPlans(const QWidget* control, bool offered);
    // A box the person changed: set back quietly when the question keeps the plans.
    void runOptionChanged(gui::CheckBox& box, DataGridKind grid);
    bool m_boxesQuiet = false;
    // The parts of what a run reads.
    enum RunInputPart : unsigned {
        riDemandRows = 1u << 0,
        riStockRows = 1u << 1,
        riTechnicalSettings = 1u << 2,
        riDemandComponents = 1u << 3,
        riLibrary = 1u << 4,
    };
    // One control through which the person changes what a run reads: a
    // grid, an option box that decides how its rows are read, a button, or
    // a menu whose dialogs and files set it; with the parts it supplies.
    struct RunInputControl {
        QObject* control = nullptr;
        unsigned supplies = 0;
    };
    // The one list of them. The digest above reads the parts they supply
    // and nothing else; a run turns every one of them off; a box among them
    // asks over the plans when it changes.
    std::vector<RunInputControl> runInputControls() const;
    // The option boxes of that list, each with the grid whose rows it decides.
    std::vector<std::pair<gui::CheckBox*, DataGridKind>> runInputBoxes() const;
    // Each run-input box's handler followed by runOptionChanged.
    void connectRunInputBoxes();

    // The steps that follow a change once the leave is spent: the buttons
    // (13), the results tool bar (14) and the price item (9); any other
    // step asked for here is not run.
    void RefreshAfterChange(DataGridKind grid, unsigned steps);

    // --- cell editing ---
    void sgPartsCellChanged(gui::DataGrid& grid, int col, int row, const QString& oldText, QString& newText,
                            bool& allowExit);
    void sgStockCellChanged(gui::DataGrid& grid, int col, int row, const QString& oldText, QString& newText,
                            bool& allowExit);
    // A typed text checked, then asked over the plans when it changes the
    // cell: true when the change goes ahead; false when it was refused (said,
    // `allowExit` off) or left the cell as it was.
    bool cellEditMayGo(DataGridKind kind, const QString& refusal, const QString& oldText, const QString& newText,
                       bool& allowExit);
    void sgPartsCheckBoxChanged(gui::DataGrid& grid, int col, int row, bool checked);
    void sgStockCheckBoxChanged(gui::DataGrid& grid, int col, int row, bool checked);
    void sgPartsCellCleared(gui::DataGrid& grid, int col, int row);
    void sgStockCellCleared(gui::DataGrid& grid, int col, int row);
    // The check a typed or pasted cell passes, on its column: why the text is
    // refused (the message typing shows), or empty when it is taken. `text`
    // becomes what the cell keeps (trimmed; sizes rounded and rewritten).
    QString demandCellRefusal(int col, QString& text) const;
    // A use or rotation box the question kept: set back as it was, quietly.
    void setBoxBack(gui::DataGrid& grid, int col, int row, bool checked);
    // A grain picked from a cell's picture list: the cell and the results
    // change only for another grain, and once the question lets them.
    void chooseGrain(gui::DataGrid& grid, DataGridKind kind, int col, int row, QString& text, int itemIndex);
    QString stockCellRefusal(int col, QString& text) const;

    // --- row commands, keys, paste and sorting ---
    GridCommandHooks m_commandHooks;
    // True while no in-place editor is open on the grid: Left wraps only then.
    bool m_demandEditorClosed = true;
    bool m_stockEditorClosed = true;

    void btnAdaugaBucataComandaClick();
    void btnStergeBucataComandaClick();
    void btnAdaugaBucataDepozitClick();
    void btnStergeBucataDepozitClick();
    void sgPartsKeyDown(gui::DataGrid& grid, int& key, Qt::KeyboardModifiers modifiers);
    void sgStockKeyDown(gui::DataGrid& grid, int& key, Qt::KeyboardModifiers modifiers);
    void sgPartsGetEditText(gui::DataGrid& grid, int col, int row, QString& text);
    void sgStockGetEditText(gui::DataGrid& grid, int col, int row, QString& text);
    void sgPartsCellExit(gui::DataGrid& grid, int col, int row);
    void sgStockCellExit(gui::DataGrid& grid, int col, int row);
    void sgPartsEndSort(gui::DataGrid& grid, int col);
    void sgStockEndSort(gui::DataGrid& grid, int col);
    void sgPartsEndPaste(gui::DataGrid& grid);
    void sgStockEndPaste(gui::DataGrid& grid);
    void miSortAscendingByAreaClick();
    void miSortDescendingByAreaClick();

    // The toolbar buttons of each grid, by its contents.
    void UpdateDemandButtons();
    void UpdateInventoryButtons();
    gui::ToolButton* btnAdaugaBucataComanda = nullptr;
    gui::ToolButton* btnIncarcaComanda = nullptr;
    QWidget* btnTiparesteComanda = nullptr;   // demand "Print"
    QWidget* btnSalveazaComanda = nullptr;    // demand "Save..."
    QWidget* tbDemandLabel = nullptr;         // demand "Label"
    QWidget* tbExtraComponents = nullptr;     // demand "Extra"
    QWidget* btnStergeBucataComanda = nullptr; // demand "Delete"
    QWidget* btnComandaNoua = nullptr;        // demand "New"
    QAction* miSaveDemandToFile = nullptr;    // demand "Save" menu item
    gui::ToolButton* btnAdaugaBucataDepozit = nullptr;
    QWidget* btnTiparesteDepozit = nullptr;   // stock "Print..."
    QWidget* tbInventoryLabel = nullptr;      // stock "Label"
    QWidget* btnStergeBucataDepozit = nullptr; // stock "Delete"
    QWidget* btnStergeDepozit = nullptr;      // stock "Clear all"

    // Option box handlers: each lays out the grids of its family again.
    void cbDemandIndexClick();
    void cbDemandGrainDirectionClick();
    void cbCantClick();
    void cbGrindingClick();
    void cbAnglesClick();
    void cbCustomerNameClick();
    void cbInventoryIndexClick();
    void cbInventoryGrainDirectionClick();
    void cbTrimClick();
    void cbRepositoryPriorityClick();
    void cbDefectsClick();
    // Runs the option handlers once, stock first, to build the layouts.
    void ApplyOptionLayouts();

    // In-cell editors (absolute columns).
    void sgPartsGetEditControl(gui::DataGrid& grid, int col, int row, gui::GridEditor& editor);
    void sgStockGetEditControl(gui::DataGrid& grid, int col, int row, gui::GridEditor& editor);
    void sgPartsGetEditControlResult(gui::DataGrid& grid, int col, int row, QString& text, int itemIndex);
    void sgStockGetEditControlResult(gui::DataGrid& grid, int col, int row, QString& text, int itemIndex);
    int sgPartsCompareCells(const gui::DataGrid& grid, const gui::GridCoord& cell1, const gui::GridCoord& cell2);
    int sgStockCompareCells(const gui::DataGrid& grid, const gui::GridCoord& cell1, const gui::GridCoord& cell2);

    // The main grids' records. The readers throw what the grid conversions
    // throw; the writers are the fill and clear functions Accept uses.
    void PartsFromMainDemandGrid(parts_array_2d& parts);
    void PartsFromMainDemandGridForRun(parts_array_2d& parts);
    void PartsToMainDemandGrid(parts_array_2d* parts);
    void ClearMainDemandGrid();
    void StockFromMainStockGrid(stock_array_2d& stock);
    void StockFromMainStockGridForRun(stock_array_2d& stock);
    void StockToMainStockGrid(stock_array_2d* stock);
    void ClearMainStockGrid();

    // A stock file that exists but could not be read, or that a converted
    // older stock would replace: moved aside (never over an earlier copy)
    // before the first save writes that path, so the user's file is kept.
    // The suffix says which: only a file that did not read is "damaged".
    std::u16string m_stockFileToKeep;
    std::string m_stockFileToKeepSuffix = kDamagedStockSuffix;
    static constexpr const char* kDamagedStockSuffix = ".damaged";
    static constexpr const char* kReplacedStockSuffix = ".previous";
    void keepStockFileAside(const std::u16string& path, const char* suffix)
    {
        m_stockFileToKeep = path;
        m_stockFileToKeepSuffix = suffix;
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The plans on show, what they were made from, and the controller's
    // leave to change its lists: reached only through the window's own
    // commands, each of which asks the question first.
    Plans m_plans;

    // Builders of the window's areas (tf2d_build.cpp).
    void buildToolBar();
    void buildMenus();
    void buildDataPage();
    void buildResultsPage();
    void buildStatisticsPages();
    void connectGridHandlers();
    void fillHooks();
    // Loads the stock at the first show; remembers a file it must keep.
    void loadStockAtFirstShow();
    bool loadStockFile(const std::u16string& path);
    void storeFirstStartDone(const std::string& key);
    void loadCommandLineFile(const QString& argument);
    void addStockMaterialsToCatalog();
    bool m_closeStepsDone = false;
    // A close asked during a run that the person let stop: the window
    // closes once the run has ended.
    bool m_closeAfterRun = false;
    // Raised while the close query runs; see closeEvent.
    bool m_closeQueryAsking = false;

    void layoutDemandGrids();
    void layoutStockGrids();
    // Each column's clipboard form from its kind (check box, grain, text).
    void pasteDemandCellsByKind(gui::DataGrid& grid);
    void pasteStockCellsByKind(gui::DataGrid& grid);
    // The grids' header titles from the column maps, in the current language.
    void writeGridTitles();
    // The current language loaded and shown again (the option handlers).
    void reapplyLanguage();
    // The data page brought forward when `box` is now on.
    void showDataPageFor(const QCheckBox& box);
    // The rules of both grids' keys; each grid brings its flag and commands.
    struct GridKeyCommands {
        DataGridKind kind;
        bool editorClosed;
        void (Tf2D::*add)();
        void (Tf2D::*remove)();
        const std::function<void()>* ctrlN;
        const std::function<void()>* ctrlO;
        const std::function<void()>* ctrlP;
        const std::function<void()>* ctrlS;
    };
    void gridKeyDown(gui::DataGrid& grid, int& key, Qt::KeyboardModifiers modifiers, const GridKeyCommands& commands);
    void addRow(gui::DataGrid& grid, DataGridKind kind);
    void deleteRows(gui::DataGrid& grid, DataGridKind kind);
    void endPaste(gui::DataGrid& grid, DataGridKind kind);
    // Demand rows the person makes, typing or pasting into rows that held
    // nothing, take the flag the Grain box hides at its default.
    void defaultHiddenFlag(gui::DataGrid& grid, const std::vector<int>& rows);
    void addPastedNamesToCatalogs(const gui::DataGrid& grid, DataGridKind kind, const std::vector<int>& rows);
    void sortStockByArea(bool ascending);
    // Raised while the stock grid is rewritten by a command that is no
    // change of data (sorting by area): its use boxes then report nothing.
    bool m_rewritingStock = false;
    // Raised while a new row's use box is put on.
    bool m_settingNewRowBox = false;

    // A material (both grids) or edge band typed that the catalog lacks;
    // true when it was added. `save` writes the catalog file at once; a
    // paste adding many names leaves it to write each catalog once.
    bool addMaterialIfNew(const QString& name, bool save = true);
    bool addEdgeBandIfNew(const QString& name, bool save = true);

    // A paste, a cut or cells cleared by a key: asked first, then done here
    // for the grid, then the results invalidated once if a cell changed.
    void changeCellsByKey(gui::DataGrid& grid, DataGridKind kind, int key);
    // Counted by the grids' paste and cleared-cell handlers: whether the
    // grid's own action changed any cell.
    int m_gridCellChanges = 0;
    // Which demand rows held nothing before the paste under way.
    std::vector<bool> m_demandRowsEmptyBeforePaste;

    // The four sides a per-side dialog returned, written to the row from
    // firstCol when they differ from it, after the question over hand edits;
    // false when that question was answered No.
    bool changeSides(gui::DataGrid& grid, DataGridKind kind, int row, int firstCol, const QString (&texts)[4]);

    // The two leaves no question precedes. A change that leaves the plans on
    // screen (another demand opened, the stock's files reloaded): Accept and
    // Undo Accept go, nothing of the hand's is lost. And the window closing:
    // its close query has offered the saves.
    void withLeaveKeepingPlans(const std::function<void(PlansMayGo&&)>& change);
    void withLeaveAtClose(const std::function<void(PlansMayGo&&)>& change);
    // PlansMayGo names the makers above as the only ones to make and end it.
    friend class ::PlansMayGo;

    // What drops the plans, with the leave the question gave: reached
    // through InvalidateResults, and at the window's close.
    void ClearResults2D(const PlansMayGo& go);
    void ClearResults1D(const PlansMayGo& go);
    // Every solution of the controller and every result tab.
    void FreeResults(const PlansMayGo& go);
    // The Start command once the question has let the plans go: the Start
    // button, F9 and the Run menu's items ask, then come here.
    void startRun(PlansMayGo&& go);
    // Its parts: a row no run can cut, or mixed notations, named and
    // refused (true); the results of a run shown.
    bool runRowsRefused(const parts_array_2d& parts, const stock_array_2d& stock);
    bool runNotationsRefused(bool& decimal1D);
    void showRunResults(const TError_ce& outcome);
};

// The one main window of the program, made by the entry function.
extern Tf2D* f2D;
// The controller, made by the main window's constructor.
extern _cutting_software_2d* g_engine;

// The leave to drop the plans, which only the window's question makes.
#include "mainwindow/plans_may_go.h"
