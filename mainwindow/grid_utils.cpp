/*
 * Small helpers for the main window's grids and combo boxes: reading a zoom or scale percentage,
 * row font and background colours, finding an unused picture file name, and filling the material
 * and edge-band combo boxes from the project's catalogs. The edge-band picture combo keeps a
 * parallel list of pixmaps that its item data indexes.
 */
#include "mainwindow/grid_utils.h"

#include "model/fractional_text.h"
#include "model/project_settings.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/colors.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/data_grid.h"

#include <QIcon>

#include <cmath>
#include <QPainter>

namespace {

QString toQ(const std::u16string& s)
{
    return QString::fromStdU16String(s);
}

QPixmap swatch(const QColor& fill, const QColor& outline)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawRect(0, 0, 15, 15);
    return pm;
}

} // namespace

double ParsePercentText(const QString& text)
{
    QString t = text.trimmed();
    // Only the first '%' is removed. For example, " 150 % " becomes "150", which gives 150.
    const int percent = t.indexOf(QLatin1Char('%'));
    if (percent >= 0) {
        t.remove(percent, 1);
        t = t.trimmed();
    }
    const std::optional<double> value = gui::parseCellNumber(t);
    // The negated comparison also rejects NaN; "0" or "0.005" gives 100.
    if (!value || !(*value >= 0.01))
        return 100.0;
    return *value;
}

void SetGridRowFontColor(gui::DataGrid* grid, int row, bool inUse)
{
    if (!grid || !grid->isDataRow(row))
        return;
    // The colour is set from the first non-fixed column on.
    grid->setRowFontColor(row, grid->fixedCols(), inUse ? QColor(Qt::black) : QColor(Qt::red));
}

void ClearGridColors(gui::DataGrid& grid)
{
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        for (int col = grid.fixedCols(); col < grid.colCount(); ++col)
            grid.setCellBackground(col, row, Qt::white);
}

QString FindFreeBitmapName(const QString& folder, const QString& base)
{
    const std::string dir = folder.toStdString();
    // Counts up from 0 with no bound and returns the bare name, not the path. For example, if base
    // "plan" already has plan0.bmp, the result is "plan1.bmp".
    for (qint64 n = 0;; ++n) {
        const QString name = base + QString::number(n) + QStringLiteral(".bmp");
        if (!platform::fileExists(platform::joinPath(dir, name.toStdString())))
            return name;
    }
}

void FillMaterialCombo(gui::ComboBox& box, const class project& settings)
{
    box.clear();
    box.setSorted(true);
    box.addItem(QString());
    const materials_array_2d& catalog = settings.materials_catalog;
    for (int32_t i = 0; i < catalog.count; ++i)
        box.addItem(toQ(catalog.items[i].name.text));
}

void FillEdgeBandCombo(gui::ComboBox& box, const class project& settings)
{
    box.clear();
    box.setSorted(true);
    box.addItem(QString());
    const edgebands_array& catalog = settings.edge_band_catalog;
    for (int32_t i = 0; i < catalog.count; ++i)
        box.addItem(toQ(catalog.items[i].name.text));
}

void FillEdgeBandImageCombo(gui::ComboBox& box, QList<QPixmap>& images, const class project& settings)
{
    // The images are cleared along with the box, so each item's data stays a valid index into
    // `images`; the empty first item carries -1.
    images.clear();
    box.clear();
    box.addItem(QString(), -1);
    const edgebands_array& catalog = settings.edge_band_catalog;
    const std::string bandFolder = platform::joinPath(
        QString::fromStdU16String(settings.WorkingDir).toStdString(), "EdgeBand");
    for (int32_t i = 0; i < catalog.count; ++i) {
        const edgeband_as_number& band = catalog.items[i];
        QPixmap picture;
        // A band with no file is drawn as a swatch of its stored colour, converted from BGR, with
        // the same colour as outline.
        if (band.filename.empty()) {
            const QColor c = gui::colorFromBgr(band.color);
            picture = swatch(c, c);
        } else {
            // The folder is made only when some band names a file.
            if (!platform::folderExists(bandFolder))
                platform::makeFolders(bandFolder);
            const std::string file = platform::joinPath(bandFolder, toQ(band.filename.text).toStdString());
            if (platform::fileExists(file))
                picture.load(QString::fromStdString(file));
            // A file that is missing or fails to load gives a white swatch with a black outline.
            if (picture.isNull())
                picture = swatch(Qt::white, Qt::black);
        }
        images.append(picture);
        box.addItem(QIcon(picture), toQ(band.name.text), static_cast<int>(images.size() - 1));
    }
}

bool ReadLocaleNumber(const QString& text, double& value)
{
    return TryParseTypedNumber(text.toStdU16String(), value);
}

