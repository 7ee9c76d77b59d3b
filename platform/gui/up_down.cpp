/*
 * UpDown keeps code-driven changes from running the handlers. Each setter holds a Quiet guard that
 * raises m_quiet for its scope, and the valueChanged connection calls changed(), which runs
 * onChange only while m_quiet is zero. So onChange runs only for changes made outside these
 * setters and stepBy, such as typing.
 */
#include "platform/gui/up_down.h"

namespace gui {

// A count rather than a flag, so nested guards stay quiet until the outermost one ends.
class UpDown::Quiet {
public:
    explicit Quiet(UpDown& box)
        : m_box(box)
    {
        ++m_box.m_quiet;
    }
    ~Quiet() { --m_box.m_quiet; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    UpDown& m_box;
};

UpDown::UpDown(QWidget* parent)
    : QSpinBox(parent)
{
    connect(this, &QSpinBox::valueChanged, this, [this](int) { changed(); });
}

UpDown::UpDown(int min, int max, int position, QWidget* parent)
    : UpDown(parent)
{
    setRange(min, max);
    setPosition(position);
}

void UpDown::changed()
{
    if (m_quiet == 0 && onChange)
        onChange();
}

void UpDown::setPosition(int position)
{
    Quiet quiet(*this);
    QSpinBox::setValue(position);
}

void UpDown::setMin(int min)
{
    Quiet quiet(*this);
    QSpinBox::setMinimum(min);
}

void UpDown::setMax(int max)
{
    Quiet quiet(*this);
    QSpinBox::setMaximum(max);
}

void UpDown::setRange(int min, int max)
{
    Quiet quiet(*this);
    QSpinBox::setRange(min, max);
}

void UpDown::stepBy(int steps)
{
    {
        // The step is the arrow's doing, not typing.
        Quiet quiet(*this);
        // Clamped at the range's ends, so the position may not move at all.
        QSpinBox::stepBy(steps);
    }
    // Runs once the guard has ended, whether or not the position moved.
    if (onClick)
        onClick();
}

QAbstractSpinBox::StepEnabled UpDown::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    // Both arrows stay on at the ends, so that stepBy still runs there and reports a click.
    return StepUpEnabled | StepDownEnabled;
}

} // namespace gui
