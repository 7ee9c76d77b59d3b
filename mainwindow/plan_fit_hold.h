#pragma once

class Tf2D;

// Holds the plan area's fits on resizes for its lifetime (see
// Tf2D::PlanFitHeld); the last hold to end fits and draws once when a
// resize came meanwhile.
class PlanFitHold {
public:
    explicit PlanFitHold(Tf2D& window);
    ~PlanFitHold();
    PlanFitHold(const PlanFitHold&) = delete;
    PlanFitHold& operator=(const PlanFitHold&) = delete;

private:
    Tf2D& m_window;
};
