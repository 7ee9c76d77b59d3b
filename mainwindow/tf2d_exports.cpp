// Writing what the results show to files: the shown sheet plan or every
// plan as pictures, the bar pictures as a picture or a workbook, the
// statistics tables as delimited text or a workbook, the shown plan as a
// DXF drawing, the report grids as workbooks or word-processor files; and
// the piece list of the shown sheet.

#include "control/cutting_software_2d.h"
#include "languages/own_text.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/window_texts.h"
#include "model/project_settings.h"
#include "model/solution2d.h"
#include "output/dxf_export_options.h"
#include "output/dxf_sheet_export.h"
#include "output/exchange_files.h"
#include "output/image_size.h"
#include "output/piece_list.h"
#include "output/plan_image_files.h"
#include "output/report_files.h"
#include "output/write_failure_reason.h"
#include "platform/gui/interaction.h"
#include "results/plan_area.h"
#include "results/plan_images.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFileInfo>
#include <QToolBar>

#include <optional>
#include <vector>

namespace {

// A report column widens to its texts up to this; a longer name is cut with
// an ellipsis, so one long name cannot push the cost columns out of sight.
constexpr int kReportColumnMaxWidth = 360;

QString startFolder(const Tf2D::FileDialogPlace& place)
{
    return place.folder.isEmpty() ? QString::fromStdU16String(project.WorkingDir) : place.folder;
}

// Runs a save dialog from `place` and remembers where the person went.
// The type written is the one the typed extension names, else the one
// chosen in the dialog (gui::savedFileChoice): callers read filterIndex.
std::optional<gui::FileChoice> askSaveFile(Tf2D::FileDialogPlace& place, const QString& pipes,
                                           const QString& defaultSuffix, bool proposeLastName = true,
                                           std::function<std::optional<QString>(const QString&)> writtenName = {})
{
    gui::FileDialogOptions options;
    options.filter = gui::filterFromPipes(pipes);
    options.writtenName = std::move(writtenName);
    options.defaultSuffix = defaultSuffix;
    options.folder = startFolder(place);
    if (proposeLastName)
        options.fileName = place.fileName;
    auto choice = gui::Interaction::saveFile(options);
    if (choice) {
        const QFileInfo info(choice->path);
        place.folder = info.absolutePath();
        place.fileName = info.fileName();
    }
    return choice;
}

bool hasExtension(const QString& path)
{
    return QFileInfo(path).fileName().contains(QLatin1Char('.'));
}

// The path without the extension of its file name.
QString withoutExtension(const QString& path)
{
    const QFileInfo info(path);
    const qsizetype dot = info.fileName().lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return path;
    return path.left(path.size() - (info.fileName().size() - dot));
}

bool sheetHasSize(const Solution2D& plan)
{
    return FractionToDouble(plan.length) > 0.0 && FractionToDouble(plan.width) > 0.0;
}

// The painter's messages as the screen shows them: the first as the error,
// the rest as notes.
void showDrawingMessages(const std::vector<QString>& messages)
{
    for (size_t i = 0; i < messages.size(); ++i) {
        if (i == 0)
            gui::Interaction::error(messages[i]);
        else
            gui::Interaction::information(messages[i]);
    }
}

void reportPictureResult(const output::PictureSaveResult& result, const QString& reason = {})
{
    showDrawingMessages(result.drawingMessages);
    if (result.failedPaths.empty())
        return;
    QStringList paths;
    for (const std::string& path : result.failedPaths)
        paths << QString::fromStdString(path);
    // Why each file was not written, once for all that failed alike.
    QStringList reasons;
    if (!reason.isEmpty())
        reasons << reason;
    for (const QString& why : result.failedReasons)
        if (!why.isEmpty() && !reasons.contains(why))
            reasons << why;
    output::ReportCannotSave(paths.join(QLatin1Char('\n')), reasons.join(QLatin1Char('\n')));
}

// The zoom of the shown plan at 100 %, as the zoom list fits it.
double fittedZoom(const Tf2D& w, const Solution2D& plan)
{
    if (!w.PlanPanel || !w.PlanHScroll || !w.PlanVScroll)
        return 0.0;
    results::PlanAreaSizes area;
    area.panelWidth = w.PlanPanel->width();
    area.panelHeight = w.PlanPanel->height();
    area.vScrollWidth = w.PlanVScroll->width();
    area.hScrollHeight = w.PlanHScroll->height();
    area.parkingWidth = w.ParkingPanel ? w.ParkingPanel->width() : 0;
    area.optionsHeight = w.pInterfaceOptions2D->height();
    return results::FitPlanZoom(FractionToDouble(plan.length), FractionToDouble(plan.width), w.PlanMargin, area,
                                100.0)
        .zoom;
}

// A JPEG picture is found under either extension; the names in the current
// language, the patterns after them.
QString picturesFilter()
{
    return lt(ownTxtFilterJpegImages) + QStringLiteral(" (*.jpg *.jpeg)|*.jpg;*.jpeg|") + lt(ownTxtFilterBitmapImages) +
           QStringLiteral(" (*.bmp)|*.bmp");
}

// A picture typed with the extension of a type no picture is written as
// (".gif") is refused: data of another type under it would not open.
bool refusedPictureName(const QString& path)
{
    if (!output::IsOtherPictureTypeName(path.toStdString()))
        return false;
    output::ReportCannotSave(path, lt(ownTxtNotAPictureFormat));
    return true;
}

// A plan picture's file: a name with a picture extension (".png" too) gets
// that type's data; any other name the extension and data of the type
// chosen in the dialog.
struct PictureChoice {
    std::string path;
    output::PictureType chosen = output::PictureType::Jpeg;
};

std::optional<PictureChoice> askPictureFile(Tf2D::FileDialogPlace& place)
{
    const auto choice =
        askSaveFile(place, picturesFilter(), QStringLiteral("jpeg"), true, output::PictureDialogName);
    if (!choice || refusedPictureName(choice->path))
        return std::nullopt;
    return PictureChoice{choice->path.toStdString(),
                         choice->filterIndex == 2 ? output::PictureType::Bmp : output::PictureType::Jpeg};
}

// A workbook goes under the name the writer gives it (".xls" becomes
// ".xlsx"); a file already there under that changed name is replaced only
// when the person says so.
void exportWorkbook(const gui::DataGrid& grid, const QString& given, const QString& written)
{
    if (output::mayReplaceUnderChangedName(given, written))
        output::ExportGridToXlsxReported(grid, written);
}

void exportGridToExcel(const gui::DataGrid& grid, Tf2D::FileDialogPlace& place)
{
    const auto choice = askSaveFile(place, QStringLiteral("Excel (*.xlsx)|*.xlsx"), QStringLiteral("xlsx"), false,
                                    output::renamedWorkbook);
    if (choice)
        exportWorkbook(grid, choice->path, output::workbookFileName(choice->path));
}

void exportGridToWord(const gui::DataGrid& grid, Tf2D::FileDialogPlace& place)
{
    const auto choice = askSaveFile(place, QStringLiteral("Word (*.rtf)|*.rtf"), QStringLiteral("rtf"), false);
    if (choice)
        output::ExportGridToRtfReported(grid, choice->path);
}

} // namespace

void Tf2D::buildReportGridTools()
{
    auto* layout = qobject_cast<QBoxLayout*>(tsExtra->layout());
    if (!layout)
        return;
    auto tools = [this, layout](QLabel* label, gui::ToolButton*& print, gui::ToolButton*& excel,
                                gui::ToolButton*& word, const char* names[3], void (Tf2D::*onPrint)(),
                                void (Tf2D::*onExcel)(), void (Tf2D::*onWord)()) {
        auto* bar = new QToolBar(tsExtra);
        auto button = [this, bar](gui::ToolButton*& b, const char* name, const QString& text, void (Tf2D::*h)()) {
            b = new gui::ToolButton(text, bar);
            b->setObjectName(QString::fromLatin1(name));
            b->onClick = [this, h] { (this->*h)(); };
            bar->addWidget(b);
        };
        button(print, names[0], QStringLiteral("Print"), onPrint);
        button(excel, names[1], QStringLiteral("Excel"), onExcel);
        button(word, names[2], QStringLiteral("Word"), onWord);
        layout->insertWidget(layout->indexOf(label) + 1, bar);
    };
    const char* cant[3] = {"tbPrintCant", "tbExportCantToExcel", "tbExportCantToWord"};
    tools(lCant, tbPrintCant, tbExportCantToExcel, tbExportCantToWord, cant, &Tf2D::tbPrintCantClick,
          &Tf2D::tbExportCantToExcelClick, &Tf2D::tbExportCantToWordClick);
    const char* extra[3] = {"tbPrintExtra", "tbExportExtraToExcel", "tbExportExtraToWord"};
    tools(lExtraComponents, tbPrintExtra, tbExportExtraToExcel, tbExportExtraToWord, extra, &Tf2D::tbPrintExtraClick,
          &Tf2D::tbExportExtraToExcelClick, &Tf2D::tbExportExtraToWordClick);
    const char* price[3] = {"tbPrintTotalPrice", "tbExportTotalPriceToExcel", "tbExportTotalPriceToWord"};
    tools(lTotalPrice, tbPrintTotalPrice, tbExportTotalPriceToExcel, tbExportTotalPriceToWord, price,
          &Tf2D::tbPrintTotalPriceClick, &Tf2D::tbExportTotalPriceToExcelClick, &Tf2D::tbExportTotalPriceToWordClick);
    applyReportTexts();
}

void Tf2D::applyReportTexts()
{
    for (gui::ToolButton* b : {tbPrintCant, tbPrintExtra, tbPrintTotalPrice})
        if (b)
            b->setText(lt(txtPrint).isEmpty() ? QStringLiteral("Print") : lt(txtPrint));
    for (gui::ToolButton* b : {tbExportCantToExcel, tbExportExtraToExcel, tbExportTotalPriceToExcel})
        if (b)
            b->setText(lt(ownTxtExcelFile));
    for (gui::ToolButton* b : {tbExportCantToWord, tbExportExtraToWord, tbExportTotalPriceToWord})
        if (b)
            b->setText(lt(ownTxtWordFile));
    // Each column as wide as its texts in this language, where the tab has
    // the room: a cut text still ends in an ellipsis.
    for (gui::DataGrid* grid : {pgCant, pgExtra, pgMiscExtra})
        if (grid)
            grid->widenColumnsToTexts(kReportColumnMaxWidth);
}

void Tf2D::tbSaveDiagramsClick()
{
    if (RunInProgress || !PageC || PageC->count() == 0)
        return;

    if (Solution2D* plan = activeSheetPlan()) {
        if (!mayLeaveOutParkedPieces())
            return;
        // The shown plan as the screen shows it, cut down to the sheet.
        const auto choice = askPictureFile(spdResults);
        if (!choice || !PlanImage)
            return;
        if (!sheetHasSize(*plan)) {
            output::ReportCannotSave(QString::fromStdString(choice->path), output::reporttext::sheetWithoutSize());
            return;
        }
        const output::PictureSaveResult result =
            output::SaveCurrentPlanPicture(choice->path, *plan, PlanImage->size(), planPictureView(),
                                           fittedZoom(*this, *plan), planDisplayOptions(), choice->chosen);
        reportPictureResult(result);
        return;
    }

    const QString caption = PageC->tabText(PageC->currentIndex());
    if (PageC->currentWidget() == tsGraphic) {
        const auto choice = askSaveFile(
            sdStatistics,
            lt(ownTxtFilterJpegImages) + QStringLiteral(" (*.jpg *.jpeg)|*.jpg;*.jpeg|") + lt(ownTxtFilterExcelFiles) +
                QStringLiteral(" (*.xlsx)|*.xlsx"),
            QString(), true, [](const QString& path) {
                return output::renamedWorkbook(path) ? output::renamedWorkbook(path) : output::PictureDialogName(path);
            });
        if (!choice || refusedPictureName(choice->path))
            return;
        if (choice->filterIndex == 2) {
            exportWorkbook(*pgGraphic, choice->path, output::workbookFileName(choice->path));
            return;
        }
        const QString path = hasExtension(choice->path) ? choice->path : choice->path + QStringLiteral(".jpeg");
        QString whyNot;
        const QImage picture = output::GridToImage(*pgGraphic, &whyNot);
        // The data matches the name here too; JPEG for any other name.
        if (picture.isNull())
            output::ReportCannotSave(path, whyNot);
        else if (const platform::WriteResult saved =
                     output::SavePlanPicture(picture, path.toStdString(), output::PictureType::Jpeg);
                 !saved)
            output::ReportCannotSave(path, QString::fromStdU16String(writeFailureReason(saved)));
        return;
    }

    // The statistics tabs; the extra-components tab writes nothing.
    std::unique_ptr<gui::DataGrid> grid;
    if (caption == lt(txtStatistics) + QStringLiteral(": 1D"))
        grid = BuildStatisticsGrid1D();
    else if (caption == lt(txtStatistics) + QStringLiteral(": 2D"))
        grid = BuildStatisticsGrid2D();
    if (!grid)
        return;
    const auto choice = askSaveFile(
        sdStatistics,
        lt(ownTxtFilterCommaSeparated) + QStringLiteral(" (*.csv)|*.csv|") + lt(ownTxtFilterExcelFiles) +
            QStringLiteral(" (*.xlsx)|*.xlsx"),
        QString(), true, output::renamedWorkbook);
    if (!choice)
        return;
    if (choice->filterIndex == 2) {
        // The workbook's extension follows the spreadsheet version; here
        // that is always the current format.
        QString path = choice->path;
        int version = 0;
        if (ProbeExcelVersion(version) && version > 0)
            path = withoutExtension(path) + (version < 12 ? QStringLiteral(".xls") : QStringLiteral(".xlsx"));
        exportWorkbook(*grid, choice->path, output::workbookFileName(path));
    } else {
        const QString path = hasExtension(choice->path) ? choice->path : choice->path + QStringLiteral(".csv");
        output::ExportGridToDelimitedTextReported(*grid, path);
    }
}

void Tf2D::miSaveAllImagesClick()
{
    if (RunInProgress || !sheetTabActive() || !g_engine || !mayLeaveOutParkedPieces())
        return;
    const auto choice = askPictureFile(spdResults);
    if (!choice)
        return;
    output::ImageSizeOptions size;
    if (fImageSize) {
        if (fImageSize->showModal() != gui::ModalResult::Ok)
            return;
        size.largestSize = fImageSize->largestSize();
    }
    std::vector<const Solution2D*> plans;
    for (const Solution2D& plan : g_engine->solutions_2d())
        plans.push_back(&plan);
    // A sheet without size gets no picture, and its file is named as not saved.
    const bool anyWithoutSize =
        std::any_of(plans.begin(), plans.end(), [](const Solution2D* p) { return !sheetHasSize(*p); });
    const output::PictureSaveResult result =
        output::SaveAllPlanPictures(choice->path, plans, size, planPictureView(), planDisplayOptions(), choice->chosen);
    reportPictureResult(result, anyWithoutSize ? output::reporttext::sheetWithoutSize() : QString());
}

void Tf2D::tbDXFClick()
{
    if (RunInProgress)
        return;
    const Solution2D* plan = activeSheetPlan();
    if (!plan || !mayLeaveOutParkedPieces())
        return;
    DxfExportOptions options;
    if (fDXFExportOptions) {
        if (fDXFExportOptions->showModal() != gui::ModalResult::Ok)
            return;
        options.exportSizes = fDXFExportOptions->cbDXFExportSizes->isChecked();
    }
    options.mirror = tbMirror->isDown();
    const auto choice = askSaveFile(sdDXF, QStringLiteral("DXF|*.dxf"), QStringLiteral("dxf"));
    if (!choice)
        return;
    // The plan may have gone while the dialogs were open.
    plan = activeSheetPlan();
    if (!plan)
        return;
    if (!sheetHasSize(*plan)) {
        output::ReportCannotSave(choice->path, output::reporttext::sheetWithoutSize());
        return;
    }
    if (const platform::WriteResult saved = ExportSheetPlanToDxf(*plan, options, choice->path.toStdString()); !saved)
        output::ReportCannotSave(choice->path, QString::fromStdU16String(writeFailureReason(saved)));
}

void Tf2D::tbPiecesClick()
{
    if (RunInProgress || !fDiagram || !PageC)
        return;
    const int index = PageC->currentIndex();
    const Solution2D* plan = activeSheetPlan();
    if (!plan)
        return;
    fDiagram->fillPieces(*plan, index, cbCant->isChecked(), cbGrinding->isChecked());
    fDiagram->showModal();
}

void Tf2D::tbExportCantToExcelClick()
{
    if (!RunInProgress)
        exportGridToExcel(*pgCant, sdStatExcel);
}

void Tf2D::tbExportExtraToExcelClick()
{
    if (!RunInProgress)
        exportGridToExcel(*pgExtra, sdStatExcel);
}

void Tf2D::tbExportTotalPriceToExcelClick()
{
    if (!RunInProgress)
        exportGridToExcel(*pgMiscExtra, sdStatExcel);
}

void Tf2D::tbExportCantToWordClick()
{
    if (!RunInProgress)
        exportGridToWord(*pgCant, sdStatWord);
}

void Tf2D::tbExportExtraToWordClick()
{
    if (!RunInProgress)
        exportGridToWord(*pgExtra, sdStatWord);
}

void Tf2D::tbExportTotalPriceToWordClick()
{
    if (!RunInProgress)
        exportGridToWord(*pgMiscExtra, sdStatWord);
}
