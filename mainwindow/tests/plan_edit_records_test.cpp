// Hand edits of sheet plans through the real window's mouse, looked at from
// what they must keep: every piece's record (its demand row, label,
// customer, grain, bands, grinding) but for its place and turn, grain-bound
// pieces that never turn, every statistics figure computed from the edited
// plans, and an accept that takes out exactly what the edited plans hold,
// undone cell for cell.

#include "plan_mouse_fixture.h"

#include "dialogs/piesa_comanda.h"
#include "dialogs/technical_settings_2d.h"
#include "dialogs/technical_settings_general.h"
#include "mainwindow/plan_editing.h"
#include "model/materials_edgebands.h"
#include "model/project_settings.h"
#include "model/sheet_offcuts.h"
#include "platform/gui/tests/gui_test_support.h"

#include <pugixml.hpp>

#include <QApplication>
#include <QTest>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace mwtest;

// What a piece carries besides its place and turn, as text.
std::string carried(const TFractionalPiece2D& piece)
{
    TFractionalPiece2D p = piece;
    TurnPieceRecord(p, 0);
    p.manually_rotated = 0; // how a carried piece is held, not what it is
    for (fractional_double* f : {&p.top_x, &p.top_y, &p.bottom_x, &p.bottom_y, &p.length, &p.width})
        *f = 0;
    pugi::xml_document doc;
    p.WriteXml(doc.append_child("piece"));
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    out << " row " << p.source_row << " record " << p.array_index;
    return out.str();
}

std::string text(const fractional_double& f)
{
    const std::u16string t = FormatFraction(f);
    return std::string(t.begin(), t.end());
}

// What a person sees of a grid, cell for cell.
std::vector<std::string> gridCells(const gui::DataGrid& grid)
{
    std::vector<std::string> cells;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col) {
            std::ostringstream c;
            c << row << ":" << col << " '" << grid.cellText(col, row).toStdString() << "'";
            if (grid.hasCheckBox(col, row))
                c << (grid.isChecked(col, row) ? " [x]" : " [ ]");
            c << " data " << grid.cellData(col, row);
            cells.push_back(c.str());
        }
    return cells;
}

class PlanEditRecordsTest : public PlanMouseTest {
protected:
    static const Solution2D& sheet(int i) { return g_engine->solutions_2d().at(i); }
    static int sheets() { return g_engine->solutions_2d().count(); }
    void showSheet(int i)
    {
        f2D->PageC->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
    // A picture-list cell chosen through the grid's own editor.
    void choose(gui::DataGrid& grid, int col, int row, int item)
    {
        ASSERT_TRUE(grid.setFocusCell(col, row));
        ASSERT_TRUE(grid.beginEdit());
        grid.setEditorItemIndex(item);
        ASSERT_TRUE(grid.commitEdit());
    }
    // The first piece of the shown plan cut for a grid row, -1 when none.
    int pieceOfGridRow(int gridRow) const
    {
        for (int i = 0; i < plan().num_pieces; ++i)
            if (plan().pieces[i].source_row == gridRow)
                return i;
        return -1;
    }
    // Chooses the popup's command on what lies under a right click.
    void popupCommandAt(QPoint p, const QString& expected)
    {
        rightClick(p);
        ASSERT_TRUE(popupOpen());
        ASSERT_EQ(f2D->miImage->text(), expected);
        chooseCommand();
    }
    // Inserts a piece into the waste under the point through the dialog.
    void insertPiece(QPoint p, const QString& length, const QString& width, const QString& customer,
                     const QString& grindingTop)
    {
        rightClick(p);
        ASSERT_TRUE(popupOpen());
        ASSERT_EQ(f2D->miImage->text(), QStringLiteral("Insert piece"));
        gui::ScriptedResponder script;
        script.expectModal(
            [=](gui::Form& form) {
                auto& d = static_cast<TfPiesaComanda&>(form);
                d.eLungime->setText(length);
                d.eLatime->setText(width);
                d.leCod->setText(QStringLiteral("added"));
                d.eCustomer->setText(customer);
                d.eEdge1->setText(grindingTop);
                d.bbOk->click();
                return gui::ModalResult::Ok;
            },
            QStringLiteral("fPiesaComanda"));
        chooseCommand();
        script.verifyDone();
    }
    // A point on a cut of the shown plan where "Break the cut" is offered,
    // found the way the popup decides; false when there is none.
    bool breakablePoint(QPoint& found) const
    {
        const results::PlanView v = view();
        for (int c = 0; c < plan().num_cuts; ++c) {
            const TFractionalCut& cut = plan().cuts[c];
            const bool across = cut.top_y == cut.bottom_y;
            const double from = across ? D(cut.top_x) : D(cut.top_y);
            const double to = across ? D(cut.bottom_x) : D(cut.bottom_y);
            const double half = D(cut.thickness) / 2;
            for (double t = from + 5; t < to - 5; t += 5) {
                const QPoint p = across ? at(t, D(cut.top_y) + half) : at(D(cut.top_x) + half, t);
                if (results::CutUnderPointer(plan(), v, p.x(), p.y()) != c)
                    continue;
                bool deletable = false, breakable = false;
                f2D->LayoutEditor->CanDeleteCut(c, deletable);
                if (deletable)
                    break;
                f2D->LayoutEditor->CanBreakCut(c, ToEditorUnits(v.toModelX(p.x()), f2D->SheetScale),
                                               ToEditorUnits(v.toModelY(p.y()), f2D->SheetScale), breakable);
                if (breakable) {
                    found = p;
                    return true;
                }
            }
        }
        return false;
    }

    // The records the run gave the pieces of each demand row, and how the
    // grain-bound ones lie.
    void takeRecords()
    {
        m_records.clear();
        m_lying.clear();
        for (int s = 0; s < sheets(); ++s)
            for (int i = 0; i < sheet(s).num_pieces; ++i)
                noteRecord(sheet(s).pieces[i]);
    }
    void noteRecord(const TFractionalPiece2D& p)
    {
        m_records.emplace(p.source_row, carried(p));
        if (p.grain == 1 || p.grain == 2)
            m_lying.emplace(p.source_row, std::make_pair(int(p.rotated), text(p.bottom_x - p.top_x)));
    }
    // Every piece on every sheet (and every parked one) as the run made it,
    // but for its place and turn; a grain-bound piece lying as the run laid it.
    std::string recordsChanged() const
    {
        std::ostringstream out;
        auto look = [&](const TFractionalPiece2D& p, const std::string& where) {
            const auto r = m_records.find(p.source_row);
            if (r == m_records.end())
                out << where << ": a piece of unknown row " << p.source_row << "; ";
            else if (carried(p) != r->second)
                out << where << ": " << carried(p) << " was " << r->second << "; ";
            const auto l = m_lying.find(p.source_row);
            if (l != m_lying.end() &&
                (int(p.rotated) != l->second.first || text(p.bottom_x - p.top_x) != l->second.second ||
                 p.manually_rotated != 0))
                out << where << ": a grain-bound piece of row " << p.source_row << " turned; ";
        };
        for (int s = 0; s < sheets(); ++s)
            for (int i = 0; i < sheet(s).num_pieces; ++i)
                look(sheet(s).pieces[i], "sheet " + std::to_string(s) + " piece " + std::to_string(i));
        for (QLabel* label : f2D->parkedLabels())
            if (auto* parked = dynamic_cast<ParkedPieceLabel*>(label); parked && parked->piece) {
                const TFractionalPiece2D& p = *parked->piece;
                const auto r = m_records.find(p.source_row);
                if (r == m_records.end() || carried(p) != r->second)
                    out << "parked: " << carried(p) << "; ";
                if (m_lying.count(p.source_row) && p.manually_rotated != 0)
                    out << "a grain-bound parked piece turned; ";
            }
        return out.str();
    }

    // Every statistics figure against the same figure computed from the
    // edited plans: the material row, the other statistics, the pieces and
    // offcuts lists and the status bar.
    std::string figuresDiffer() const
    {
        const parameters_as_number_2d& s = *g_engine->parameters;
        double used = 0, reusable = 0, garbage = 0, sheetArea = 0, cutLength = 0, price = 0;
        long long pieces = 0;
        for (int k = 0; k < sheets(); ++k) {
            const Solution2D& p = sheet(k);
            if (p.num_pieces == 0)
                continue;
            const double q = p.quantity;
            double covered = 0;
            for (int i = 0; i < p.num_pieces; ++i)
                covered += D(p.pieces[i].length) * D(p.pieces[i].width);
            used += q * covered;
            // Reused is what Accept would return; the rest of the sheet
            // that no piece covers is thrown away.
            const double returned = D(ReturnedArea(p, s.minimal_useful_size_2d));
            reusable += q * returned;
            garbage += q * (D(p.length) * D(p.width) - covered - returned);
            for (int i = 0; i < p.num_cuts; ++i)
                cutLength += q * (D(p.cuts[i].bottom_x) - D(p.cuts[i].top_x) + D(p.cuts[i].bottom_y) -
                                  D(p.cuts[i].top_y));
            const double area = D(p.length) * D(p.width);
            sheetArea += q * area;
            price += q * (s.price_per_unit ? covered * p.sheet_price : covered * p.sheet_price / area);
            pieces += static_cast<long long>(q) * p.num_pieces;
        }
        std::ostringstream out;
        auto near = [&](const char* what, const QString& shown, double expected) {
            const double value = D(ParseFraction(shown.toStdU16String()));
            if (std::fabs(value - expected) > 1e-6)
                out << what << " shows " << shown.toStdString() << ", the plans make " << expected << "; ";
        };
        const gui::DataGrid& m = *f2D->pgMaterialStatistics2D;
        if (m.rowCount() != 2)
            return "the material grid has " + std::to_string(m.rowCount() - 1) + " rows; ";
        near("used area", m.cellText(1, 1), used);
        near("reusable waste", m.cellText(2, 1), reusable);
        near("disposed waste", m.cellText(3, 1), garbage);
        near("area of used sheets", m.cellText(4, 1), sheetArea);
        near("length of the cut", m.cellText(5, 1), cutLength);
        if (m.cellText(6, 1) != gui::formatCellReal(price))
            out << "price shows " << m.cellText(6, 1).toStdString() << ", the plans make " << price << "; ";
        near("utilized parts", m.cellText(7, 1), double(pieces));
        const gui::DataGrid& other = *f2D->pgMiscel2D;
        for (int r = 1; r <= 7; ++r)
            if (other.cellText(1, r) != m.cellText(r, 1))
                out << "other statistics row " << r << " shows " << other.cellText(1, r).toStdString() << "; ";
        // The pieces cut, and the offcuts kept and thrown away, as listed.
        long long listed = 0;
        const gui::DataGrid& parts = *f2D->pgUtilizedParts2D;
        for (int r = parts.firstDataRow(); r < parts.rowCount(); ++r)
            listed += parts.cellText(project.parts_quantity_col, r).toLongLong();
        if (listed != pieces)
            out << "the list of cut pieces counts " << listed << "; ";
        auto listedArea = [](const gui::DataGrid& g) {
            double a = 0;
            for (int r = 1; r < g.rowCount(); ++r)
                a += D(ParseFraction(g.cellText(0, r).toStdU16String())) *
                     D(ParseFraction(g.cellText(1, r).toStdU16String())) * g.cellText(3, r).toDouble();
            return a;
        };
        if (std::fabs(listedArea(*f2D->pgReusedWaste2D) - reusable) > 1e-6)
            out << "the reusable offcuts listed make " << listedArea(*f2D->pgReusedWaste2D) << "; ";
        // What is thrown away, the kerfs' row included, adds up to the total.
        if (std::fabs(listedArea(*f2D->pgGarbageWaste2D) - garbage) > 0.01)
            out << "the disposed parts listed make " << listedArea(*f2D->pgGarbageWaste2D) << "; ";
        const Solution2D& shown = plan();
        const double disposed = D(DisposedArea(shown, g_engine->parameters->minimal_useful_size_2d));
        const QString waste = QStringLiteral("Disposed wastes:") +
                              gui::formatCellReal(results::CoveredPercent(disposed, D(shown.length), D(shown.width))) +
                              QStringLiteral(" %");
        if (f2D->StatusBar1->panelText(1) != waste)
            out << "status bar shows " << f2D->StatusBar1->panelText(1).toStdString() << "; ";
        return out.str();
    }

    std::string afterEdit() const { return broken() + recordsChanged() + figuresDiffer(); }

    std::map<int, std::string> m_records;
    std::map<int, std::pair<int, std::string>> m_lying;
};

// Panels for three customers, banded and ground, two of the rows bound to
// the grain of grained sheets, sized without their bands: moved, turned,
// parked and dropped back, inserted and deleted by hand.
TEST_F(PlanEditRecordsTest, HandEditsKeepWhatEachPieceCarriesAndEveryFigureFollows)
{
    for (const auto& [name, thickness] : {std::pair{"ABS", 2}, std::pair{"PVC", 1}}) {
        edgeband_as_number band;
        band.name = my_w_string(name);
        band.thickness = thickness;
        project.edge_band_catalog.add(band);
    }
    f2D->cbCant->setChecked(true);
    f2D->cbGrinding->setChecked(true);
    f2D->cbCustomerName->setChecked(true);
    f2D->cbDemandGrainDirection->setChecked(true);
    f2D->cbInventoryGrainDirection->setChecked(true);
    fTechnicalSettingsGeneral->cbScadeCant->setChecked(true);
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    fTechnicalSettings2D->eLatimeMinimaUtilizabila2D->setText(QStringLiteral("150"));

    gui::DataGrid& d = *f2D->sgParts;
    struct Row {
        const char* length;
        const char* width;
        const char* quantity;
        int grain;
        const char* customer;
        const char* label;
        int bandCol;
        const char* band;
        int grindingCol;
    };
    const Row rows[] = {
        {"700", "400", "3", 1, "Ann", "door", project.parts_band_top_col, "ABS", project.parts_grinding_bottom_col},
        {"500", "300", "4", 2, "Bob", "shelf", project.parts_band_right_col, "ABS", project.parts_grinding_top_col},
        {"300", "200", "3", 0, "Cy", "back", project.parts_band_bottom_col, "PVC", project.parts_grinding_left_col},
    };
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        const int row = demandRowOf(i);
        demandRow(i, r.length, r.width, r.quantity);
        choose(d, project.parts_grain_col, row, r.grain);
        type(d, project.parts_customer_col, row, r.customer);
        type(d, project.parts_label_col, row, r.label);
        type(d, r.bandCol, row, r.band);
        type(d, project.parts_band_left_col, row, QStringLiteral("PVC"));
        type(d, r.grindingCol, row, QStringLiteral("1"));
    }
    stockRow(0, "2800", "2070", "2");
    choose(*f2D->sgStock, project.stock_grain_col, f2D->sgStock->firstDataRow(), 1);
    type(*f2D->sgStock, project.stock_price_col, f2D->sgStock->firstDataRow(), QStringLiteral("40"));
    run();
    ASSERT_EQ(sheets(), 1);
    takeRecords();
    // The run gave every piece what its row carries.
    for (int i = 0; i < 3; ++i) {
        const int k = pieceOfRow(i);
        ASSERT_GE(k, 0) << i;
        const TFractionalPiece2D& p = plan().pieces[k];
        EXPECT_EQ(p.customer.text, QString::fromLatin1(rows[i].customer).toStdU16String());
        EXPECT_EQ(p.grain, rows[i].grain);
        EXPECT_EQ(p.label.text, QString::fromLatin1(rows[i].label).toStdU16String());
    }
    ASSERT_EQ(afterEdit(), "");

    // Moved into the large offcut, with a right click on the way: a
    // grain-bound piece does not turn.
    {
        SCOPED_TRACE("move");
        const std::string before = dump(plan());
        const TFractionalPiece2D piece = plan().pieces[pieceOfRow(0)];
        const TFractionalWaste w = plan().wastes[largestWaste()];
        const QPoint from = middleOf(piece);
        const QPoint to = dropFor(piece, D(w.top_x) + 30, D(w.top_y) + 30);
        press(from);
        moveTo((from + to) / 2);
        press((from + to) / 2, Qt::RightButton);
        release((from + to) / 2, Qt::RightButton);
        ASSERT_NE(f2D->DraggedPiece, nullptr);
        EXPECT_EQ(f2D->DraggedPiece->manually_rotated, 0);
        moveTo(to);
        release(to);
        QCoreApplication::processEvents();
        EXPECT_NE(dump(plan()), before);
        EXPECT_EQ(afterEdit(), "");
    }
    // Turned on the way: a piece free to turn turns, its bands with it.
    {
        SCOPED_TRACE("turn");
        auto turned = [&] {
            int n = 0;
            for (int i = 0; i < plan().num_pieces; ++i)
                n += plan().pieces[i].source_row == demandRowOf(2) && plan().pieces[i].rotated ? 1 : 0;
            return n;
        };
        const int turnedBefore = turned();
        const TFractionalPiece2D piece = plan().pieces[pieceOfRow(2)];
        const TFractionalWaste w = plan().wastes[largestWaste()];
        const QPoint from = middleOf(piece);
        const QPoint to = dropFor(piece, D(w.top_x) + 20, D(w.top_y) + 20);
        press(from);
        moveTo((from + to) / 2);
        press((from + to) / 2, Qt::RightButton);
        release((from + to) / 2, Qt::RightButton);
        ASSERT_NE(f2D->DraggedPiece, nullptr);
        EXPECT_EQ(f2D->DraggedPiece->manually_rotated, 1);
        moveTo(to);
        release(to);
        QCoreApplication::processEvents();
        EXPECT_NE(turned(), turnedBefore);
        EXPECT_EQ(afterEdit(), "");
    }
    // Parked, refused a turn on its label, and dropped back.
    {
        SCOPED_TRACE("park and drop back");
        drag(middleOf(plan().pieces[pieceOfRow(1)]), parkingPoint());
        ASSERT_EQ(f2D->parkedLabels().size(), 1);
        EXPECT_EQ(afterEdit(), "");
        QLabel* parked = f2D->parkedLabels().front();
        const QString caption = parked->text();
        QTest::mouseClick(parked, Qt::RightButton, {}, QPoint(3, 3));
        EXPECT_EQ(parked->text(), caption);
        const TFractionalWaste w = plan().wastes[largestWaste()];
        dragLabel(parked, at(D(w.top_x) + 10, D(w.top_y) + 10));
        EXPECT_TRUE(f2D->parkedLabels().isEmpty());
        EXPECT_EQ(afterEdit(), "");
    }
    // Inserted into an offcut: the new demand row's piece carries what the
    // row says, as a run would have made it.
    {
        SCOPED_TRACE("insert");
        const TFractionalWaste w = plan().wastes[largestWaste()];
        const int piecesBefore = plan().num_pieces;
        insertPiece(at(D(w.top_x) + 20, D(w.top_y) + 20), QStringLiteral("250"), QStringLiteral("160"),
                    QStringLiteral("Dee"), QStringLiteral("1"));
        ASSERT_EQ(plan().num_pieces, piecesBefore + 1);
        m_total += plan().quantity;
        const TFractionalPiece2D& added = plan().pieces[pieceOfGridRow(d.rowCount() - 1)];
        EXPECT_EQ(added.customer.text, u"Dee");
        EXPECT_EQ(added.label.text, u"added");
        EXPECT_EQ(D(added.grinding.top_thick), 1.0);
        EXPECT_EQ(added.array_index, g_engine->parts->count - 1);
        noteRecord(added);
        EXPECT_EQ(afterEdit(), "");
    }
    // Deleted.
    {
        SCOPED_TRACE("delete");
        popupCommandAt(middleOf(plan().pieces[pieceOfRow(0)]), QStringLiteral("Delete piece"));
        m_total -= plan().quantity;
        EXPECT_EQ(afterEdit(), "");
    }
    // For a look by a person: SAWRILL_PLAN_RECORDS_PNG=/tmp/records.png.
    if (const char* png = std::getenv("SAWRILL_PLAN_RECORDS_PNG"))
        f2D->grab().save(QString::fromLocal8Bit(png));
}

// A kitchen job on several sheets, edited by hand on two of them (moved,
// turned, parked and dropped on the other sheet, one left parked, deleted,
// inserted, a cut broken), then accepted: the demand loses exactly the
// pieces the edited plans hold, the stock exactly the sheets they use; Undo
// Accept puts both grids back cell for cell.
TEST_F(PlanEditRecordsTest, AcceptAfterHandEditsTakesWhatTheEditedPlansHold)
{
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    fTechnicalSettings2D->eLatimeMinimaUtilizabila2D->setText(QStringLiteral("300"));
    gui::DataGrid& d = *f2D->sgParts;
    gui::DataGrid& st = *f2D->sgStock;
    const char* labels[] = {"side", "shelf", "front", "plinth"};
    demandRow(0, "700", "400", "4");
    demandRow(1, "500", "300", "4");
    demandRow(2, "300", "200", "8");
    demandRow(3, "450", "120", "5");
    for (int i = 0; i < 4; ++i)
        type(d, project.parts_label_col, demandRowOf(i), QString::fromLatin1(labels[i]));
    stockRow(0, "2000", "1000", "6");
    type(st, project.stock_price_col, st.firstDataRow(), QStringLiteral("40"));
    run();
    ASSERT_GE(sheets(), 2);
    takeRecords();
    const int second = 1;
    const int first = 0;

    // Sheet 2: a small piece into the big offcut, then a piece inserted.
    showSheet(second);
    {
        const int k = pieceOfRow(2) >= 0 ? pieceOfRow(2) : pieceOfRow(3);
        ASSERT_GE(k, 0) << dump(plan());
        const TFractionalPiece2D piece = plan().pieces[k];
        const TFractionalWaste w = plan().wastes[largestWaste()];
        drag(middleOf(piece), dropFor(piece, D(w.top_x) + 30, D(w.top_y) + 30));
        ASSERT_EQ(afterEdit(), "");
        const TFractionalWaste v = plan().wastes[largestWaste()];
        const int piecesBefore = plan().num_pieces;
        insertPiece(at(D(v.top_x) + 20, D(v.top_y) + 20), QStringLiteral("320"), QStringLiteral("310"),
                    QStringLiteral("Eve"), QString());
        ASSERT_EQ(plan().num_pieces, piecesBefore + 1) << dump(plan());
        m_total += plan().quantity;
        noteRecord(plan().pieces[pieceOfGridRow(d.rowCount() - 1)]);
        ASSERT_EQ(afterEdit(), "");
    }
    // Sheet 1: a piece turned on its way into an offcut, one deleted, one
    // parked and dropped on sheet 2, one left parked.
    showSheet(first);
    {
        const TFractionalPiece2D piece = plan().pieces[pieceOfRow(1) >= 0 ? pieceOfRow(1) : 0];
        const TFractionalWaste w = plan().wastes[largestWaste()];
        const QPoint from = middleOf(piece);
        const QPoint to = dropFor(piece, D(w.top_x) + 10, D(w.top_y) + 10);
        press(from);
        moveTo((from + to) / 2);
        press((from + to) / 2, Qt::RightButton);
        release((from + to) / 2, Qt::RightButton);
        moveTo(to);
        release(to);
        QCoreApplication::processEvents();
        ASSERT_EQ(afterEdit(), "");
        popupCommandAt(middleOf(plan().pieces[0]), QStringLiteral("Delete piece"));
        m_total -= plan().quantity;
        ASSERT_EQ(afterEdit(), "");
        int small = pieceOfRow(3) >= 0 ? pieceOfRow(3) : pieceOfRow(2);
        ASSERT_GE(small, 0) << dump(plan());
        drag(middleOf(plan().pieces[small]), parkingPoint(40));
        drag(middleOf(plan().pieces[0]), parkingPoint(140));
        ASSERT_EQ(f2D->parkedLabels().size(), 2);
        ASSERT_EQ(afterEdit(), "");
    }
    showSheet(second);
    {
        const TFractionalWaste w = plan().wastes[largestWaste()];
        dragLabel(f2D->parkedLabels().front(), at(D(w.top_x) + 10, D(w.top_y) + 10));
        ASSERT_EQ(f2D->parkedLabels().size(), 1) << "the offcut takes the parked piece";
        ASSERT_EQ(afterEdit(), "");
        QPoint onCut;
        ASSERT_TRUE(breakablePoint(onCut)) << dump(plan());
        const std::string before = dump(plan());
        popupCommandAt(onCut, QStringLiteral("Break the cut"));
        EXPECT_NE(dump(plan()), before);
        ASSERT_EQ(afterEdit(), "");
    }

    // What the edited plans hold, by demand grid row, and the sheets they use.
    std::map<int, long long> cut;
    int sheetsUsed = 0;
    long long reusableOffcuts = 0;
    for (int s = 0; s < sheets(); ++s) {
        const Solution2D& p = sheet(s);
        if (p.num_pieces == 0)
            continue;
        sheetsUsed += p.quantity;
        for (int i = 0; i < p.num_pieces; ++i)
            cut[p.pieces[i].source_row] += p.quantity;
        for (int i = 0; i < p.num_wastes; ++i)
            if (D(p.wastes[i].length) >= 300 && D(p.wastes[i].width) >= 300)
                reusableOffcuts += p.quantity;
    }
    std::map<std::string, long long> demandLeft; // by label
    for (int row = d.firstDataRow(); row < d.rowCount(); ++row) {
        const long long left = d.cellText(project.parts_quantity_col, row).toLongLong() - cut[row];
        ASSERT_GE(left, 0) << row;
        if (left > 0)
            demandLeft[d.cellText(project.parts_label_col, row).toStdString()] = left;
    }
    ASSERT_FALSE(demandLeft.empty()) << "the parked piece stays in the demand";
    const std::vector<std::string> demandBefore = gridCells(d);
    const std::vector<std::string> stockBefore = gridCells(st);

    gui::ScriptedResponder script;
    f2D->btnAccept->click();
    script.verifyDone();
    ASSERT_TRUE(f2D->UndoAccept1->isEnabled());

    std::map<std::string, long long> demandAfter;
    for (int row = d.firstDataRow(); row < d.rowCount(); ++row)
        if (!d.cellText(project.parts_length_col, row).isEmpty())
            demandAfter[d.cellText(project.parts_label_col, row).toStdString()] =
                d.cellText(project.parts_quantity_col, row).toLongLong();
    EXPECT_EQ(demandAfter, demandLeft);
    EXPECT_EQ(st.cellText(project.stock_quantity_col, st.firstDataRow()).toInt(), 6 - sheetsUsed);
    long long offcutRows = 0;
    for (int row = st.firstDataRow() + 1; row < st.rowCount(); ++row)
        offcutRows += st.cellText(project.stock_quantity_col, row).toLongLong();
    EXPECT_EQ(offcutRows, reusableOffcuts);

    f2D->UndoAccept1->trigger();
    script.verifyDone();
    EXPECT_EQ(gridCells(d), demandBefore);
    EXPECT_EQ(gridCells(st), stockBefore);
}

// A sheet whose only piece is parked cuts nothing: an accept leaves it in
// the stock, returns no offcut of it, and the parked piece stays in the
// demand; the statistics count no such sheet.
TEST_F(PlanEditRecordsTest, ASheetEmptiedByHandIsNotTakenFromTheStock)
{
    fTechnicalSettings2D->eGrosimeaTaieturii2D->setText(QStringLiteral("4"));
    fTechnicalSettings2D->eLatimeMinimaUtilizabila2D->setText(QStringLiteral("300"));
    demandRow(0, "990", "990", "3");
    stockRow(0, "2000", "1000", "3");
    // A named sheet: an offcut of its whole size would not join its row.
    type(*f2D->sgStock, project.stock_label_col, f2D->sgStock->firstDataRow(), QStringLiteral("birch"));
    run();
    ASSERT_EQ(sheets(), 2);
    takeRecords();
    const int lone = sheet(0).num_pieces == 1 ? 0 : 1;
    ASSERT_EQ(sheet(lone).num_pieces, 1);
    showSheet(lone);
    drag(middleOf(plan().pieces[0]), parkingPoint());
    ASSERT_EQ(plan().num_pieces, 0);
    ASSERT_EQ(f2D->parkedLabels().size(), 1);
    ASSERT_EQ(afterEdit(), "");
    EXPECT_DOUBLE_EQ(D(ParseFraction(f2D->pgMaterialStatistics2D->cellText(4, 1).toStdU16String())), 2000.0 * 1000);

    gui::ScriptedResponder script;
    f2D->btnAccept->click();
    script.verifyDone();
    gui::DataGrid& st = *f2D->sgStock;
    ASSERT_EQ(st.dataRowCount(), 1) << "no offcut comes back";
    EXPECT_EQ(st.cellText(project.stock_quantity_col, st.firstDataRow()), QStringLiteral("2"));
    EXPECT_EQ(f2D->sgParts->cellText(project.parts_quantity_col, f2D->sgParts->firstDataRow()), QStringLiteral("1"));
}

// The piece dialog filled from the keyboard as a person fills it: typed into
// the field that has the focus, Tab to the next one down the form, Return
// for OK. Every field lands in the new demand row and in the piece.
TEST_F(PlanEditRecordsTest, InsertedPieceTypedWithTabCarriesEveryField)
{
    f2D->cbCustomerName->setChecked(true);
    sampleRun();
    gui::DataGrid& d = *f2D->sgParts;
    const int rowsBefore = d.rowCount();
    const TFractionalWaste w = plan().wastes[largestWaste()];
    rightClick(at(D(w.top_x) + 20, D(w.top_y) + 20));
    ASSERT_TRUE(popupOpen());
    ASSERT_EQ(f2D->miImage->text(), QStringLiteral("Insert piece"));
    gui::ScriptedResponder script;
    script.expectModal(
        [](gui::Form& form) {
            EXPECT_TRUE(gui::test::showActive(form));
            auto type = [](const QString& text) {
                QWidget* focused = QApplication::focusWidget();
                EXPECT_NE(focused, nullptr);
                if (focused)
                    QTest::keyClicks(focused, text);
            };
            auto key = [](Qt::Key k) {
                if (QWidget* focused = QApplication::focusWidget())
                    QTest::keyClick(focused, k);
            };
            type(QStringLiteral("320"));
            key(Qt::Key_Tab);
            type(QStringLiteral("210"));
            key(Qt::Key_Tab);
            type(QStringLiteral("drawer"));
            key(Qt::Key_Tab);
            type(QStringLiteral("Eve"));
            key(Qt::Key_Tab);
            key(Qt::Key_Space); // the rotation box below the customer
            key(Qt::Key_Return);
            form.hide();
            return gui::ModalResult::None;
        },
        QStringLiteral("fPiesaComanda"));
    chooseCommand();
    script.verifyDone();

    ASSERT_EQ(d.rowCount(), rowsBefore + 1);
    const int row = d.rowCount() - 1;
    EXPECT_EQ(d.cellText(project.parts_length_col, row), QStringLiteral("320"));
    EXPECT_EQ(d.cellText(project.parts_width_col, row), QStringLiteral("210"));
    EXPECT_EQ(d.cellText(project.parts_label_col, row), QStringLiteral("drawer"));
    EXPECT_EQ(d.cellText(project.parts_customer_col, row), QStringLiteral("Eve"));
    EXPECT_GT(d.colWidth(project.parts_customer_col), 0) << "the customer column is shown";
    const int k = pieceOfGridRow(row);
    ASSERT_GE(k, 0) << dump(plan());
    EXPECT_EQ(plan().pieces[k].customer.text, u"Eve");
    EXPECT_EQ(plan().pieces[k].label.text, u"drawer");
    EXPECT_FALSE(d.isChecked(project.parts_rotation_col, row)) << "the rotation box was turned off";
}

} // namespace
