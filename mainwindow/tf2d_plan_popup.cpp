// The plan popup's command (delete or break a cut, delete a piece from the
// sheet and the demand, insert a new demand piece into a waste) and the
// pieces parked beside the plan: turned with the right button, carried over
// this or another sheet's plan and dropped into a waste, or sent home.

#include "control/cutting_software_2d.h"
#include "dialogs/piesa_comanda.h"
#include "languages/own_text_plans.h"
#include "languages/slot_qstring.h"
#include "layouteditor/manual_arrange.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_columns.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/plan_editing.h"
#include "mainwindow/tf2d.h"
#include "model/project_settings.h"
#include "model/solution2d.h"
#include "platform/gui/interaction.h"
#include "results/plan_overlays.h"

#include <QTimer>
#include <QWidget>

#include <cmath>
#include <exception>

namespace {

// Scaled sizes the editor cannot hold exactly would change the piece: the
// shown sheet is loaded again at a scale that also fits the piece's sizes.
bool scaleForPiece(Tf2D& w, Solution2D& plan, const part_as_number_2d& part)
{
    if (!g_engine)
        return false;
    const parameters_as_number_2d& settings = g_engine->parameters ? *g_engine->parameters : project.parameters;
    double scale = w.SheetScale;
    int32_t decimals = w.SheetScaleDecimals;
    fractional_double offending;
    if (!g_engine->find_sheet_scale_with_piece(&plan, &part, &settings, &scale, &decimals, &offending))
        return false;
    if (scale != w.SheetScale || decimals != w.SheetScaleDecimals) {
        w.SheetScale = scale;
        w.SheetScaleDecimals = decimals;
        w.LoadSheetIntoManualArrange(plan);
    }
    return true;
}

const parameters_as_number_2d& runSettings()
{
    return g_engine && g_engine->parameters ? *g_engine->parameters : project.parameters;
}

// A demand grid row read the way the run reads its rows; the given record
// (with that row) when the grid cannot be read.
part_as_number_2d demandRowForRun(Tf2D& w, int row, const part_as_number_2d& fallback)
{
    parts_array_2d rows;
    try {
        w.PartsFromMainDemandGridForRun(rows);
    } catch (const std::exception&) {
        rows.clear();
    }
    for (int32_t i = 0; i < rows.count; ++i)
        if (rows.items[i].source_row == row)
            return rows.items[i];
    part_as_number_2d part = fallback;
    part.source_row = row;
    return part;
}

} // namespace

bool Tf2D::plansTakenByAccept() const
{
    // Loaded plans are refused on their own, and say nothing of an accept.
    return g_engine && g_engine->undo_parts && !ResultsFromFile;
}

bool Tf2D::refuseEditOfAcceptedPlans()
{
    if (!plansTakenByAccept())
        return plansOutdated();
    gui::Interaction::information(lt(ownTxtAcceptedPlansTakeNoEdit));
    return true;
}

bool Tf2D::mayLeaveOutParkedPieces()
{
    const int parked = static_cast<int>(parkedLabels().size());
    if (parked == 0)
        return true;
    return gui::Interaction::ask(lt(ownTxtParkedPiecesLeftOut).arg(parked), gui::MessageButtons::YesNo) ==
           gui::Answer::Yes;
}

QList<QLabel*> Tf2D::parkedLabels() const
{
    QList<QLabel*> labels;
    if (!ParkingPanel)
        return labels;
    for (QObject* child : ParkingPanel->children())
        if (auto* label = dynamic_cast<ParkedPieceLabel*>(child); label && label->piece && label != FloatingLabel)
            labels.append(label);
    return labels;
}

void Tf2D::FreeParkedPieces()
{
    if (!ParkingPanel)
        return;
    for (QObject* child : ParkingPanel->children())
        if (auto* label = dynamic_cast<ParkedPieceLabel*>(child)) {
            if (DraggedPiece == label->piece.get())
                DraggedPiece = nullptr;
            label->piece.reset();
        }
}

void Tf2D::miImageClick()
{
    const int piece = PopupPiece, cut = PopupCut, waste = PopupWaste;
    PopupPiece = PopupCut = PopupWaste = -1;
    Solution2D* plan = activeSheetPlan();
    if (RunInProgress || !plan || !LayoutEditor || planedit::hasDefect(*plan) || planedit::engineChoice() != 0)
        return;
    if ((piece >= 0 || cut >= 0 || waste >= 0) && refuseEditOfAcceptedPlans())
        return;

    if (piece >= 0) {
        if (piece >= plan->num_pieces)
            return;
        // The piece leaves the demand as often as the plan's sheets are cut.
        const int row = plan->pieces[piece].source_row;
        const int32_t record = plan->pieces[piece].array_index;
        const int col = project.parts_quantity_col;
        if (sgParts->isDataRow(row) && col >= 0 && col < sgParts->colCount()) {
            bool number = false;
            const long long quantity = sgParts->cellText(col, row).trimmed().toLongLong(&number);
            if (number) {
                const long long left = std::max(0LL, quantity - std::max(plan->quantity, 0));
                m_planChangingDemandRows = true;
                sgParts->setCellText(col, row, QString::number(left));
                m_planChangingDemandRows = false;
                followHandEdit();
                sgParts->update();
                // The run's demand row follows the grid's, so that an accept
                // takes out of what is left exactly what the plans hold.
                if (g_engine && g_engine->parts && record >= 0 && record < g_engine->parts->count) {
                    int32_t& runQuantity = g_engine->parts->items[record].quantity;
                    runQuantity = static_cast<int32_t>(
                        std::max<long long>(0, static_cast<long long>(runQuantity) - std::max(plan->quantity, 0)));
                }
            }
        }
        DemandChanged = true;
        LayoutEditor->RemovePiece(piece);
        HighlightedPiece = -1;
        planedit::showPlanStatus(*this);
        return;
    }

    if (cut >= 0) {
        const results::PlanView view = planedit::viewOf(*this, *plan);
        bool deletable = false;
        LayoutEditor->CanDeleteCut(cut, deletable);
        if (deletable) {
            LayoutEditor->DeleteCut(cut);
        } else {
            bool broken = false;
            LayoutEditor->BreakCut(cut, ToEditorUnits(view.toModelX(PointerX), SheetScale),
                                   ToEditorUnits(view.toModelY(PointerY), SheetScale), broken);
        }
        planedit::showPlanStatus(*this);
        return;
    }

    if (waste < 0 || waste >= plan->num_wastes || !fPiesaComanda)
        return;
    if (fPiesaComanda->showModal() != gui::ModalResult::Ok)
        return;
    if (miWasteLabel)
        miWasteLabel->setEnabled(false);
    part_as_number_2d part;
    fPiesaComanda->readPiece(part);
    project.edge_band_catalog.resolve_thicknesses(part.edge_band);
    part.quantity = plan->quantity;
    part.material = plan->material;
    if (!scaleForPiece(*this, *plan, part))
        return;

    // The piece starts at the waste's corner, sized as the run would have
    // cut it: bands taken off, grinding added, as the settings say.
    const parameters_as_number_2d& settings = runSettings();
    const TFractionalWaste& w = plan->wastes[waste];
    const double s = settings.subtract_band_thickness_from_part_size ? 1.0 : 0.0;
    const double g = settings.add_grinding_thickness_to_part_size ? 1.0 : 0.0;
    const cant& band = part.edge_band;
    const grinding_as_number_2d& grind = part.grinding;
    const double x0 = FractionToDouble(w.top_x);
    const double y0 = FractionToDouble(w.top_y);
    const double x1 = x0 + FractionToDouble(part.length) -
                      (FractionToDouble(band.left_thick) + FractionToDouble(band.right_thick)) * s +
                      (FractionToDouble(grind.left_thick) + FractionToDouble(grind.right_thick)) * g;
    const double y1 = y0 + FractionToDouble(part.width) -
                      (FractionToDouble(band.top_thick) + FractionToDouble(band.bottom_thick)) * s +
                      (FractionToDouble(grind.top_thick) + FractionToDouble(grind.bottom_thick)) * g;
    const int32_t ex0 = ToEditorUnits(x0, SheetScale);
    const int32_t ey0 = ToEditorUnits(y0, SheetScale);
    const int32_t ex1 = ToEditorUnits(x1, SheetScale);
    const int32_t ey1 = ToEditorUnits(y1, SheetScale);
    // A piece left without size by its bands cannot be cut.
    if (ex1 <= ex0 || ey1 <= ey0)
        return;
    int32_t ok = 0;
    LayoutEditor->CanPlacePiece(ex0, ey0, ex1, ey1, 0, ok);
    int32_t mode = 0;
    LayoutEditor->GetMode(mode);
    // The demand gets the piece only when the plan takes it.
    if (ok != 1 || mode == 1)
        return;

    const int rowsBefore = sgParts->rowCount();
    m_planChangingDemandRows = true;
    AppendPartToDemandGrid(part, *sgParts, mainDemandColumns(project), imGrain);
    m_planChangingDemandRows = false;
    followHandEdit();
    DemandChanged = true;
    UpdateDemandButtons();
    int decimalRow = 0, fractionalRow = 0;
    double decimalValue = 0.0;
    fractional_double fractionalValue;
    Decimal2D = FindDecimalEntry2D(decimalRow, decimalValue);
    FindFractionalEntry2D(fractionalRow, fractionalValue);
    ClearGridColors(*sgParts);

    const int row = sgParts->rowCount() - 1;
    // The new row as the run reads its rows, and the piece's record made from
    // it as the run makes them: the plan, its statistics and an accept then
    // treat the piece as one the run had placed.
    part_as_number_2d runRow = demandRowForRun(*this, row, part);
    TFractionalPiece2D arriving;
    arriving.TakeRowData(runRow);
    arriving.source_row = row;
    arriving.array_index = g_engine->parts ? g_engine->parts->count : -1;
    m_arrivingPiece = &arriving;
    int32_t used = -1, w1 = -1, w2 = -1, c1 = -1, c2 = -1;
    bool placed = false;
    if (mode == 0) {
        int32_t done = 0;
        LayoutEditor->PlacePartOnSheet(ex0, ey0, ex1, ey1, 0, 0, row, used, w1, w2, c1, c2, done);
        placed = done == 1;
    } else {
        LayoutEditor->PlacePartOnSheetNStages(ex0, ey0, ex1, ey1, 0, row, used, w1, w2, c1, c2, placed);
    }
    m_arrivingPiece = nullptr;
    if (placed && g_engine->parts) {
        parts_array_2d added;
        added.resize(1);
        added.items[0] = runRow;
        g_engine->parts->append(added);
    }
    planedit::showPlanStatus(*this);
    // Not placed after all: the row it would have filled goes again.
    if (!placed && sgParts->rowCount() > rowsBefore) {
        m_planChangingDemandRows = true;
        sgParts->setRowCount(rowsBefore);
        m_planChangingDemandRows = false;
        followHandEdit();
        UpdateDemandButtons();
    }
}

// --- parked pieces ---

namespace {

ParkedPieceLabel* parkedOf(QLabel* label)
{
    auto* parked = dynamic_cast<ParkedPieceLabel*>(label);
    return parked && parked->piece ? parked : nullptr;
}

// The pointer, given in the label's coordinates, on the plan picture.
QPoint onPicture(const Tf2D& w, const QLabel& label, int x, int y)
{
    QWidget* top = w.PlanImage->window();
    return w.PlanImage->mapFrom(top, label.mapTo(top, QPoint(x, y)));
}

// Where the carried piece's corner is: the label's own corner follows the
// pointer, so the piece lands where the label was held.
QPoint dropCorner(const Tf2D& w, const QLabel& label, int x, int y)
{
    return onPicture(w, label, x, y) - QPoint(w.LabelGrabX, w.LabelGrabY);
}

void showCarriedGhost(Tf2D& w, const Solution2D& plan, const TFractionalPiece2D& copy, const QPoint& corner)
{
    planedit::showGhost(w, results::PieceGhostRect(planedit::viewOf(w, plan), copy, corner.x(), corner.y(),
                                                   copy.manually_rotated != 0, w.GrabX, w.GrabY));
}

} // namespace

void Tf2D::ParkedPieceMouseDown(QLabel* label, Qt::MouseButton button, int X, int Y)
{
    ParkedPieceLabel* parked = parkedOf(label);
    if (RunInProgress || !parked || !ParkingPanel || !PlanImage)
        return;
    Solution2D* plan = activeSheetPlan();
    if (button == Qt::RightButton) {
        TFractionalPiece2D& copy = *parked->piece;
        if (!planedit::mayRotate(copy, plan))
            return;
        if (DraggedPiece == &copy) {
            // Carried over the plan: the ghost turns where it is.
            const QPoint at = parked->pos() + QPoint(X, Y);
            if (!plan || ParkingPanel->rect().contains(at))
                return;
            copy.manually_rotated = copy.manually_rotated ? 0 : 1;
            showCarriedGhost(*this, *plan, copy, dropCorner(*this, *parked, X, Y));
            PointerX = X;
            PointerY = Y;
        } else if (!DraggedPiece) {
            copy.manually_rotated = copy.manually_rotated ? 0 : 1;
            parked->showPiece();
            parked->keepInsideParent();
        }
        return;
    }
    if (DraggedPiece)
        return; // a drag from the plan is under way
    FloatingLabel = parked;
    LabelGrabX = X;
    LabelGrabY = Y;
    LabelHomeLeft = parked->x();
    LabelHomeTop = parked->y();
    DragFromSheet = 0;
    parked->setCursor(Qt::ArrowCursor);
}

void Tf2D::ParkedPieceMouseMove(QLabel* label, Qt::MouseButtons buttons, int X, int Y)
{
    ParkedPieceLabel* parked = parkedOf(label);
    if (RunInProgress || !parked || FloatingLabel != parked || !(buttons & Qt::LeftButton) || !ParkingPanel ||
        !PlanImage)
        return;
    const QPoint at = parked->pos() + QPoint(X, Y);
    const bool inside = 0 <= at.x() && at.x() < ParkingPanel->width() && 0 <= at.y() && at.y() < ParkingPanel->height();
    Solution2D* plan = activeSheetPlan();
    if (inside || !plan) {
        if (DraggedPiece) {
            planedit::eraseGhost(*this);
            DraggedPiece = nullptr;
            parked->setCursor(Qt::ArrowCursor);
        }
        parked->reveal();
        parked->move(parked->x() + X - LabelGrabX, parked->y() + Y - LabelGrabY);
        return;
    }
    parked->setCursor(Qt::CrossCursor);
    if (!DraggedPiece) {
        // The copy's corner sits at the sheet's origin: the ghost is anchored
        // there and placed at the label's corner.
        const results::PlanView view = planedit::viewOf(*this, *plan);
        GrabX = view.toPixelX(0.0);
        GrabY = view.toPixelY(0.0);
    }
    DraggedPiece = parked->piece.get();
    const QPoint corner = dropCorner(*this, *parked, X, Y);
    showCarriedGhost(*this, *plan, *DraggedPiece, corner);
    parked->conceal();
    StatusBar1->setPanelText(3, planedit::pointerText(*this, *plan, corner.x(), corner.y()));
    PointerX = X;
    PointerY = Y;
}

void Tf2D::pTmpMouseMove(Qt::MouseButtons buttons, int X, int Y)
{
    if (RunInProgress || !(buttons & Qt::LeftButton) || !DraggedPiece || !FloatingLabel)
        return;
    FloatingLabel->move(X, Y);
}

void Tf2D::ParkedPieceMouseUp(QLabel* label, Qt::MouseButton button, int X, int Y)
{
    ParkedPieceLabel* parked = parkedOf(label);
    if (button != Qt::LeftButton || !parked || FloatingLabel != parked)
        return;
    Solution2D* plan = activeSheetPlan();
    bool placed = false;
    const bool overPlan = !RunInProgress && X < LabelGrabX && DraggedPiece == parked->piece.get() && plan;
    // A plan taken by an accept takes no piece: the label goes home as from
    // any failed drop, and only then is the person told why, so that the
    // piece is seen kept while the message is read.
    const bool refused = overPlan && plansTakenByAccept();
    // Like every hand edit, the drop first checks that the plans still
    // belong to the data. Plans that do not take no piece: the label goes
    // home as from any failed drop, and the plans are dealt with once this
    // label's own event is over, since dropping them deletes the labels.
    const bool outdated = overPlan && !refused && m_plans.checked() && !m_plans.madeFrom(currentRunInputs());
    if (overPlan && !refused && !outdated && LayoutEditor && PlanImage && !planedit::hasDefect(*plan) &&
        planedit::engineChoice() == 0) {
        planedit::eraseGhost(*this);
        const results::PlanView view = planedit::viewOf(*this, *plan);
        const QPoint pointer = onPicture(*this, *parked, X, Y);
        const QPoint corner = dropCorner(*this, *parked, X, Y);
        const TFractionalPiece2D& copy = *parked->piece;
        // A piece stays with its material; and the sheet is loaded at a
        // scale that holds its sizes exactly.
        part_as_number_2d sizes;
        sizes.length = copy.length;
        sizes.width = copy.width;
        if (results::WasteUnderPointer(*plan, view, pointer.x(), pointer.y()) >= 0 &&
            parked->material.equals(plan->material) && scaleForPiece(*this, *plan, sizes)) {
            const int32_t x0 = ToEditorUnits(view.toModelX(corner.x()), SheetScale);
            const int32_t y0 = ToEditorUnits(view.toModelY(corner.y()), SheetScale);
            const bool turned = copy.manually_rotated != 0;
            const int32_t along = ToEditorUnits(FractionToDouble(copy.length), SheetScale);
            const int32_t across = ToEditorUnits(FractionToDouble(copy.width), SheetScale);
            const int32_t x1 = x0 + (turned ? across : along);
            const int32_t y1 = y0 + (turned ? along : across);
            int32_t ok = 0, mode = -1;
            LayoutEditor->CanPlacePiece(x0, y0, x1, y1, 0, ok);
            LayoutEditor->GetMode(mode);
            if (ok == 1 && mode == 0) {
                // The label owns the copy: the rebuild must not free it.
                DraggedPiece = nullptr;
                const uint8_t rotated = static_cast<uint8_t>((copy.rotated + copy.manually_rotated) % 2);
                int32_t used = -1, w1 = -1, w2 = -1, c1 = -1, c2 = -1, done = 0;
                // The piece comes back with everything its record carries.
                m_arrivingPiece = &copy;
                LayoutEditor->PlacePartOnSheet(x0, y0, x1, y1, rotated, 0, copy.source_row, used, w1, w2, c1, c2,
                                               done);
                m_arrivingPiece = nullptr;
                placed = done == 1;
            }
        }
    }
    planedit::eraseGhost(*this);
    if (placed) {
        planedit::showPlanStatus(*this);
        FloatingLabel = parked;
        planedit::freeFloatingLabel(*this);
    } else {
        parked->move(LabelHomeLeft, LabelHomeTop);
        parked->reveal();
        parked->show();
        FloatingLabel = nullptr;
        parked->setCursor(Qt::ArrowCursor);
    }
    DraggedPiece = nullptr;
    if (refused)
        refuseEditOfAcceptedPlans();
    else if (outdated)
        QTimer::singleShot(0, this, [this] { plansOutdated(); });
}
