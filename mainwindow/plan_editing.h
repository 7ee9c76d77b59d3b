#pragma once
// What the plan's mouse editing and its popup commands share: the parked
// label that holds a piece taken off a sheet, the plan mapping of the shown
// picture, and the rules both apply (the engine that made the plans, the
// rotation rule, a parked piece's caption).

#include "model/my_w_string.h"
#include "model/sheet_plan_items.h"
#include "results/plan_mapping.h"

#include <QFont>
#include <QLabel>
#include <QString>

#include <functional>
#include <memory>

class QImage;
class QMouseEvent;
class QRect;
class Solution2D;
class Tf2D;

// A piece parked beside the plan: a one-line label holding its own copy of
// the piece (corners moved to the origin) and the material of the sheet it
// came from. The copy goes with the label.
class ParkedPieceLabel : public QLabel {
public:
    explicit ParkedPieceLabel(QWidget* parent);

    std::unique_ptr<TFractionalPiece2D> piece;
    my_w_string material;

    std::function<void(QMouseEvent*)> onMouseDown;
    std::function<void(QMouseEvent*)> onMouseMove;
    std::function<void(QMouseEvent*)> onMouseUp;

    // Out of sight while its piece is carried over the plan. The label stays
    // a visible widget, so that it keeps the pointer it holds.
    void conceal();
    void reveal();
    bool concealed() const { return m_concealed; }
    // The font the caption is shown in where the panel has room for it.
    void setPlanFont(const QFont& font);
    // The caption again from the piece, on one line as wide as the panel:
    // in a smaller type where the plan's font would not fit, shortened only
    // past the smallest readable one (the whole caption then in the hint).
    void showPiece();
    // Moved, where it must, to lie wholly on its panel: a label at the
    // panel's edge would have its sizes cut there, under the scroll bar
    // beside it.
    void keepInsideParent();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_concealed = false;
    QFont m_planFont;
    bool m_planFontSet = false;
};

namespace planedit {

// The plan mapping of the shown picture.
results::PlanView viewOf(const Tf2D& window, const Solution2D& plan);
// The engine choice of the run that made the shown plans.
int engineChoice();
bool hasDefect(const Solution2D& plan);
// A turn by hand is refused when the piece may not turn, has a grain and
// the sheet has one too.
bool mayRotate(const TFractionalPiece2D& piece, const Solution2D* plan);
// The piece's sizes on two lines, "800x" over "600" for a piece of length
// 800 and width 600; width first when turned by hand.
QString ParkedPieceCaption(const TFractionalPiece2D& piece);
// The pointer's place on the sheet in status panel 3: "(x, y)" in whole
// sheet units, or "(-, -)" off the sheet.
QString pointerText(const Tf2D& window, const Solution2D& plan, int x, int y);

// Utilization and disposed share of the shown plan in the status bar, as
// an edit left it.
void showPlanStatus(Tf2D& window);
// The status bar's four panels with their names alone, for no plan shown.
void showBareStatus(Tf2D& window);
// Draws onto the shown picture; the next full drawing of the plan replaces it.
void drawOnPicture(Tf2D& window, const std::function<void(QImage&)>& draw);
// The drag's ghost: one frame at a time, erased by drawing it again.
void showGhost(Tf2D& window, const QRect& frame);
void eraseGhost(Tf2D& window);
// The label held while a piece crosses the parking area, and its copy.
void freeFloatingLabel(Tf2D& window);
// Binds a parked label's mouse to the window's handlers.
void bindParkedLabel(Tf2D& window, ParkedPieceLabel& label);

} // namespace planedit
