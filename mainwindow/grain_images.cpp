/*
 * Draws the three 16 by 16 grain pictures on white with a gray frame, in kind order: kind 0 plain,
 * kind 1 horizontal strokes, kind 2 vertical strokes.
 */
#include "mainwindow/grain_images.h"

#include <QPainter>

QList<QPixmap> makeGrainImages()
{
    QList<QPixmap> images;
    for (int kind = 0; kind < 3; ++kind) {
        QPixmap pm(16, 16);
        pm.fill(Qt::white);
        QPainter painter(&pm);
        painter.setPen(QColor(120, 80, 40));
        // Strokes sit at 3, 7, 11 and 15, so four per picture.
        for (int i = 3; i < 16; i += 4) {
            if (kind == 1)
                painter.drawLine(1, i, 14, i);
            else if (kind == 2)
                painter.drawLine(i, 1, i, 14);
        }
        painter.setPen(Qt::gray);
        painter.drawRect(0, 0, 15, 15);
        images.append(pm);
    }
    return images;
}
