#pragma once
// An up-down with its edit in one control: an integer position kept within
// [min, max]. Setting the position, the range or the step from code runs no
// handler; the person's changes do: the arrows (buttons, arrow keys, wheel)
// run onClick, typing a new position into the edit runs onChange.

#include <QSpinBox>

#include <functional>

namespace gui {

class UpDown : public QSpinBox {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);
    UpDown(int min, int max, int position, QWidget* parent = nullptr);

    int position() const { return value(); }
    // A position outside the range is brought to its nearer end.
    void setPosition(int position);
    int min() const { return minimum(); }
    int max() const { return maximum(); }
    void setMin(int min);
    void setMax(int max);

    // The changers of QSpinBox, quiet to the handlers.
    void setValue(int position) { setPosition(position); }
    void setRange(int min, int max);

    // Runs after each press of an arrow, also when the position stood at the
    // end of the range and so did not move.
    std::function<void()> onClick;
    // Runs after each change of the position typed by the person.
    std::function<void()> onChange;

protected:
    void stepBy(int steps) override;
    // Both arrows stay live at the ends of the range, so that a press there
    // still counts as a click.
    StepEnabled stepEnabled() const override;

private:
    class Quiet;
    void changed();

    int m_quiet = 0;
};

} // namespace gui
