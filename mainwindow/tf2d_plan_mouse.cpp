// Mouse editing of the shown sheet plan: the pointer's place in the status
// bar, the cut or piece under it highlighted, a piece dragged with its ghost
// and dropped elsewhere on the sheet or parked beside the plan, turned with
// the right button on the way, the popup offered for what lies under a
// right click, and the scroll bars. Every change of the plan goes through
// the layout editor, whose change callback writes it back and redraws.

#include "control/cutting_software_2d.h"
#include "dialogs/setari_interfata.h"
#include "layouteditor/manual_arrange.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/plan_editing.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/window_texts.h"
#include "model/solution2d.h"
#include "platform/gui/interaction.h"
#include "results/plan_overlays.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>

#include <cmath>
#include <functional>

namespace {

// Hands the parking panel's pointer moves to the window.
class PanelMouseHook : public QObject {
public:
    // The hook is parented to the object it watches, so it is deleted along with that object.
    PanelMouseHook(QObject* parent, std::function<void(QMouseEvent*)> onMove)
        : QObject(parent)
        , m_onMove(std::move(onMove))
    {
    }

protected:
    // Only mouse moves reach the callback. The base filter's answer is passed back, so the panel
    // still handles every event itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_onMove(static_cast<QMouseEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    // Called with each pointer move over the watched panel.
    std::function<void(QMouseEvent*)> m_onMove;
};

// True when the piece is one of the plan's own records.
bool inPlan(const Solution2D& plan, const TFractionalPiece2D* piece)
{
    // std::less gives a total order even for pointers into unrelated arrays, where the built-in <
    // is unspecified. With 3 pieces, pieces+0 through pieces+2 pass and pieces+3 fails. A negative
    // count is clamped to 0, which leaves the range empty.
    const std::less<const TFractionalPiece2D*> before;
    return piece && plan.pieces && !before(piece, plan.pieces) &&
           before(piece, plan.pieces + std::max(plan.num_pieces, 0));
}

// A menu's or a control's caption as the person reads it.
QString shownCaption(QString caption)
{
    // Drops the mnemonic markers, so "&Options" reads as "Options".
    return caption.remove(QLatin1Char('&'));
}

// Returns the caption of the tab that holds the page, or an empty string when there is no page or
// no tab holds it.
QString captionOfTab(QWidget* page)
{
    if (!page)
        return {};
    // Walks up through the page's ancestors. The first QTabWidget or LongPageControl that lists
    // the page gives the caption.
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            if (const int at = tabs->indexOf(page); at >= 0)
                return shownCaption(tabs->tabText(at));
        if (auto* tabs = qobject_cast<gui::LongPageControl*>(w))
            if (const int at = tabs->indexOf(page); at >= 0)
                return shownCaption(tabs->tabText(at));
    }
    return {};
}

} // namespace

// Routes the picture's presses, moves and releases to the three handlers, ties the scroll bars and
// the parking panel in, and starts with no ghost shown and no plan drag.
void Tf2D::bindPlanEditing()
{
    if (PlanImage) {
        PlanImage->onMouseDown = [this](QMouseEvent* e) {
            // Qt gives the position as floating point; toPoint rounds it to the pixel the handlers
            // work in.
            const QPoint p = e->position().toPoint();
            MouseDownPeImagine(e->button(), p.x(), p.y());
        };
        PlanImage->onMouseMove = [this](QMouseEvent* e) {
            const QPoint p = e->position().toPoint();
            MouseMovePeImagine(e->buttons(), p.x(), p.y());
        };
        PlanImage->onMouseUp = [this](QMouseEvent* e) {
            const QPoint p = e->position().toPoint();
            MouseUpPeImagine(e->button(), p.x(), p.y());
        };
        // The popup is opened by the right press itself.
        PlanImage->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    // Each change of a bar's value recomputes that axis's offset and redraws the plan.
    if (PlanHScroll)
        connect(PlanHScroll, &QScrollBar::valueChanged, this, [this] { ScrollPlanHorizontally(); });
    if (PlanVScroll)
        connect(PlanVScroll, &QScrollBar::valueChanged, this, [this] { ScrollPlanVertically(); });
    if (ParkingPanel) {
        // Tracking lets the panel receive moves even with no button held; pTmpMouseMove still
        // ignores moves made without the left button.
        ParkingPanel->setMouseTracking(true);
        // Moves over the panel come in panel coordinates, the same ones the floating label is
        // placed in.
        ParkingPanel->installEventFilter(new PanelMouseHook(ParkingPanel, [this](QMouseEvent* e) {
            const QPoint p = e->position().toPoint();
            pTmpMouseMove(e->buttons(), p.x(), p.y());
        }));
    }
    // The popup lives as long as the window: its item is bound once.
    if (miImage && !miImage->property("planEditingBound").toBool()) {
        miImage->setProperty("planEditingBound", true);
        connect(miImage, &QAction::triggered, this, [this] { miImageClick(); });
    }
    m_ghostShown = false;
    m_dragIndex = -1;
}

// --- the drag ---

using planedit::drawOnPicture;
using planedit::eraseGhost;
using planedit::freeFloatingLabel;

// Does nothing with no drag. The ghost is offset by the grab point, so the piece follows the
// pointer's travel rather than jumping its corner to the pointer.
static void drawGhost(Tf2D& w, const Solution2D& plan, int x, int y)
{
    if (!w.DraggedPiece)
        return;
    planedit::showGhost(w, results::PieceGhostRect(planedit::viewOf(w, plan), *w.DraggedPiece, x, y,
                                                   w.DraggedPiece->manually_rotated != 0, w.GrabX, w.GrabY));
}

// Ends a drag that can go no further, leaving the plan as it is.
static void abandonDrag(Tf2D& w)
{
    eraseGhost(w);
    // Only a plan drag's label is freed. In a parked label's drag, FloatingLabel is that parked
    // label itself.
    if (w.DragFromSheet == 1)
        freeFloatingLabel(w);
    w.DraggedPiece = nullptr;
    w.m_dragIndex = -1;
}

// The plan drag's piece, when it is still a piece of the shown plan.
static bool dragStillValid(Tf2D& w, const Solution2D& plan)
{
    // A parked copy is not held in the plan's array, so there is nothing to check for it.
    if (w.DragFromSheet != 1)
        return true;
    // After a rebuild the array can move or shrink. The pointer must still lie inside it, at the
    // same index recorded at the press.
    return inPlan(plan, w.DraggedPiece) && w.m_dragIndex == w.DraggedPiece - plan.pieces;
}

static bool inParkingArea(const Tf2D& w, int x, int y, bool withOptionsBand)
{
    // The panel is taken to start at the picture's right edge.
    const int imageWidth = w.PlanImage->width();
    const int panelWidth = w.ParkingPanel ? w.ParkingPanel->width() : 0;
    const int above = withOptionsBand && w.pInterfaceOptions2D ? -w.pInterfaceOptions2D->height() : 0;
    // Both bounds are strict. With a picture 800 wide and a panel 200 wide, x from 801 to 999
    // counts. With a 40-high options band, y from -39 up to the picture's height minus one counts.
    return imageWidth < x && x < imageWidth + panelWidth && above < y && y < w.PlanImage->height();
}

static void createFloatingLabel(Tf2D& w, const Solution2D& plan, int x, int y)
{
    if (!w.ParkingPanel || !w.DraggedPiece)
        return;
    // The panel owns the label. The label holds its own copy of the piece, so later rebuilds of
    // the plan do not touch it.
    auto* label = new ParkedPieceLabel(w.ParkingPanel);
    label->piece = std::make_unique<TFractionalPiece2D>(*w.DraggedPiece);
    label->material = plan.material;
    label->setPlanFont(w.planFont());
    planedit::bindParkedLabel(w, *label);
    label->showPiece();
    // Subtracting the picture's width turns picture coordinates into panel coordinates.
    label->move(x - w.PlanImage->width(), y);
    label->keepInsideParent();
    label->show();
    w.FloatingLabel = label;
}

// --- the handlers ---

void Tf2D::MouseMovePeImagine(Qt::MouseButtons, int X, int Y)
{
    if (RunInProgress || !PlanImage)
        return;
    Solution2D* plan = activeSheetPlan();
    if (!plan)
        return;
    StatusBar1->setPanelText(3, planedit::pointerText(*this, *plan, X, Y));
    const results::PlanView view = planedit::viewOf(*this, *plan);
    // Falls back to a line width of 1 when the settings dialog does not exist.
    const int lineWidth = fSetariInterfata ? fSetariInterfata->udLineThickness->position() : 1;

    if (!DraggedPiece) {
        // The cut under the pointer wins over the piece under it; at most
        // one of them is highlighted.
        const int c = results::CutUnderPointer(*plan, view, X, Y);
        // A piece is looked for only when no cut lies under the pointer.
        const int p = c >= 0 ? -1 : results::PieceUnderPointer(*plan, view, X, Y);
        // Same target as before: nothing is redrawn.
        if (c == HighlightedCut && p == HighlightedPiece)
            return;
        // The stored indices may come from a plan since rebuilt with fewer pieces or cuts, so
        // out-of-range ones are dropped.
        const int oldPiece = HighlightedPiece >= 0 && HighlightedPiece < plan->num_pieces ? HighlightedPiece : -1;
        const int oldCut = HighlightedCut >= 0 && HighlightedCut < plan->num_cuts ? HighlightedCut : -1;
        drawOnPicture(*this, [&](QImage& img) {
            // Going from piece 4 to cut 2, for example, redraws piece 4 in black, draws cut 2
            // highlighted, and sets HighlightedPiece to -1.
            if (oldPiece >= 0)
                results::DrawPieceOutline(img, view, plan->pieces[oldPiece], Qt::black);
            // A cut still under the pointer keeps its highlight, and a cut already highlighted is
            // not drawn again.
            if (oldCut >= 0 && oldCut != c)
                results::DrawCut(img, view, plan->cuts[oldCut], false, lineWidth);
            if (c >= 0 && c != oldCut)
                results::DrawCut(img, view, plan->cuts[c], true, lineWidth);
            if (p >= 0)
                results::DrawPieceOutline(img, view, plan->pieces[p], QColor(255, 0, 0));
        });
        HighlightedCut = c;
        HighlightedPiece = p;
        return;
    }

    // A parked copy carried over the plan moves with its label's events.
    if (DragFromSheet != 1)
        return;
    if (!dragStillValid(*this, *plan)) {
        abandonDrag(*this);
        return;
    }
    // The options band counts here, so the label appears as soon as the pointer rises above the
    // picture beside the panel.
    if (inParkingArea(*this, X, Y, true)) {
        if (FloatingLabel) {
            FloatingLabel->move(X - PlanImage->width(), Y);
            if (auto* parked = dynamic_cast<ParkedPieceLabel*>(FloatingLabel.data()))
                parked->keepInsideParent();
        } else {
            eraseGhost(*this);
            createFloatingLabel(*this, *plan, X, Y);
        }
    } else {
        // Back over the sheet, the ghost replaces the label.
        drawGhost(*this, *plan, X, Y);
        freeFloatingLabel(*this);
    }
    // The last position is kept so that a right press can redraw the ghost turned in the same
    // place.
    PointerX = X;
    PointerY = Y;
}

void Tf2D::MouseDownPeImagine(Qt::MouseButton button, int X, int Y)
{
    if (RunInProgress || !PlanImage || !LayoutEditor)
        return;
    Solution2D* plan = activeSheetPlan();
    // Defective plans and plans loaded from a file take no edit.
    if (!plan || planedit::hasDefect(*plan) || ResultsFromFile)
        return;
    const results::PlanView view = planedit::viewOf(*this, *plan);
    const bool guillotine = planedit::engineChoice() == 0;

    if (button == Qt::RightButton && DraggedPiece) {
        // A parked copy is turned by its own label's handler.
        if (DragFromSheet != 1 || !dragStillValid(*this, *plan))
            return;
        if (!planedit::mayRotate(*DraggedPiece, plan))
            return;
        eraseGhost(*this);
        // Toggles between 0 and 1. The ghost is redrawn only over the plan, since a label stands
        // for the piece over the parking area.
        DraggedPiece->manually_rotated = DraggedPiece->manually_rotated ? 0 : 1;
        if (!inParkingArea(*this, PointerX, PointerY, true))
            drawGhost(*this, *plan, PointerX, PointerY);
        return;
    }

    if (button == Qt::RightButton) {
        // Cleared first, so a choice from an earlier popup can never be applied to this one.
        PopupPiece = PopupCut = PopupWaste = -1;
        if (!pmImage || !miImage || !miWasteLabel)
            return;
        bool open = false;
        const int c = results::CutUnderPointer(*plan, view, X, Y);
        // Deleting the cut is offered before breaking it. A cut that allows neither opens no
        // popup, and the piece under it is not offered in its place.
        if (c >= 0 && guillotine) {
            bool deletable = false;
            LayoutEditor->CanDeleteCut(c, deletable);
            if (deletable) {
                miImage->setText(lt(txtDeleteCut));
                open = true;
            } else {
                bool breakable = false;
                // The break point is the pointer's place in editor units. The pointer is stored so
                // miImageClick breaks the cut at the same spot.
                LayoutEditor->CanBreakCut(c, ToEditorUnits(view.toModelX(X), SheetScale),
                                          ToEditorUnits(view.toModelY(Y), SheetScale), breakable);
                if (breakable) {
                    miImage->setText(lt(txtBreakTheCut));
                    PointerX = X;
                    PointerY = Y;
                    open = true;
                }
            }
            if (!open)
                return;
            PopupCut = c;
            miImage->setEnabled(true);
            miWasteLabel->setEnabled(false);
        } else {
            // A cut of a plan the editing does not take hides nothing below it.
            const int p = results::PieceUnderPointer(*plan, view, X, Y);
            // A piece of a plan that is not guillotine opens no popup, and no waste is looked for
            // beneath it.
            if (p >= 0 && guillotine) {
                miImage->setText(lt(txtDeletePiece));
                PopupPiece = p;
                miImage->setEnabled(true);
                miWasteLabel->setEnabled(false);
                open = true;
            } else if (p < 0) {
                const int w = results::WasteUnderPointer(*plan, view, X, Y);
                if (w >= 0) {
                    miImage->setText(lt(txtInsertPiece));
                    PopupWaste = w;
                    miWasteLabel->setEnabled(true);
                    // The waste's label item works for any plan; inserting a piece only for
                    // guillotine ones.
                    miImage->setEnabled(guillotine);
                    open = true;
                }
            }
        }
        if (open)
            pmImage->popup(PlanImage->mapToGlobal(QPoint(X, Y)));
        return;
    }

    // A drag starts only with the left button, on a guillotine plan, when no drag is already under
    // way.
    if (button != Qt::LeftButton || !guillotine || DraggedPiece)
        return;
    // A press on a cut never picks up the piece next to it.
    if (results::CutUnderPointer(*plan, view, X, Y) >= 0)
        return;
    const int p = results::PieceUnderPointer(*plan, view, X, Y);
    if (p < 0 || refuseEditOfAcceptedPlans())
        return;
    // The pointer goes into the plan's array. The index is kept so dragStillValid can detect a
    // rebuild.
    DraggedPiece = &plan->pieces[p];
    m_dragIndex = p;
    // The grab point is the press position; the drop moves the piece by the distance from it.
    PointerX = GrabX = X;
    PointerY = GrabY = Y;
    DragFromSheet = 1;
    m_ghostShown = false;
    drawGhost(*this, *plan, X, Y);
}

void Tf2D::MouseUpPeImagine(Qt::MouseButton button, int X, int Y)
{
    // Only the left button ends a drag; a parked label's drag ends on the label.
    if (button != Qt::LeftButton || !DraggedPiece || DragFromSheet != 1)
        return;
    Solution2D* plan = activeSheetPlan();
    if (RunInProgress || !plan || !PlanImage || !LayoutEditor || planedit::hasDefect(*plan) ||
        planedit::engineChoice() != 0 || plansTakenByAccept() || !dragStillValid(*this, *plan)) {
        // Nothing may change now; the drag is given up rather than left hanging.
        if (plan && inPlan(*plan, DraggedPiece))
            DraggedPiece->manually_rotated = 0;
        abandonDrag(*this);
        return;
    }
    const int index = m_dragIndex;
    TFractionalPiece2D& piece = plan->pieces[index];

    // Unlike the moves, the drop leaves out the options band, so a release above the picture lands
    // on the sheet's side.
    if (inParkingArea(*this, X, Y, false)) {
        eraseGhost(*this);
        if (g_engine && g_engine->layouts_merged) {
            freeFloatingLabel(*this);
            piece.manually_rotated = 0;
            DraggedPiece = nullptr;
            m_dragIndex = -1;
            QString text = lt(ownTxtCannotMovePartsGrouped);
            // The message is followed by the captions of the settings path, each closed with '|'.
            text += shownCaption(Setari1 ? Setari1->title() : QString()) + QLatin1Char('|');
            text += shownCaption(tbOptiuni ? tbOptiuni->text() : QString()) + QLatin1Char('|');
            if (fSetariInterfata) {
                text += captionOfTab(fSetariInterfata->tsOthers) + QLatin1Char('|');
                text += shownCaption(fSetariInterfata->cbGroupSimilarLayouts->text());
            }
            gui::Interaction::information(text);
            return;
        }
        if (!FloatingLabel)
            createFloatingLabel(*this, *plan, X, Y);
        if (auto* parked = dynamic_cast<ParkedPieceLabel*>(FloatingLabel.data()); parked && parked->piece) {
            parked->keepInsideParent();
            TFractionalPiece2D& copy = *parked->piece;
            // Shifts the copy's corner to the origin and keeps its size. Top 300 and bottom 750
            // become 0 and 450.
            copy.bottom_x = copy.bottom_x - copy.top_x;
            copy.top_x = 0;
            copy.bottom_y = copy.bottom_y - copy.top_y;
            copy.top_y = 0;
        }
        // Cleared rather than freed, so the label stays parked and parkedLabels counts it.
        FloatingLabel = nullptr;
        DraggedPiece = nullptr;
        m_dragIndex = -1;
        // The callback rebuilds and redraws the sheet without the piece.
        LayoutEditor->RemovePiece(index);
        planedit::showPlanStatus(*this);
        return;
    }

    // A drop on the plan: the piece moves by the pointer's way since the press.
    eraseGhost(*this);
    const results::PlanView view = planedit::viewOf(*this, *plan);
    // The travel is measured in model units between the press and the release, then added to the
    // piece's corner.
    const double dx = view.toModelX(X) - view.toModelX(GrabX);
    const double dy = view.toModelY(Y) - view.toModelY(GrabY);
    const int32_t x0 = ToEditorUnits(FractionToDouble(piece.top_x) + dx, SheetScale);
    const int32_t y0 = ToEditorUnits(FractionToDouble(piece.top_y) + dy, SheetScale);
    const bool turned = piece.manually_rotated != 0;
    const int32_t along = ToEditorUnits(FractionToDouble(piece.length), SheetScale);
    const int32_t across = ToEditorUnits(FractionToDouble(piece.width), SheetScale);
    // A turned piece 600 long and 400 wide spans x0 to x0+400 and y0 to y0+600.
    const int32_t x1 = x0 + (turned ? across : along);
    const int32_t y1 = y0 + (turned ? along : across);
    // The record's rotation plus the hand turn, modulo 2: turning an already rotated piece gives
    // 0.
    const uint8_t rotated = static_cast<uint8_t>((piece.rotated + piece.manually_rotated) % 2);
    freeFloatingLabel(*this);
    int32_t moved = 0;
    LayoutEditor->MovePiece(index, x0, y0, x1, y1, rotated, 0, moved);
    // Moved: the callback has rebuilt the plan and let go of the piece.
    if (moved)
        planedit::showPlanStatus(*this);
    else {
        // The plan is fetched again, because the failed move may still have rebuilt it. The kept
        // piece loses its turn and is outlined in black.
        if (Solution2D* still = activeSheetPlan(); still && index < still->num_pieces) {
            TFractionalPiece2D& kept = still->pieces[index];
            kept.manually_rotated = 0;
            const results::PlanView now = planedit::viewOf(*this, *still);
            drawOnPicture(*this, [&](QImage& p) { results::DrawPieceOutline(p, now, kept, Qt::black); });
        }
    }
    DraggedPiece = nullptr;
    m_dragIndex = -1;
}

void Tf2D::ScrollPlanHorizontally()
{
    const Solution2D* plan = activeSheetPlan();
    if (RunInProgress || !plan || !PlanHScroll)
        return;
    // The bar's range and page together span the zoomed sheet.
    const double span = std::max(1, PlanHScroll->maximum() + PlanHScroll->pageStep());
    // Span is the maximum plus the page step, and at least 1 so it never divides by zero. Length
    // 2800, maximum 300, page 100 and value 100 give -2800·100/400 = -700.
    const double offset = -FractionToDouble(plan->length) * PlanHScroll->value() / span;
    if (offset == PlanOffsetX)
        return; // the zoom fit resetting the bar: nothing moved
    PlanOffsetX = offset;
    RedrawPlan();
}

void Tf2D::ScrollPlanVertically()
{
    const Solution2D* plan = activeSheetPlan();
    if (RunInProgress || !plan || !PlanVScroll)
        return;
    const double span = std::max(1, PlanVScroll->maximum() + PlanVScroll->pageStep());
    const double W = FractionToDouble(plan->width);
    const bool mirrored = tbMirror && tbMirror->isDown();
    // In mirrored view the offset takes the opposite sign.
    const double offset = (mirrored ? W : -W) * PlanVScroll->value() / span;
    if (offset == PlanOffsetY)
        return;
    PlanOffsetY = offset;
    RedrawPlan();
}
