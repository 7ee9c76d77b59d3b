// The report tab after a run, in the language of the language box: its
// caption, its buttons and its titles follow a change of language made after
// the run, like every other tab; and its grids show their texts whole where
// the tab has the room, and cut with an ellipsis where it has not.

#include "control/cutting_software_2d.h"
#include "languages/language_text.h"
#include "languages/own_text.h"
#include "languages/slot_qstring.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/stock_grid_records.h"
#include "model/extra_components.h"
#include "model/materials_edgebands.h"
#include "platform/gui/tests/drawn_texts.h"
#include "program_fixture.h"

#include <QComboBox>

namespace {

using mwtest::StartedProgramTest;

const QChar kEllipsis(0x2026);

class ExtraReportsLanguage : public mwtest::EmptyJobTest {
protected:
    // As a person picks it: the box's own change runs the window's handler.
    void pickLanguage(const QString& name)
    {
        const int item = f2D->cbLanguage->findText(name);
        ASSERT_GE(item, 0) << name.toStdString();
        static_cast<QComboBox*>(f2D->cbLanguage)->setCurrentIndex(item);
        QCoreApplication::processEvents();
    }
    QString extraTabCaption() const
    {
        const int at = f2D->PageC->indexOf(f2D->tsExtra);
        return at >= 0 ? f2D->PageC->tabText(at) : QString();
    }
    // What a report cell shows, all its lines together.
    static QString shown(gui::DataGrid& grid, int col, int row)
    {
        grid.scrollToCell(col, row);
        QString text;
        for (const gui::test::DrawnText& t :
             gui::test::drawnTextsIn(gui::test::drawnTexts(*grid.viewport()), grid.cellRect(col, row)))
            text += t.text;
        return text;
    }
    void expectTexts(const char* language)
    {
        SCOPED_TRACE(language);
        EXPECT_EQ(extraTabCaption(), lt(txtReportsExtra));
        EXPECT_EQ(f2D->tbPrintCant->text(), lt(txtPrint));
        EXPECT_EQ(f2D->tbExportExtraToExcel->text(), lt(ownTxtExcelFile));
        EXPECT_EQ(f2D->tbExportTotalPriceToWord->text(), lt(ownTxtWordFile));
        EXPECT_EQ(f2D->lCant->text(), lt(txtBandsForEdges));
        EXPECT_EQ(f2D->pgCant->cellText(0, 0), lt(txtMaterial));
        EXPECT_EQ(f2D->pgMiscExtra->cellText(0, 2), lt(txtExtraComponents));
    }
};

TEST_F(ExtraReportsLanguage, TheReportTabFollowsTheLanguageBoxAndShowsItsTextsWhole)
{
    f2D->cbCant->setChecked(true);
    edgeband_as_number abs;
    abs.name = my_w_string("ABS");
    abs.price = 0.5;
    project.edge_band_catalog.add(abs);
    auto* hinge = new extra_component;
    hinge->name = my_w_string("Soft-close hinge with mounting plate");
    hinge->unit = my_w_string("pcs");
    hinge->price = 1.25;
    f2D->m_extraComponentsLibrary->Append(hinge);
    auto* needed = new simple_extra_component;
    needed->name = hinge->name;
    needed->quantity = 8;
    f2D->m_demandExtraComponents->Append(needed);

    const int first = f2D->sgParts->firstDataRow();
    mwtest::typeDemandRow(first, "596", "176", "3", "mdf");
    f2D->sgParts->setCellText(project.parts_label_col, first, QStringLiteral("drawer front"));
    f2D->sgParts->setCellText(project.parts_band_top_col, first, QStringLiteral("ABS"));
    mwtest::typeStockRow(f2D->sgStock->firstDataRow(), "2000", "1000", "3", "mdf");
    gui::ScriptedResponder script;
    mwtest::clickStart();
    QCoreApplication::processEvents();
    script.verifyDone();
    ASSERT_GE(f2D->PageC->indexOf(f2D->tsExtra), 0);
    expectTexts("English");

    // On the screen, every text of the reports whole: the tab has the room.
    f2D->PageC->setCurrentIndex(f2D->PageC->indexOf(f2D->tsExtra));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(*f2D->pgMiscExtra, 0, 1), QStringLiteral("Bands for edges"));
    EXPECT_EQ(shown(*f2D->pgMiscExtra, 0, 2), QStringLiteral("Extra Components"));
    EXPECT_EQ(shown(*f2D->pgExtra, 0, 1), QStringLiteral("Soft-close hinge with mounting plate"));
    EXPECT_EQ(shown(*f2D->pgExtra, 1, 0), QStringLiteral("Measurement unit"));
    // Narrowed by hand, a column cuts its text with an ellipsis.
    f2D->pgExtra->setColWidth(0, 60);
    EXPECT_TRUE(shown(*f2D->pgExtra, 0, 1).endsWith(kEllipsis));

    // The summary's list of the sheet's pieces, every line whole: its
    // column widens to it.
    f2D->PageC->setCurrentIndex(f2D->PageC->indexOf(f2D->ts2D));
    f2D->pcStatistics2D->setCurrentIndex(f2D->pcStatistics2D->indexOf(f2D->tsDiagram));
    QCoreApplication::processEvents();
    gui::DataGrid& summary = *f2D->pgDiagram;
    int partsCol = -1;
    for (int col = 0; col < summary.colCount(); ++col)
        if (summary.cellText(col, 1).contains(QStringLiteral("drawer")))
            partsCol = col;
    ASSERT_GE(partsCol, 0);
    QString lines = summary.cellText(partsCol, 1);
    EXPECT_EQ(shown(summary, partsCol, 1), lines.remove(QLatin1Char('\n')));

    for (const char* language : {"Russian", "German", "Chinese", "English"}) {
        pickLanguage(QString::fromLatin1(language));
        expectTexts(language);
        for (int row = 1; row <= 2; ++row)
            EXPECT_EQ(shown(*f2D->pgMiscExtra, 0, row), f2D->pgMiscExtra->cellText(0, row)) << language;
    }
    EXPECT_EQ(extraTabCaption(), QStringLiteral("Reports Extra"));
}

} // namespace
