// The current language's texts on the main window's captions, hints and
// menus, and the option boxes widened to their new captions. It shows what
// the text slots hold; choosing the language is the selector's job.

#include "dialogs/about.h"
#include "dialogs/cant_types.h"
#include "dialogs/choose_color_pattern.h"
#include "dialogs/choose_product.h"
#include "dialogs/defects_manager.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/history_dialogs.h"
#include "dialogs/inventory_history.h"
#include "dialogs/materials_types.h"
#include "dialogs/piesa_comanda.h"
#include "dialogs/predefined_products.h"
#include "dialogs/set_edge_band.h"
#include "dialogs/set_grinding.h"
#include "dialogs/set_trim_edge.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "output/dxf_export_options.h"
#include "output/image_size.h"
#include "output/piece_list.h"
#include "output/print_options.h"
#include "output/print_statistics_options.h"
#include "output/print_sticker.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/find_optimal_size.h"
#include "mainwindow/grid_layout.h"
#include "mainwindow/side_splitter.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/window_texts.h"
#include "results/bar_graphic_grid.h"
#include "results/extra_reports.h"
#include "results/statistics_grids.h"

#include <QFontMetrics>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>

#include <algorithm>

namespace {

// Sets the visible text only on a button or a label; any other widget gets nothing from the text
// and takes only the hint. When the hint is left out, its default is a null QString, and the
// widget's current tooltip stays as it was.
void caption(QWidget* widget, const QString& text, const QString& hint = QString())
{
    // qobject_cast gives null for a widget of another type, so each branch runs only for its own
    // kind and a mismatch falls through without error.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    // isNull and not isEmpty: an omitted hint is null and changes nothing, but an empty string
    // that was passed on purpose still clears the tooltip.
    if (!hint.isNull())
        widget->setToolTip(hint);
}

// Changes only the tooltip, so a widget shown as an icon or a value keeps its face; tbDXF and
// cbScale use this.
void hint(QWidget* widget, const QString& text)
{
    // No null check here: every widget passed to this helper must already exist.
    widget->setToolTip(text);
}

// Writes the action's text, which menus and tool buttons built from the action show, and the
// status tip only when one is given; a null hint keeps the old status tip.
void item(QAction* action, const QString& text, const QString& hintText = QString())
{
    action->setText(text);
    // Same null rule as in caption: a default argument means "leave the status tip alone", not
    // "clear it".
    if (!hintText.isNull())
        action->setStatusTip(hintText);
}

// Sets only the title; the status tip of a submenu goes through its menuAction, as tbSetariAlg
// does below.
void menu(QMenu* m, const QString& text)
{
    m->setTitle(text);
}

// Renames a tab only in the given control; a null control or sheet is skipped.
void page(gui::PageControl* pages, QWidget* sheet, const QString& text)
{
    // Either pointer may be null while the window is still being built, so the call has no effect
    // until both exist.
    if (!pages || !sheet)
        return;
    // indexOf returns -1 when the sheet is not a page of this control, for example after it has
    // been moved elsewhere; the tab text is then left unchanged.
    const int index = pages->indexOf(sheet);
    if (index >= 0)
        pages->setTabText(index, text);
}

// The tab sheet's own page control, wherever the sheet stands now.
void pageAnywhere(QWidget* sheet, const QString& text)
{
    // Walks up through the ancestors instead of using parentWidget directly, because a page of a
    // QTabWidget is parented to its internal stack and not to the tab widget itself.
    for (QWidget* w = sheet ? sheet->parentWidget() : nullptr; w; w = w->parentWidget()) {
        // The first tab control found, of either kind, ends the search even when indexOf fails, so
        // a tab control further up is never renamed by mistake.
        if (auto* pages = qobject_cast<QTabWidget*>(w)) {
            const int index = pages->indexOf(sheet);
            if (index >= 0)
                pages->setTabText(index, text);
            return;
        }
        // The same lookup for the long page control, which the QTabWidget cast does not match.
        if (auto* pages = qobject_cast<gui::LongPageControl*>(w)) {
            const int index = pages->indexOf(sheet);
            if (index >= 0)
                pages->setTabText(index, text);
            return;
        }
    }
}

// The results grids' titles, rewritten in place: the figures under them
// stay, and so do the column widths the pictures are drawn to. The cells
// that name a kind of waste take the new words with their titles.
void writeResultsTitles(Tf2D& w)
{
    // Takes a plain function pointer so that each title writer is called only when its grid
    // exists; a grid not yet built is skipped silently.
    const auto titles = [](gui::DataGrid* grid, void (*write)(gui::DataGrid&)) {
        if (grid)
            write(*grid);
    };
    // The 2D grids come first and the 1D grids follow; each pair uses its own writer, because the
    // 1D titles differ from the 2D ones.
    titles(w.pgReusedWaste2D, SetWasteGridTitles2D);
    titles(w.pgGarbageWaste2D, SetDisposedWasteTitles2D);
    titles(w.pgMaterialStatistics2D, SetMaterialStatisticsTitles2D);
    titles(w.pgTaieturi2D, SetCuttingListTitles2D);
    titles(w.pgMiscel2D, SetMiscellaneousTitles2D);
    titles(w.pgDiagram, SetSheetListTitles);
    titles(w.pgReusedWaste1D, SetWasteGridTitles1D);
    titles(w.pgGarbageWaste1D, SetDisposedWasteTitles1D);
    titles(w.pgMaterialStatistics1D, SetMaterialStatisticsTitles1D);
    titles(w.pgTaieturi1D, SetCuttingListTitles1D);
    titles(w.pgMiscel1D, SetMiscellaneousTitles1D);
    titles(w.pgGraphic, results::WriteGraphicTitles1D);
    // The extra report writer fills three grids at once, so it runs only when all three exist;
    // with any one missing, none is written.
    if (w.pgCant && w.pgExtra && w.pgMiscExtra)
        results::SetExtraReportTitles(*w.pgCant, *w.pgExtra, *w.pgMiscExtra);
}

// Side by side, the data side starts wide enough for the demand's and the
// stock's tool bars and option rows, so no button waits behind the tool
// bar's overflow arrow; the results side keeps the rest.
void fitDataSide(Tf2D& w)
{
    // Nothing can be measured without the splitter and both tool bars; the option rows may be
    // missing and are simply left out of the maximum.
    if (!w.pBasicSplitter || !w.tbDemand || !w.tbInventory)
        return;
    int need = 0;
    // The widest size hint of the four rows sets the need. The casts give the initializer list one
    // common element type.
    for (QWidget* row : {static_cast<QWidget*>(w.tbDemand), static_cast<QWidget*>(w.tbInventory),
                         static_cast<QWidget*>(w.pDemandOptions), static_cast<QWidget*>(w.pInventoryOptions)})
        if (row)
            need = std::max(need, row->sizeHint().width());
    // Example: a demand tool bar hinting 620 px and option rows hinting 540 px give need = 628.
    need += 8; // the panels' margins
    // The data side only ever grows. With need 628, a width of 600 becomes 628, while a width of
    // 700 that the user dragged wider stays at 700.
    if (w.pBasicSplitter->dataWidth() < need)
        w.pBasicSplitter->setDataWidth(need);
}

} // namespace

// Rewrites every caption, hint, menu title and tab text from lt, then redraws, resizes and widens
// whatever depends on those texts. A control or dialog that does not exist yet is skipped where
// the code guards it; the widgets used without a guard must already exist. Calling it again with
// the same language changes nothing.
void Tf2D::ApplyLanguageTexts()
{
    if (fAbout)
        fAbout->applyLanguageTexts();

    // The tool bar.
    caption(btnStart, QStringLiteral("Start"), lt(txtStartTheSearchProcess));
    // Start and Stop keep their fixed captions in every language; only their hints are translated.
    caption(btnStop, QStringLiteral("Stop"), lt(txtStopTheSearchProcess));
    // Accept uses the same text for its caption and its hint.
    caption(btnAccept, lt(txtAccept), lt(txtAccept));
    caption(tbSaveDiagrams, lt(txtSave), lt(txtSaveTheCurrentImageOrStatistic));
    caption(tbPrintDiagrams, lt(txtPrint), lt(txtPrintTheCurrentSolution));
    // The DXF button and the scale box keep their faces; only their tooltips change.
    hint(tbDXF, lt(txtExportToDXFFormat));
    caption(tbMirror, lt(txtMirror));
    hint(cbScale, lt(txtMagnify));
    // setText directly, with no tooltip; the same goes for the other option boxes written with
    // setText below.
    cbTwoPanels->setText(lt(txt2Panels));

    // The demand panel.
    caption(xpComanda, lt(txtDEMAND));
    caption(btnAdaugaBucataComanda, lt(txtAdd), lt(txtAddAPiece));
    caption(btnStergeBucataComanda, lt(txtDelete), lt(txtRemoveTheSelectedPiece));
    caption(btnIncarcaComanda, lt(txtOpen), lt(txtLoadAnExistingDemandFromA));
    caption(btnSalveazaComanda, lt(txtSave), lt(txtSaveToFile));
    caption(btnComandaNoua, lt(txtClear), lt(txtNewPartsUnsavedDataWillBe));
    caption(btnTiparesteComanda, lt(txtPrint), lt(txtPrintTheContentsOfTheDemand));
    caption(tbDemandLabel, lt(txtLabels), lt(txtAdhesiveLabelWithInformationAboutPieces));
    caption(tbExtraComponents, lt(txtExtra), lt(txtExtraComponentsAttachedToParts));
    cbCustomerName->setText(lt(txtCustomerName));
    cbGrinding->setText(lt(txtGrinding));
    cbAngles->setText(lt(ownTxtAngles));
    caption(cbCant, lt(txtBandsForEdges), lt(txtUsefulForWoodFurniture));
    cbDemandIndex->setText(lt(txtIndex));
    caption(cbDemandGrainDirection, lt(txtGrain), lt(txtSwitchBetweenFiberAndRotationOption));

    // The stock panel.
    caption(xpDepozit, lt(txtSTOCK));
    caption(btnAdaugaBucataDepozit, lt(txtAdd), lt(txtAddAPiece));
    caption(btnStergeBucataDepozit, lt(txtDelete), lt(txtRemoveTheSelectedPiece));
    caption(btnStergeDepozit, lt(txtClear), lt(txtRemoveAllPiecesInInventory));
    caption(btnTiparesteDepozit, lt(txtPrint), lt(txtPrintTheContentsOfTheStock));
    caption(tbInventoryLabel, lt(txtLabels), lt(txtAdhesiveLabelWithInformationAboutSheets));
    cbRepositoryPriority->setText(lt(txtPriority));
    caption(cbDefects, lt(txtDefects), lt(txtEnableDisableDefectsOfTheStock));
    caption(cbTrim, lt(txtTrimTheEdge), lt(txtTheEdgesOfSheetsThatMust));
    cbInventoryIndex->setText(lt(txtIndex));
    caption(cbInventoryGrainDirection, lt(txtGrain), lt(txtSwitchBetweenFiberAndRotationOption));

    // Pages.
    page(pcMain, tsData, lt(txtData));
    page(pcMain, tsResults, lt(txtResults));
    // These sheets may stand in different page controls depending on the layout, so their control
    // is found from their ancestors. The ": 2D" and ": 1D" suffixes stay untranslated.
    pageAnywhere(ts2D, lt(txtStatistics) + QStringLiteral(": 2D"));
    pageAnywhere(ts1D, lt(txtStatistics) + QStringLiteral(": 1D"));
    pageAnywhere(tsGraphic, lt(txtGraphic) + QStringLiteral(": 1D"));
    // The report tab stands among the results only after a run that has
    // something to report; there it follows the language like the others.
    if (PageC && PageC->indexOf(tsExtra) >= 0)
        pageAnywhere(tsExtra, lt(txtReportsExtra));
    // The statistics pages are looked up in their fixed controls; a sheet that is absent from that
    // control keeps its old tab text.
    page(pcStatistics2D, tsUtilizedParts2D, lt(txtUtilizedParts));
    page(pcStatistics1D, tsUtilizedParts1D, lt(txtUtilizedParts));
    page(pcStatistics2D, tsUtilizedStock2D, lt(txtUtilizedSheets));
    page(pcStatistics1D, tsUtilizedStock1D, lt(txtUtilizedBars));
    page(pcStatistics2D, tsTaieturi2D, lt(txtCuts));
    page(pcStatistics1D, tsTaieturi1D, lt(txtCuts));
    page(pcStatistics2D, tsReusedWaste2D, lt(txtReusedWaste));
    page(pcStatistics1D, tsReusedWaste1D, lt(txtReusedWaste));
    page(pcStatistics2D, tsGarbageWaste2D, lt(txtDisposedWastes));
    page(pcStatistics1D, tsGarbageWaste1D, lt(txtDisposedWastes));
    page(pcStatistics2D, tsMaterialStatistics2D, lt(txtStatisticsForEachTypeOfMaterial));
    page(pcStatistics1D, tsMaterialStatistics1D, lt(txtStatisticsForEachTypeOfMaterial));
    page(pcStatistics2D, tsDiagram, lt(txtSummary));
    page(pcStatistics2D, tsMiscel2D, lt(txtOtherStatistics_2));
    page(pcStatistics1D, tsMiscel1D, lt(txtOtherStatistics_2));
    lExtraComponents->setText(lt(txtOtherComponents));
    lTotalPrice->setText(lt(txtPrice));
    lCant->setText(lt(txtBandsForEdges));

    // Result view options.
    cbShowCutIndex->setText(lt(txtShowIndexOfCutting));
    cbShowPieceLabel2D->setText(lt(txtPieceLabel));
    cbShowPieceLabel1D->setText(lt(txtPieceLabel));
    caption(cbShowPieceSizes2D, lt(txtPieceSize), lt(txtShowRemoveTheSizeOfThePieces));
    caption(cbShowPieceSizes1D, lt(txtPieceSize), lt(txtShowRemoveTheSizeOfThePieces));
    caption(cbShowWasteSizes2D, lt(txtWasteSize), lt(txtShowRemoveTheSizeOfTheWastes));
    caption(cbShowWasteSizes1D, lt(txtWasteSize), lt(txtShowRemoveTheSizeOfTheWastes));
    cbGroupIdenticalParts->setText(lt(txtGroupIdenticalParts));

    // Main menu.
    menu(miFisier, lt(txtFile));
    menu(miDemand, lt(txtPARTS));
    item(miLoadDemand, lt(txtOpen) + QStringLiteral("..."));
    item(miSaveDemand, lt(txtSave));
    item(miSaveAsDemand, lt(txtSaveAs) + QStringLiteral("..."));
    menu(miInventory, lt(txtSTOCK));
    item(miLoadRepository, lt(txtLoadTheStock));
    item(miSaveRepository, lt(txtSaveInventory));
    item(miSaveAsInventory, lt(txtExport) + QStringLiteral("..."));
    item(miSortAscendingByArea, lt(txtSortAscendingByArea));
    item(miSortDescendingByArea, lt(txtSortDescendingByArea));
    // The combined menu joins two translated words with a literal " + ".
    menu(miInventoryDemand, lt(txtSTOCK) + QStringLiteral(" + ") + lt(txtDEMAND));
    item(miLoadInventoryDemand, lt(txtLoadTheStockAndTheDemand));
    item(miSaveInventoryDemand, lt(txtSaveInventoryAndDemand));
    item(Exit1, lt(txtExit));
    menu(miEdit, lt(txtEdit));
    item(UndoAccept1, lt(txtUndoAccept), lt(txtUndo));
    menu(Setari1, lt(txtSettings));
    menu(tbSetariAlg, lt(txtTechnical));
    // menu() sets only the title, so the technical settings submenu gets its status tip through
    // its action here.
    tbSetariAlg->menuAction()->setStatusTip(lt(txtTechnicalSettings));
    // The "(2D)" and "(1D)" tags and the trailing ellipses are literal and stay the same in every
    // language.
    item(miTechnicalSettings2D, lt(txtRectangular) + QStringLiteral(" (2D)..."));
    item(miTechnicalSettings1D, lt(txtLinear) + QStringLiteral(" (1D)..."));
    item(miTechnicalSettingsGeneral, lt(txtGeneral) + QStringLiteral("..."));
    item(tbOptiuni, lt(txtInterface), lt(txtOptionsRelatedToTheInterface));
    item(Directordelucru1, lt(txtWorkingDirectory));
    item(DefaultInterface1, lt(txtDefaultInterface));
    menu(Products1, lt(txtProducts));
    item(miShowSimpleProducts, lt(txtShowAllSimpleProducts));
    item(miAddSimpleProductToDemand, lt(txtAddAProductToTheExisting));
    item(miComputePrice, lt(txtComputeTheTotalPriceOfDemand));
    menu(Materials1, lt(txtMaterial));
    item(miSheetBarTypes, lt(txtSheetsBarsTypes));
    item(miCantTypes, lt(txtBandsForEdges));
    item(miExtraComponents, lt(txtExtraComponents));
    item(miFindOptimalSize, lt(txtFindOptimalSizeForBeamsAnd));
    menu(miHistory, lt(txtHistory));
    item(miInventoryHistory, lt(txtSTOCK));
    item(miUsedWaste2D, lt(txtUtilizationAndWastes) + QStringLiteral(": 2D"));
    item(miUsedWaste1D, lt(txtUtilizationAndWastes) + QStringLiteral(": 1D"));
    menu(miResults, lt(txtResults));
    item(miSaveResults, lt(txtSaveResults));
    item(miLoadResults, lt(txtLoadTheResults));
    menu(Run1, lt(txtLatestSolutions));
    menu(Ajutor1, lt(txtHelp));
    item(miOnlineHelp, lt(txtOnlineHelp) + QStringLiteral("..."));
    menu(miService, lt(txtService));
    item(miLoadeverything, lt(txtLoadEverything));
    item(miSaveeverything, lt(txtSaveEverything));
    item(miLicenseAgreement, lt(txtLicenseAgreement));
    item(About1, lt(txtAbout));

    // Popup menus.
    item(miAcceptAll, lt(txtAcceptAll));
    item(miAcceptCurrent, lt(txtAcceptCurrentOnly));
    item(miSaveCurrentImage, lt(txtSaveCurrentImage));
    item(miSaveAllImages, lt(txtSaveAllImages));
    item(miSaveDemandToFile, lt(txtSave));
    item(miSaveAsDemandToFile, lt(txtSaveAs) + QStringLiteral("..."), lt(txtSaveTheDemandInAFile));
    item(miLoadDemandFomFile, lt(txtOpen));
    item(miLoadAndAppendDemandFromFile, lt(txtLoadAndAppend), lt(txtLoadAFileAndAppendThe));

    // The results grids' titles, the sheet tabs and the status bar.
    writeResultsTitles(*this);
    // The grid titles are written before the tabs and the redraw, so whatever these read from the
    // grids already shows the new language.
    WriteSheetTabCaptions();
    // The shown plan's texts (its caption, the cut length) are part of its
    // picture: drawn again, in the new language.
    RedrawPlan();
    // The status bar is optional; its texts are written only when it exists.
    if (StatusBar1)
        WriteStatusTexts();

    // The dialogs that write their own texts.
    if (fTechnicalSettings2D)
        fTechnicalSettings2D->applyLanguageTexts();
    // Each dialog that has been created rewrites its own texts. Dialogs not created yet are
    // skipped here.
    if (fTechnicalSettings1D)
        fTechnicalSettings1D->applyLanguageTexts();
    if (fTechnicalSettingsGeneral)
        fTechnicalSettingsGeneral->applyLanguageTexts();
    if (fMaterialsTypes2D)
        fMaterialsTypes2D->applyLanguageTexts();
    if (fChooseColorPattern)
        fChooseColorPattern->applyLanguageTexts();
    if (fCantTypes)
        fCantTypes->applyLanguageTexts();
    if (fExtraComponents)
        fExtraComponents->applyLanguageTexts();
    if (fExtraComponentsFromDemand)
        fExtraComponentsFromDemand->applyLanguageTexts();
    if (fDefectsManager)
        fDefectsManager->applyLanguageTexts();
    if (fPiesaComanda)
        fPiesaComanda->applyLanguageTexts();
    if (fSetEdgeBand)
        fSetEdgeBand->applyLanguageTexts();
    if (fSetTrimEdge)
        fSetTrimEdge->applyLanguageTexts();
    if (fSetGrinding)
        fSetGrinding->applyLanguageTexts();
    if (fChooseProduct)
        fChooseProduct->applyLanguageTexts();
    if (fHistory1D)
        fHistory1D->applyLanguageTexts();
    if (fHistory2D)
        fHistory2D->applyLanguageTexts();
    if (fInventoryHistory)
        fInventoryHistory->applyLanguageTexts();
    if (fPredefinedProducts)
        fPredefinedProducts->applyLanguageTexts();
    if (fSetariInterfata)
        fSetariInterfata->applyLanguageTexts();
    if (fPrintOptions)
        fPrintOptions->applyLanguageTexts();
    if (fDemandPrintSticker)
        fDemandPrintSticker->applyLanguageTexts();
    if (fInventoryPrintSticker)
        fInventoryPrintSticker->applyLanguageTexts();
    if (fPrintStatisticsOptions2D)
        fPrintStatisticsOptions2D->applyLanguageTexts();
    if (fPrintStatisticsOptions1D)
        fPrintStatisticsOptions1D->applyLanguageTexts();
    if (fDiagram)
        fDiagram->applyLanguageTexts();
    if (fFindOptimalSizeOfStock)
        fFindOptimalSizeOfStock->applyLanguageTexts();

    // The pieces caption is set after the dialogs, so it is the last text written before the grid
    // titles.
    caption(tbPieces, lt(txtPieces));

    // The grids' titles follow the columns wherever they stand.
    writeGridTitles();

    // Each option box as wide as its caption plus the box itself.
    const QFontMetrics metrics(font());
    // Measured after all captions are set, so each width follows the new text. The boxes have a
    // fixed width, so a longer translation would be clipped without this step. The 30 px cover the
    // check indicator and its spacing: a caption 70 px wide gives a box 100 px wide. Every box in
    // the list must exist, because none is null-checked.
    for (gui::CheckBox* box :
         {cbShowCutIndex, cbDemandIndex, cbDemandGrainDirection, cbGrinding, cbCant, cbAngles, cbInventoryIndex,
          cbInventoryGrainDirection, cbDefects, cbShowPieceLabel2D, cbShowPieceLabel1D, cbShowPieceSizes1D,
          cbShowPieceSizes2D, cbShowWasteSizes1D, cbShowWasteSizes2D, cbTrim, cbCustomerName, cbRepositoryPriority,
          cbGroupIdenticalParts})
        box->setFixedWidth(metrics.horizontalAdvance(box->text()) + 30);

    // The image size and DXF export dialogs are updated only when they have been created.
    if (fImageSize)
        fImageSize->applyLanguageTexts();
    if (fDXFExportOptions)
        fDXFExportOptions->applyLanguageTexts();

    // Every column at least as wide as its title in this language, and the
    // data side wide enough for its tool bars and options.
    for (gui::DataGrid* grid : findChildren<gui::DataGrid*>())
        grid->widenColumnsToTitles();
    // The report texts are applied after the columns have been widened to their titles.
    applyReportTexts();
    // Runs last, so the tool bars' and option rows' size hints already measure the new captions
    // and the new box widths.
    fitDataSide(*this);
}
