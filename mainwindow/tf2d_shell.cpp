// The window's shell: the two arrangements of data and results, the results
// tool bar, the tab hint, the minimum column widths, and the commands of the
// File, Help and Settings menus that belong to the window itself.

#include "control/cutting_software_2d.h"
#include "dialogs/about.h"
#include "dialogs/license_agreement.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_1d.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "languages/own_text_plans.h"
#include "languages/qt_locale.h"
#include "languages/select_language.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/settings_records.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/window_texts.h"
#include "model/parameters_2d.h"
#include "model/project_settings.h"
#include "model/solution2d.h"
#include "platform/gui/application.h"
#include "platform/gui/interaction.h"
#include "platform/gui/qt_translation.h"

#include <QFontMetrics>
#include <QLayout>
#include <QResizeEvent>
#include <QUrl>

#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

int Tf2D::sheetPlanCount() const
{
    return g_engine ? g_engine->solutions_2d().count() : 0;
}

int Tf2D::barPlanCount() const
{
    return g_engine ? g_engine->solutions_1d().count() : 0;
}

void Tf2D::cbTwoPanelsClick()
{
    auto moveInto = [](QWidget* widget, QWidget* parent) {
        widget->setParent(parent);
        parent->layout()->addWidget(widget);
        widget->show();
    };
    if (cbTwoPanels->isChecked()) {
        pBasic->hide();
        moveInto(pData, tsData);
        moveInto(PageC, tsResults);
        pcMain->show();
        addToolBar(Qt::TopToolBarArea, tbMenu);
        tbMenu->show();
    } else {
        pcMain->hide();
        pBasic->show();
        moveInto(pData, pBasicData);
        pBasicData->show();
        pBasicSplitter->show();
        pBasicResults->show();
        // The tool bar leads the results side.
        tbMenu->setParent(pBasicResults);
        static_cast<QBoxLayout*>(pBasicResults->layout())->insertWidget(0, tbMenu);
        tbMenu->show();
        moveInto(PageC, pBasicResults);
        const int demandHeader = tbDemand->sizeHint().height() + pDemandOptions->sizeHint().height() + 5;
        const int stockHeader = tbInventory->sizeHint().height() + pInventoryOptions->sizeHint().height() + 5;
        Panel2->setFixedHeight(demandHeader);
        Panel1->setMinimumHeight(demandHeader);
        Panel4->setFixedHeight(stockHeader);
        Panel3->setMinimumHeight(stockHeader);
    }
    PageCChange();
    UpdateResultsToolbar(*this);
}

void Tf2D::pBasicDataCanResize(int& newWidth, bool& resize)
{
    if (newWidth < 100)
        resize = false;
}

void UpdateResultsToolbar(Tf2D& w)
{
    auto set = [&w](bool saveAndPrint, bool mirrorAndScale, bool dxfAndPieces) {
        // Every command of the bar: a press that finds its plans gone with
        // a value it took says so, whichever it was.
        for (QWidget* command : {static_cast<QWidget*>(w.tbSaveDiagrams), static_cast<QWidget*>(w.tbPrintDiagrams)})
            w.sayWhenThePressLostItsPlans(command, saveAndPrint);
        for (QWidget* command : {static_cast<QWidget*>(w.tbMirror), static_cast<QWidget*>(w.cbScale)})
            w.sayWhenThePressLostItsPlans(command, mirrorAndScale);
        for (QWidget* command : {static_cast<QWidget*>(w.tbDXF), static_cast<QWidget*>(w.tbPieces)})
            w.sayWhenThePressLostItsPlans(command, dxfAndPieces);
        w.tbSaveDiagrams->setEnabled(saveAndPrint);
        w.tbPrintDiagrams->setEnabled(saveAndPrint);
        w.tbMirror->setEnabled(mirrorAndScale);
        w.cbScale->setEnabled(mirrorAndScale);
        w.tbDXF->setEnabled(dxfAndPieces);
        w.tbPieces->setEnabled(dxfAndPieces);
    };
    if (w.cbTwoPanels->isChecked() && w.pcMain->currentWidget() == w.tsData) {
        set(false, false, false);
        return;
    }
    const int sheets = w.sheetPlanCount();
    if (sheets == 0 && w.barPlanCount() == 0) {
        set(false, false, false);
        return;
    }
    const bool sheetTab = w.PageC->currentIndex() >= 0 && w.PageC->currentIndex() < sheets;
    set(true, sheetTab, sheetTab);
    w.miSaveCurrentImage->setVisible(sheetTab);
    w.miSaveAllImages->setVisible(sheetTab);
}

void SetGridMinColumnWidths(Tf2D& w)
{
    for (gui::DataGrid* grid :
         {w.sgParts, w.sgStock, w.pgDiagram, w.pgUtilizedParts2D, w.pgUtilizedStock2D, w.pgTaieturi2D,
          w.pgReusedWaste2D, w.pgGarbageWaste2D, w.pgMaterialStatistics2D, w.pgMiscel2D, w.pgGraphic,
          w.pgUtilizedParts1D, w.pgUtilizedStock1D, w.pgTaieturi1D, w.pgReusedWaste1D, w.pgGarbageWaste1D,
          w.pgMaterialStatistics1D, w.pgMiscel1D, w.pgCant, w.pgExtra, w.pgMiscExtra}) {
        for (int col = 0; col < grid->colCount(); ++col)
            grid->setColMinWidth(col, 10);
    }
}

void Tf2D::PageCMouseMove(const QPoint& point)
{
    if (!TabHint)
        return;
    const int tab = PageC->indexOfTabAt(point);
    if (tab < 0 || tab >= sheetPlanCount() || !g_engine) {
        TabHint->hide();
        return;
    }
    const int32_t quantity = g_engine->solutions_2d().at(tab).quantity;
    TabHint->setText(lt(txtQuantity) + QLatin1Char('=') + QString::number(quantity));
    TabHint->adjustSize();
    // Lower-left corner at the pointer.
    const QPoint global = PageC->mapToGlobal(point);
    TabHint->move(global.x(), global.y() - TabHint->height());
    TabHint->show();
}

void Tf2D::PageCMouseLeave()
{
    if (TabHint)
        TabHint->hide();
}

QString WebSiteAddress(const QString& languageName)
{
    if (languageName == QLatin1String("Romana"))
        return QStringLiteral("https://ro.example.com/sawrill/");
    if (languageName == QLatin1String("Russian") || languageName == QLatin1String("Ukrainian"))
        return QStringLiteral("https://reseller.example.com/sawrill/");
    return QStringLiteral("https://www.example.com/sawrill/");
}

QString OnlineHelpAddress(const QString& languageName)
{
    if (languageName == QLatin1String("Romana"))
        return QStringLiteral("https://ro.example.com/sawrill/help/");
    if (languageName == QLatin1String("Russian") || languageName == QLatin1String("Ukrainian"))
        return QStringLiteral("https://reseller.example.com/sawrill/help-ru/");
    return QStringLiteral("https://www.example.com/sawrill/help/");
}

void Tf2D::miWebSiteClick()
{
    gui::Interaction::openUrl(QUrl(WebSiteAddress(LanguageName)));
}

void Tf2D::miOnlineHelpClick()
{
    gui::Interaction::openUrl(QUrl(OnlineHelpAddress(LanguageName)));
}

void Tf2D::About1Click()
{
    if (fAbout)
        fAbout->showModal();
}

void Tf2D::miLicenseAgreementClick()
{
    if (!fLicenseAgreement)
        return;
    fLicenseAgreement->Panel1->hide();
    fLicenseAgreement->showModal();
    fLicenseAgreement->Panel1->show();
}

void Tf2D::Exit1Click()
{
    if (RunInProgress)
        return; // the run is stopped first; the engines own the data until then
    // A close already asking waits for its answer: closed again from inside
    // it, Qt would count the window closed and the program would end.
    if (m_closeQueryAsking)
        return;
    // The same way out as the close box: the close query saves the stock
    // (and may keep the window open when that fails), then the close steps.
    if (close())
        gui::terminateApplication();
}

void SelectProgramLanguage(const QString& languageName)
{
    const QByteArray name = languageName.toUtf8();
    SelectLanguage(name.constData());
    QStringList locales;
    for (const char* locale : QtLocalesOfLanguage(name.constData()))
        locales << QString::fromLatin1(locale);
    gui::useQtTranslation(locales);
}

void Tf2D::cbLanguageChange()
{
    LanguageName = cbLanguage->currentText();
    SelectProgramLanguage(LanguageName);
    // The statistics grids' columns were widened to the titles of the
    // language left: they start again from their first widths and take the
    // new titles' (kept, they would only ever grow, and print ever smaller).
    ResetStatisticsGridWidths();
    ApplyLanguageTexts();
}

namespace {

// After a technical setting changed, no result of the old settings stays;
// the data is as it was, so neither grid is marked changed and an accept
// that stands may still be undone.
void afterTechnicalSettings(Tf2D& w, PlansMayGo&& go)
{
    w.InvalidateResults(std::move(go), Tf2D::DataGridKind::Demand,
                        (Tf2D::ivAll & ~(Tf2D::ivChangedFlag | Tf2D::ivDisableUndoAccept | Tf2D::ivUpdateButtons)) |
                            Tf2D::ivFreeResults);
}

// The settings of all three dialogs as a run would take them.
parameters_as_number_2d shownTechnicalSettings()
{
    parameters_as_number_2d parameters = project.parameters;
    ReadTechnicalSettings(parameters);
    return parameters;
}

// Compared through the record's own file form, so that no field is missed.
std::string settingsText(const parameters_as_number_2d& parameters)
{
    pugi::xml_document doc;
    parameters.write_xml(doc.append_child("parameters"));
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw);
    return text.str();
}

// One technical settings dialog. OK with nothing changed keeps the results:
// they are still those of the settings shown. A change drops them once the
// person lets plans edited by hand go; when they are kept, the settings go
// back to those the plans were made with, as Cancel leaves them.
void showTechnicalSettings(Tf2D& w, gui::Form* dialog)
{
    if (w.RunInProgress || !dialog)
        return; // dropping the results would free what the run is making
    const parameters_as_number_2d before = shownTechnicalSettings();
    if (dialog->showModal() != gui::ModalResult::Ok)
        return;
    if (settingsText(shownTechnicalSettings()) != settingsText(before)) {
        if (!w.ifPlansMayGo([&w](PlansMayGo&& go) { afterTechnicalSettings(w, std::move(go)); })) {
            // All three dialogs, in the order that rounds their sizes alike
            // (a new fraction setting may have rounded the others'); the
            // run counter is the Run menu's, not the settings'.
            const int runNumber = w.RunNumber;
            WriteTechnicalSettings(before);
            w.RunNumber = runNumber;
        }
    }
    ReadTechnicalSettings(project.parameters);
}

// A caption as a list names it: without its accelerator mark.
QString plainCaption(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

void Tf2D::DefaultInterface1Click()
{
    // Resetting the settings would change what the run is reading.
    if (RunInProgress)
        return;
    if (gui::Interaction::ask(lt(txtThisWillRestoreAllParametersTo), gui::MessageButtons::YesNo, gui::Answer::No) !=
        gui::Answer::Yes)
        return;
    // What a run reads is compared before and after, as every technical
    // settings dialog compares it: the option boxes reset quietly here, and
    // the plans are asked about once, for the whole reset.
    const QByteArray inputsBefore = currentRunInputs();
    const parameters_as_number_2d settingsBefore = shownTechnicalSettings();
    std::vector<std::pair<gui::CheckBox*, bool>> boxesBefore;
    for (const auto& [box, grid] : runInputBoxes())
        boxesBefore.emplace_back(box, box->isChecked());
    {
        const bool quiet = std::exchange(m_boxesQuiet, true);
        RestoreDefaultInterface(*this);
        m_boxesQuiet = quiet;
    }
    if (currentRunInputs() == inputsBefore) {
        ReadTechnicalSettings(project.parameters);
        return;
    }
    const bool hadPlans = sheetPlanCount() + barPlanCount() > 0;
    const bool settingsReset = settingsText(shownTechnicalSettings()) != settingsText(settingsBefore);
    QStringList reset;
    if (settingsReset)
        reset << plainCaption(tbSetariAlg->title());
    for (const auto& [box, checked] : boxesBefore)
        if (box->isChecked() != checked)
            reset << plainCaption(box->text());
    if (!ifPlansMayGo([this](PlansMayGo&& go) { afterTechnicalSettings(*this, std::move(go)); })) {
        // The plans stay, and with them what they were made from: the
        // settings and the boxes go back; the rest of the view stays reset.
        const int runNumber = RunNumber;
        WriteTechnicalSettings(settingsBefore);
        RunNumber = runNumber;
        const bool quiet = std::exchange(m_boxesQuiet, true);
        for (const auto& [box, checked] : boxesBefore)
            box->setChecked(checked);
        m_boxesQuiet = quiet;
        ReadTechnicalSettings(project.parameters);
        return;
    }
    ReadTechnicalSettings(project.parameters);
    // Plans that went with the reset are accounted for: the person is told
    // what was reset under them.
    if (hadPlans && !reset.isEmpty())
        gui::Interaction::information(lt(ownTxtDefaultsReset).arg(reset.join(QStringLiteral(", "))));
}

void Tf2D::miTechnicalSettings2DClick()
{
    showTechnicalSettings(*this, fTechnicalSettings2D);
}

void Tf2D::miTechnicalSettings1DClick()
{
    showTechnicalSettings(*this, fTechnicalSettings1D);
}

void Tf2D::miTechnicalSettingsGeneralClick()
{
    showTechnicalSettings(*this, fTechnicalSettingsGeneral);
}
