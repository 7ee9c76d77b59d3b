// The plan area of the result tabs: one panel with the plan image, its two
// scroll bars and the parking panel, moved onto whichever sheet tab is
// active; the change of tab with its status bar, the zoom that fits the
// plan into the area, Mirror, the redraw with the window's and the settings
// dialogs' options, and the layout editor loaded with the shown plan and
// writing its edits back.

#include "control/cutting_software_2d.h"
#include "dialogs/cant_types.h"
#include "dialogs/setari_interfata.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "layouteditor/manual_arrange.h"
#include "layouteditor/plan_transfer.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/plan_editing.h"
#include "mainwindow/plan_fit_hold.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/window_texts.h"
#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "model/solution2d.h"
#include "platform/gui/application.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/free_after_delivery.h"
#include "platform/gui/interaction.h"
#include "results/plan_area.h"
#include "results/plan_images.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// A sheet tab's layout, made when the plan area first comes to the tab.
// Made with each of thousands of tabs, each would post a layout request
// while the new tabs' own first events still wait, and Qt looks through
// every waiting event at each post.
QBoxLayout* sheetTabLayout(QWidget* tab)
{
    if (QLayout* layout = tab->layout())
        return static_cast<QBoxLayout*>(layout);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The run's parameters when there was a run, else the current ones.
const parameters_as_number_2d& planParameters()
{
    if (g_engine && g_engine->parameters)
        return *g_engine->parameters;
    return project.parameters;
}

// The "100%" entry, also over a percentage typed into the box.
void selectFullScale(gui::ComboBox& scale)
{
    scale.setCurrentIndex(0);
    scale.setEditText(scale.itemText(0));
}

// Takes a widget out of whatever layout holds it, so it can be placed anew.
void takeOutOfLayout(QWidget* widget)
{
    if (QWidget* parent = widget->parentWidget())
        if (QLayout* layout = parent->layout())
            layout->removeWidget(widget);
}

} // namespace

bool Tf2D::sheetTabActive() const
{
    const int index = PageC ? PageC->currentIndex() : -1;
    return index >= 0 && index < sheetPlanCount();
}

Solution2D* Tf2D::activeSheetPlan() const
{
    if (!sheetTabActive() || !g_engine)
        return nullptr;
    return m_plans.sheetToEdit(*g_engine, PageC->currentIndex());
}

QFont Tf2D::planFont() const
{
    if (fSetariInterfata)
        return fSetariInterfata->FontDialog1.font();
    return font();
}

results::PlanDisplayOptions Tf2D::planDisplayOptions() const
{
    results::PlanDisplayOptions o;
    o.showWasteSizes = cbShowWasteSizes2D->isChecked();
    o.showCutNumbers = cbShowCutIndex->isChecked();
    o.showPieceSizes = cbShowPieceSizes2D->isChecked();
    o.showPieceLabels = cbShowPieceLabel2D->isChecked();
    if (const TfSetariInterfata* s = fSetariInterfata) {
        o.showTotalCutLength = s->cbTotalCuttingLength->isChecked();
        o.showEdgeBands = s->cbShowCant->isChecked();
        o.fullInformation = s->rbFullInfo->isChecked();
        o.showWasteLabels = s->cbShowWasteLabel->isChecked();
        o.edgeBandsAsNames = s->rbShowEdgeBandName->isChecked();
        o.showCustomText = s->cbShowCustomTextOnEachDemandPiece->isChecked();
        o.customText = s->eCustomTextOnEachDemandPiece->text().toStdU16String();
        o.showCustomer = s->cbShowCustomerName->isChecked();
        o.pieceNumbers = s->rbPieceIndex->isChecked();
        o.lineWidth = s->udLineThickness->position();
        o.showSmallWasteSizes = s->cbDisplayTheSizeForSmallWaste->isChecked();
    }
    if (fTechnicalSettings2D) {
        o.guillotineMode = fTechnicalSettings2D->rbGuillotine->isChecked();
        o.twoStageMode = fTechnicalSettings2D->rb2Stages->isChecked();
    }
    if (fTechnicalSettingsGeneral)
        o.trimAllEdgesFirst = fTechnicalSettingsGeneral->cbTrimAllEdgesFromTheBeginning->isChecked();
    o.hatchWastes = true;
    return o;
}

results::PlanPictureView Tf2D::planPictureView() const
{
    results::PlanPictureView view;
    view.minimalUsefulSize = FractionToDouble(planParameters().minimal_useful_size_2d);
    view.margin = PlanMargin;
    view.zoom = PlanZoom;
    view.scale = ParsePercentText(cbScale->currentText());
    view.sizeTolerance = SizeTolerance;
    view.offsetX = PlanOffsetX;
    view.offsetY = PlanOffsetY;
    view.mirror = tbMirror->isDown();
    view.font = planFont();
    view.edgeBands = &project.edge_band_catalog;
    return view;
}

void Tf2D::CreatePlanPanel()
{
    QWidget* tab = PageC->currentWidget();
    if (!tab)
        return;
    freeResultWidget(PlanPanel); // a plan area left from a set of results that was not cleared
    PlanPanel = new gui::Panel(tab);
    PlanPanel->setObjectName(QStringLiteral("PlanPanel"));
    QPalette palette = PlanPanel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    PlanPanel->setPalette(palette);
    PlanPanel->setAutoFillBackground(true);
    auto* grid = new QGridLayout(PlanPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    // The horizontal bar takes the bottom, the vertical bar the right edge
    // with the parking panel left of it, and the image the rest.
    PlanHScroll = new QScrollBar(Qt::Horizontal, PlanPanel);
    PlanHScroll->setObjectName(QStringLiteral("PlanHScroll"));
    PlanVScroll = new QScrollBar(Qt::Vertical, PlanPanel);
    PlanVScroll->setObjectName(QStringLiteral("PlanVScroll"));
    PlanVScroll->setFixedWidth(PlanHScroll->sizeHint().height());
    ParkingPanel = new gui::Panel(PlanPanel);
    ParkingPanel->setObjectName(QStringLiteral("ParkingPanel"));
    ParkingPanel->setFixedWidth(70);
    ParkingPanel->setToolTip(lt(txtTemporaryPanelForMovingPartsBetween));
    PlanImage = new PlanImageControl(PlanPanel);
    PlanImage->onResize = [this] { FormResize(); };
    grid->addWidget(PlanImage, 0, 0);
    grid->addWidget(ParkingPanel, 0, 1);
    grid->addWidget(PlanVScroll, 0, 2);
    grid->addWidget(PlanHScroll, 1, 0, 1, 3);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);

    // One popup for the window's life; the mouse editing opens it.
    if (!pmImage) {
        pmImage = new QMenu(this);
        pmImage->setObjectName(QStringLiteral("pmImage"));
        miImage = gui::addMenuItem(pmImage, QStringLiteral("miImage"));
        miWasteLabel = gui::addMenuItem(pmImage, QStringLiteral("miWasteLabel"), [this] { miWasteLabelClick(); });
        miWasteLabel->setEnabled(false);
        // Captions in the language of the moment the menu opens.
        connect(pmImage, &QMenu::aboutToShow, this, [this] { miWasteLabel->setText(lt(txtLabel)); });
        miWasteLabel->setText(lt(txtLabel));
    }

    sheetTabLayout(tab)->addWidget(PlanPanel);
    PlanPanel->show();
    bindPlanEditing();
}

void Tf2D::placePlanArea(QWidget* tab)
{
    if (!tab || !PlanPanel)
        return;
    QBoxLayout* layout = sheetTabLayout(tab);
    if (pInterfaceOptions2D->parentWidget() != tab || PlanPanel->parentWidget() != tab) {
        takeOutOfLayout(pInterfaceOptions2D);
        takeOutOfLayout(PlanPanel);
        pInterfaceOptions2D->setParent(tab);
        PlanPanel->setParent(tab);
        layout->insertWidget(0, pInterfaceOptions2D);
        layout->addWidget(PlanPanel, 1);
    }
    pInterfaceOptions2D->show();
    PlanPanel->show();
}

void Tf2D::parkInterfaceOptions()
{
    pInterfaceOptions2D->hide();
    if (pInterfaceOptions2D->parentWidget() != tsResults) {
        takeOutOfLayout(pInterfaceOptions2D);
        pInterfaceOptions2D->setParent(tsResults);
        tsResults->layout()->addWidget(pInterfaceOptions2D);
        pInterfaceOptions2D->hide();
    }
}

void Tf2D::freeResultWidget(QWidget* widget)
{
    if (!widget)
        return;
    if (PlanPanel && (widget == PlanPanel || widget->isAncestorOf(PlanPanel))) {
        PlanPanel = nullptr;
        PlanImage = nullptr;
        PlanHScroll = nullptr;
        PlanVScroll = nullptr;
        ParkingPanel = nullptr;
        FloatingLabel = nullptr;
    }
    gui::freeAfterDelivery(widget);
}

void Tf2D::parkPlanArea()
{
    if (!PlanPanel || PlanPanel->parentWidget() == tsResults)
        return;
    PlanPanel->hide();
    takeOutOfLayout(PlanPanel);
    PlanPanel->setParent(tsResults);
    PlanPanel->hide();
}

PlanFitHold::PlanFitHold(Tf2D& window) : m_window(window)
{
    ++m_window.PlanFitHeld;
}

PlanFitHold::~PlanFitHold()
{
    if (m_window.PlanFitHeld > 1) {
        --m_window.PlanFitHeld;
        return;
    }
    // The layouts the changes asked for settle first (their resizes only
    // note that a fit is due), so the plan is drawn at its final size. Not
    // during a run, when nothing but the run's own pumping handles events.
    if (!m_window.RunInProgress)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    --m_window.PlanFitHeld;
    if (!m_window.PlanFitDue)
        return;
    m_window.PlanFitDue = false;
    m_window.FormResize();
}

void Tf2D::PageCChange()
{
    const PlanFitHold hold(*this);
    if (PageC->count() == 0) {
        parkInterfaceOptions();
        UpdateResultsToolbar(*this);
        return;
    }
    HighlightedCut = -1;
    HighlightedPiece = -1;
    // Results shown without their plan area still get one.
    if (sheetTabActive() && !PlanPanel)
        CreatePlanPanel();

    if (const Solution2D* plan = activeSheetPlan(); plan && PlanPanel) {
        PlanOffsetX = 0.0;
        PlanOffsetY = 0.0;
        selectFullScale(*cbScale);

        WriteStatusTexts();

        placePlanArea(PageC->currentWidget());
        // The controls take their sizes on the new tab before the fit; not
        // while a run is under way, when a command given now would act on
        // data the run still owns.
        if (!RunInProgress)
            gui::processMessages();
        if (ParkingPanel) {
            ParkingPanel->setToolTip(lt(txtTemporaryPanelForMovingPartsBetween));
            ParkingPanel->show();
        }

        // The messages may have changed the results; look again.
        if (Solution2D* shown = activeSheetPlan(); shown && PlanPanel) {
            // Fitted and drawn when the hold ends, once the layouts have
            // settled: at the size the plan is shown at, and only once.
            PlanFitDue = true;
            double scale = SheetScale;
            int32_t decimals = SheetScaleDecimals;
            fractional_double offending;
            g_engine->find_sheet_scale(shown, &planParameters(), &scale, &decimals, &offending);
            SheetScale = scale;
            SheetScaleDecimals = decimals;
            LoadSheetIntoManualArrange(*shown);
            m_plans.showOffers();
        }
    } else {
        if (ParkingPanel)
            ParkingPanel->hide();
        sayWhenThePressLostItsPlans(tbMirror, false);
        tbMirror->setEnabled(false);
        parkInterfaceOptions();
        if (PageC->tabText(PageC->currentIndex()) == lt(txtStatistics) + QStringLiteral(": 1D") &&
            barPlanCount() > 0)
            m_plans.showOffers();
        WriteStatusTexts();
    }
    UpdateResultsToolbar(*this);
}

void Tf2D::WriteStatusTexts()
{
    const Solution2D* plan = PlanPanel ? activeSheetPlan() : nullptr;
    if (!plan) {
        planedit::showBareStatus(*this);
        return;
    }
    planedit::showPlanStatus(*this);
    StatusBar1->setPanelText(2, lt(txtQuantity) + QLatin1Char(':') + QString::number(plan->quantity));
    StatusBar1->setPanelText(3, QStringLiteral("(-, -)"));
}

void Tf2D::cbScaleChange()
{
    PlanFitDue = false;
    PlanOffsetX = 0.0;
    PlanOffsetY = 0.0;
    const Solution2D* plan = activeSheetPlan();
    if (!plan || !PlanPanel || !PlanImage)
        return;
    PlanHScroll->setValue(0);
    PlanVScroll->setValue(0);

    // The margin is the plan font's text height on a picture like the one
    // drawn.
    const QImage probe(1, 1, QImage::Format_RGB32);
    PlanMargin = QFontMetrics(planFont(), &probe).height();

    results::PlanAreaSizes area;
    area.panelWidth = PlanPanel->width();
    area.panelHeight = PlanPanel->height();
    area.vScrollWidth = PlanVScroll->width();
    area.hScrollHeight = PlanHScroll->height();
    area.parkingWidth = ParkingPanel ? ParkingPanel->width() : 0;
    area.optionsHeight = pInterfaceOptions2D->height();
    const double percent = ParsePercentText(cbScale->currentText());
    const results::PlanZoomFit fit = results::FitPlanZoom(FractionToDouble(plan->length),
                                                          FractionToDouble(plan->width), PlanMargin, area, percent);
    PlanZoom = fit.zoom;

    // A scroll bar spans the zoomed sheet: its range and its page together
    // are the sheet's pixels, so at 100 % the page is all there is.
    PlanHScroll->setPageStep(fit.hPage);
    PlanHScroll->setRange(0, std::max(fit.lengthPixels - fit.hPage, 0));
    PlanVScroll->setPageStep(fit.vPage);
    PlanVScroll->setRange(0, std::max(fit.widthPixels - fit.vPage, 0));

    RedrawPlan();
}

void Tf2D::RedrawPlan()
{
    const Solution2D* plan = activeSheetPlan();
    if (!plan || !PlanImage)
        return;
    // A sheet without size, or an area without room, shows nothing rather
    // than the plan drawn before it.
    if (!(PlanZoom > 0.0)) {
        PlanImage->clearPicture();
        return;
    }
    QImage picture(std::max(PlanImage->width(), 1), std::max(PlanImage->height(), 1), QImage::Format_RGB32);
    results::PlanPictureView view = planPictureView();
    // The plan area shows the part of the plan that fits it: what lies
    // beyond its edges is not drawn at all.
    view.visibleOnly = true;
    std::vector<QString> messages;
    const bool drawn = results::RenderLayoutToImage(picture, *plan, view, planDisplayOptions(), false, &messages);
    for (size_t i = 0; i < messages.size(); ++i) {
        if (i == 0)
            gui::Interaction::error(messages[i]);
        else
            gui::Interaction::information(messages[i]);
    }
    if (drawn) {
        PlanImage->setPicture(picture);
        return;
    }
    // Too big at this zoom: the plan is shown fitted instead. At 100 % the
    // image keeps what it showed.
    if (std::fabs(view.scale - 100.0) > 1e-6) {
        selectFullScale(*cbScale);
        cbScaleChange();
    }
}

void Tf2D::tbMirrorClick()
{
    PageCChange();
}

void Tf2D::FormResize()
{
    if (PlanFitHeld > 0) {
        PlanFitDue = true;
        return;
    }
    if (PageC && PageC->count() > 0 && sheetTabActive())
        cbScaleChange();
}

void Tf2D::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void Tf2D::miWasteLabelClick()
{
    // The plans are the run's while it is under way.
    if (!RunInProgress) {
        Solution2D* plan = activeSheetPlan();
        if (plan && plan->wastes && PopupWaste >= 0 && PopupWaste < plan->num_wastes) {
            TFractionalWaste& waste = plan->wastes[PopupWaste];
            const QString offered =
                waste.label.text.empty() ? lt(txtLabel) : QString::fromStdU16String(waste.label.text);
            if (const auto answer = gui::Interaction::inputQuery(lt(txtLabel), lt(txtInputLabel), offered)) {
                const QString text = answer->trimmed();
                if (!text.isEmpty())
                    waste.label.text = text.toStdU16String();
                RedrawPlan();
            }
        }
    }
    if (miWasteLabel)
        miWasteLabel->setEnabled(false);
}

void Tf2D::LoadSheetIntoManualArrange(const Solution2D& solution)
{
    if (RunInProgress || !LayoutEditor)
        return;
    LayoutEditor->on_change = &Tf2D::ApplyManualArrangement;
    LayoutEditor->on_change_data = this;
    ::LoadSheetIntoManualArrange(*LayoutEditor, solution, planParameters(), SheetScale);
}

void Tf2D::ApplyManualArrangement(void* window)
{
    auto* w = static_cast<Tf2D*>(window);
    if (!w || w->RunInProgress || !w->LayoutEditor)
        return;
    Solution2D* plan = w->activeSheetPlan();
    if (!plan)
        return;

    // A dragged copy that is none of the plan's pieces is the window's to free.
    if (w->DraggedPiece) {
        const std::less<const TFractionalPiece2D*> before;
        const bool inPlan = plan->pieces && !before(w->DraggedPiece, plan->pieces) &&
                            before(w->DraggedPiece, plan->pieces + std::max(plan->num_pieces, 0));
        if (!inPlan)
            delete w->DraggedPiece;
        w->DraggedPiece = nullptr;
    }

    RebuildNotation notation;
    notation.scale = w->SheetScale;
    notation.decimals = w->SheetScaleDecimals;
    notation.has_decimal = w->Decimal2D;
    gui::DataGrid& parts = *w->sgParts;
    // A piece the run's records do not explain takes what its demand row
    // says; every other piece keeps its own record.
    DemandRowSource demand;
    demand.facts = [&parts](int32_t row, DemandRowFacts& facts) {
        if (!parts.isDataRow(row))
            return false;
        facts.label.text = parts.cellText(project.parts_label_col, row).trimmed().toStdU16String();
        facts.allow_rotation = parts.isChecked(project.parts_rotation_col, row) ? 1 : 0;
        return true;
    };
    demand.bands = [&parts](int32_t row, bool rotated) {
        return TfCantTypes::CantFromGridRow(parts, row, rotated, project);
    };
    RebuildExtras extras;
    if (w->m_arrivingPiece)
        extras.arriving.push_back(*w->m_arrivingPiece);
    extras.price_per_unit = planParameters().price_per_unit != 0;
    ApplyManualArrangementToPlan(*w->LayoutEditor, *plan, notation, planParameters().minimal_useful_size_2d,
                                 demand, extras);
    w->m_plans.markEditedByHand();
    w->followHandEdit();
    // Every figure of the result follows the edited plans.
    if (g_engine)
        g_engine->compute_statistics_2d();
    w->HighlightedCut = -1;
    w->HighlightedPiece = -1;

    w->placePlanArea(w->PageC->currentWidget());
    w->RedrawPlan();
    w->FillStatistics2D();
    w->FillExtraReports();
}
