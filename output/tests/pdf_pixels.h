#pragma once
// Whether a printed page shows anything: the page rendered by pdftoppm and
// its dark pixels counted. -1 when the page could not be rendered.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>

namespace output::test {

inline int pdfDarkPixels(const QString& pdf, int page, const QString& scratchFolder)
{
    const QString n = QString::number(page);
    const QString png = QDir(scratchFolder).filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("75"), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, png});
    if (!p.waitForFinished(30000))
        return -1;
    const QImage image(png + QStringLiteral(".png"));
    if (image.isNull())
        return -1;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
    return dark;
}

} // namespace output::test
