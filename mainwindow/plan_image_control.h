#pragma once
// The image control of the plan area: it shows a copy of the last picture
// drawn into it, stretched over the control, and hands its mouse events and
// size changes to whoever listens. The picture is drawn at the control's
// size, so the control never grows with it.

#include <QImage>
#include <QWidget>

#include <functional>

class QMouseEvent;

class PlanImageControl : public QWidget {
public:
    explicit PlanImageControl(QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }
    // Takes a copy and repaints.
    void setPicture(const QImage& picture);
    // An empty white picture of the control's size.
    void clearPicture();
    // Draws over the shown picture where it lies and repaints; nothing
    // without a picture. Whoever holds a copy of the picture keeps it as it was.
    void drawOnPicture(const std::function<void(QImage&)>& draw);

    // -1 until the mouse editing gives it a meaning.
    int tag = -1;

    std::function<void(QMouseEvent*)> onMouseDown;
    std::function<void(QMouseEvent*)> onMouseMove;
    std::function<void(QMouseEvent*)> onMouseUp;
    std::function<void()> onResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};
