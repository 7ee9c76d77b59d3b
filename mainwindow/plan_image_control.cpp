#include "mainwindow/plan_image_control.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

PlanImageControl::PlanImageControl(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlanImage"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The layout gives the size; the picture follows it, never the reverse.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
}

void PlanImageControl::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PlanImageControl::clearPicture()
{
    QImage blank(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    blank.fill(Qt::white);
    setPicture(blank);
}

void PlanImageControl::drawOnPicture(const std::function<void(QImage&)>& draw)
{
    if (m_picture.isNull())
        return;
    // In place: the ghost and the highlights change a few outlines on every
    // pointer move, and a copy of the whole picture for each cost more than
    // all the drawing.
    draw(m_picture);
    update();
}

void PlanImageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(rect(), m_picture);
}

void PlanImageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (onResize)
        onResize();
}

void PlanImageControl::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown)
        onMouseDown(event);
}

void PlanImageControl::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(event);
}

void PlanImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp)
        onMouseUp(event);
}
