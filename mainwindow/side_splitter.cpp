#include "mainwindow/side_splitter.h"

#include <QEvent>

#include <algorithm>

namespace {
const int kDataMinimum = 100; // the data side never goes below this
}

SideBySideSplitter::SideBySideSplitter(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
{
    connect(this, &QSplitter::splitterMoved, this, [this](int, int) {
        if (!m_applying && count() == 2)
            m_dataWidth = sizes().at(0);
    });
}

int SideBySideSplitter::resultsMinimum(int total)
{
    // A third of the room, but never less than a plan and its tool bar need
    // on a small screen, and never so much that the data side goes.
    return std::max(0, std::min(std::max(total / 3, 360), total - kDataMinimum));
}

void SideBySideSplitter::setDataWidth(int width)
{
    m_dataWidth = std::max(width, kDataMinimum);
    apply();
}

void SideBySideSplitter::apply()
{
    if (count() != 2 || !isVisible())
        return;
    const int total = width() - handleWidth();
    if (total <= kDataMinimum)
        return;
    const int data = std::clamp(m_dataWidth, kDataMinimum, total - resultsMinimum(total));
    if (sizes().at(0) == data)
        return;
    m_applying = true;
    setSizes({data, total - data});
    m_applying = false;
}

void SideBySideSplitter::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    apply();
}

bool SideBySideSplitter::event(QEvent* event)
{
    const bool done = QSplitter::event(event);
    // A side whose contents change (results shown or cleared) asks for a
    // new layout; the splitter's own answer moves the divider.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        apply();
    return done;
}
