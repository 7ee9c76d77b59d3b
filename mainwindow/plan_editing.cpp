/*
 * Supports editing a cutting plan in the main window. ParkedPieceLabel shows a parked piece's two
 * sizes, shrinking its font to fit the parent panel, and passes its mouse events to callbacks that
 * bindParkedLabel routes to the window's ParkedPiece handlers. The planedit helpers build a
 * PlanView from the window's margin, zoom, offsets and mirror button, turn pointer positions into
 * sheet coordinates, and fill the status bar. They also draw a ghost frame on the plan picture,
 * keeping its rectangle and shown flag in the window, and release the floating label together with
 * the piece it owns.
 */
#include "mainwindow/plan_editing.h"

#include "control/cutting_software_2d.h"
#include "mainwindow/tf2d.h"
#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "model/sheet_offcuts.h"
#include "model/solution2d.h"
#include "mainwindow/window_texts.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/free_after_delivery.h"
#include "results/plan_area.h"
#include "results/plan_overlays.h"

#include <QFontMetrics>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

ParkedPieceLabel::ParkedPieceLabel(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("ParkedPiece"));
    setAutoFillBackground(false);
    setCursor(Qt::ArrowCursor);
}

// While concealed, showPiece returns at once, so the text stays empty until reveal.
void ParkedPieceLabel::conceal()
{
    m_concealed = true;
    setText(QString());
}

void ParkedPieceLabel::reveal()
{
    m_concealed = false;
    showPiece();
}

void ParkedPieceLabel::setPlanFont(const QFont& font)
{
    m_planFont = font;
    m_planFontSet = true;
    setFont(font);
}

void ParkedPieceLabel::showPiece()
{
    if (m_concealed)
        return;
    const QString caption = piece ? planedit::ParkedPieceCaption(*piece) : QString();
    const QStringList lines = caption.split(QLatin1Char('\n'));
    setWordWrap(false);
    QFont font = m_planFontSet ? m_planFont : this->font();
    const QWidget* panel = parentWidget();
    // Width available for text: the parent panel's width, or the label's own without a parent,
    // less both margins and 2 pixels, and never below 1.
    const int room = std::max(1, (panel ? panel->width() : width()) - 2 * margin() - 2);
    // Smaller type, point by point, down to a size still read on screen,
    // until the wider line fits.
    constexpr double kSmallestPoints = 6.0;
    constexpr int kSmallestPixels = 8;
    auto wide = [&](const QFont& f) {
        const QFontMetrics metrics(f);
        for (const QString& line : lines)
            if (metrics.horizontalAdvance(line) > room)
                return true;
        return false;
    };
    // A pixel-sized font loses 1 pixel per step and stops at 8; a point-sized one loses 0.5 point
    // and stops at 6. For example, 9 pt tries 8.5, 8 and so on. The font stops shrinking once
    // every line fits.
    while (wide(font)) {
        if (font.pixelSize() > 0) {
            if (font.pixelSize() <= kSmallestPixels)
                break;
            font.setPixelSize(font.pixelSize() - 1);
        } else {
            if (font.pointSizeF() <= kSmallestPoints)
                break;
            font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - 0.5));
        }
    }
    setFont(font);
    QStringList shownLines;
    // A line that is still too wide at the smallest size is cut with an ellipsis at the right.
    for (const QString& line : lines)
        shownLines << QFontMetrics(font).elidedText(line, Qt::ElideRight, room);
    const QString shown = shownLines.join(QLatin1Char('\n'));
    setText(shown);
    // The full caption appears as a tooltip only when some line was cut.
    setToolTip(shown == caption ? QString() : caption);
    adjustSize();
}

void ParkedPieceLabel::keepInsideParent()
{
    const QWidget* panel = parentWidget();
    if (!panel)
        return;
    // The minimum is taken before the maximum, so a label wider than its panel goes to 0. For
    // example, with a panel of 100 and a label of 120, min(x, -20) gives -20, and max gives 0.
    const int x = std::max(0, std::min(this->x(), panel->width() - width()));
    const int y = std::max(0, std::min(this->y(), panel->height() - height()));
    if (QPoint(x, y) != pos())
        move(x, y);
}

void ParkedPieceLabel::mousePressEvent(QMouseEvent* event)
{
    // With no callback set, the event is dropped; QLabel's own handling is not called.
    if (onMouseDown)
        onMouseDown(event);
}

void ParkedPieceLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(event);
}

void ParkedPieceLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp)
        onMouseUp(event);
}

namespace planedit {

results::PlanView viewOf(const Tf2D& window, const Solution2D& plan)
{
    results::PlanView view;
    view.margin = window.PlanMargin;
    // A zoom of 0 or less is taken as 1.
    view.zoom = window.PlanZoom > 0.0 ? window.PlanZoom : 1.0;
    view.offsetX = window.PlanOffsetX;
    view.offsetY = window.PlanOffsetY;
    view.mirror = window.tbMirror && window.tbMirror->isDown();
    view.sheetWidth = FractionToDouble(plan.width);
    return view;
}

int engineChoice()
{
    // The running engine's parameters take precedence over the project's.
    if (g_engine && g_engine->parameters)
        return g_engine->parameters->which_optimization_engine;
    return project.parameters.which_optimization_engine;
}

bool hasDefect(const Solution2D& plan)
{
    return plan.num_defects > 0;
}

bool mayRotate(const TFractionalPiece2D& piece, const Solution2D* plan)
{
    // Without a plan the sheet grain is 255, which counts as grained. Rotation is refused only
    // when the piece does not allow it, the piece has grain and the sheet has grain. For example,
    // allow_rotation 0 and grain 1 on an ungrained sheet may still rotate.
    const uint8_t sheetGrain = plan ? plan->grain : 255;
    return !(piece.allow_rotation != 1 && piece.grain != 0 && sheetGrain != 0);
}

QString ParkedPieceCaption(const TFractionalPiece2D& piece)
{
    // A manually rotated piece shows width first; the result has two lines, such as "600x" and
    // "400".
    const fractional_double& first = piece.manually_rotated ? piece.width : piece.length;
    const fractional_double& second = piece.manually_rotated ? piece.length : piece.width;
    return QString::fromStdU16String(FormatFraction(first)) + QStringLiteral("x\n") +
           QString::fromStdU16String(FormatFraction(second));
}

QString pointerText(const Tf2D& window, const Solution2D& plan, int x, int y)
{
    const double zoom = window.PlanZoom;
    const int m = window.PlanMargin;
    // A point in the margin or beyond the sheet's length or width gives the placeholder. For
    // example, with margin 10 and zoom 0.5, x = 510 maps to (510 - 10) / 0.5 = 1000, which is
    // checked against the length.
    if (!(zoom > 0.0) || x < m || y < m || (x - m) / zoom > FractionToDouble(plan.length) ||
        (y - m) / zoom > FractionToDouble(plan.width))
        return QStringLiteral("(-, -)");
    // The sheet's own coordinates under the pointer, in the plan's mirror
    // state as drawn, so that they do not move with the window's height.
    const results::PlanView view = viewOf(window, plan);
    // Truncates toward zero, so the displayed coordinates are whole sheet units.
    const double sx = std::trunc(view.toModelX(x));
    const double sy = std::trunc(view.toModelY(y));
    return QStringLiteral("(") + QString::number(static_cast<long long>(sx)) + QStringLiteral(", ") +
           QString::number(static_cast<long long>(sy)) + QStringLiteral(")");
}

void showPlanStatus(Tf2D& window)
{
    const Solution2D* plan = window.activeSheetPlan();
    if (!plan || !window.StatusBar1)
        return;
    const double L = FractionToDouble(plan->length);
    const double W = FractionToDouble(plan->width);
    // The share thrown away by the statistics' rule (what neither a piece
    // covers nor Accept returns, trims and kerfs included), under the name
    // the statistics give it, so that both read the same figure.
    const fractional_double& minimal = (g_engine && g_engine->parameters)
                                           ? g_engine->parameters->minimal_useful_size_2d
                                           : project.parameters.minimal_useful_size_2d;
    const double disposed = FractionToDouble(DisposedArea(*plan, minimal));
    window.StatusBar1->setPanelText(0, lt(txtUtilization) + QLatin1Char(':') +
                                           gui::formatCellReal(results::CoveredPercent(
                                               FractionToDouble(plan->area_covered), L, W)) +
                                           QStringLiteral(" %"));
    window.StatusBar1->setPanelText(1, lt(txtDisposedWastes) + QLatin1Char(':') +
                                           gui::formatCellReal(results::CoveredPercent(disposed, L, W)) +
                                           QStringLiteral(" %"));
}

void showBareStatus(Tf2D& window)
{
    window.StatusBar1->setPanelText(0, lt(txtUtilization));
    window.StatusBar1->setPanelText(1, lt(txtDisposedWastes));
    window.StatusBar1->setPanelText(2, lt(txtQuantity));
    window.StatusBar1->setPanelText(3, QStringLiteral("(-, -)"));
}

void drawOnPicture(Tf2D& window, const std::function<void(QImage&)>& draw)
{
    if (window.PlanImage)
        window.PlanImage->drawOnPicture(draw);
}

void showGhost(Tf2D& window, const QRect& frame)
{
    // Erasing first keeps at most one ghost on the picture.
    eraseGhost(window);
    drawOnPicture(window, [&](QImage& p) { results::DrawFocusFrame(p, frame); });
    window.m_ghostRect = frame;
    window.m_ghostShown = true;
}

void eraseGhost(Tf2D& window)
{
    // With no ghost shown, nothing is drawn; otherwise the same frame is drawn again at the stored
    // rectangle.
    if (!window.m_ghostShown)
        return;
    const QRect frame = window.m_ghostRect;
    drawOnPicture(window, [&](QImage& p) { results::DrawFocusFrame(p, frame); });
    window.m_ghostShown = false;
}

void freeFloatingLabel(Tf2D& window)
{
    QLabel* label = window.FloatingLabel;
    if (!label)
        return;
    // The window's pointer is cleared before the release, and DraggedPiece is cleared when it
    // points at this label's piece, so neither is left pointing at freed memory.
    window.FloatingLabel = nullptr;
    if (auto* parked = dynamic_cast<ParkedPieceLabel*>(label)) {
        if (window.DraggedPiece == parked->piece.get())
            window.DraggedPiece = nullptr;
        parked->piece.reset();
    }
    gui::freeAfterDelivery(label); // it may be the label whose event is running
}

void bindParkedLabel(Tf2D& window, ParkedPieceLabel& label)
{
    // The callbacks hold raw pointers, so they work only while both the window and the label live.
    Tf2D* w = &window;
    ParkedPieceLabel* l = &label;
    label.onMouseDown = [w, l](QMouseEvent* e) {
        // Press and release pass the button that changed; move passes every held button. Positions
        // are in the label's own integer coordinates.
        const QPoint p = e->position().toPoint();
        w->ParkedPieceMouseDown(l, e->button(), p.x(), p.y());
    };
    label.onMouseMove = [w, l](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        w->ParkedPieceMouseMove(l, e->buttons(), p.x(), p.y());
    };
    label.onMouseUp = [w, l](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        w->ParkedPieceMouseUp(l, e->button(), p.x(), p.y());
    };
}

} // namespace planedit
