// Accept takes the last result into the inventory: every material of it
// gives one history row, the controller takes the cut pieces and the used
// sheets and bars out of the demand and the stock and adds the reusable
// wastes as stock, and the stock file is saved. The demand's extra
// components leave the extra-components library, and the library file is
// written as the stock file is, so the next start finds the same counts.
// Undo Accept puts both grids and the library back as they were (the library
// file too) and takes the accept's rows out of the histories.
//
// The files an accept changes (the library, the stock with its backup and
// copy, both histories, and any of them set aside because it did not read)
// are written as one batch: all of them or none, whatever fails and even
// when the process is killed halfway (platform/file_batch.h; the next start
// finishes or undoes a batch whose journal was written). Undo Accept is one
// batch too. When a batch is not written, the command is not made: the
// window goes back to what it showed before, which is what the files hold,
// and the message says which file failed.

#include "control/cutting_software_2d.h"
#include "dialogs/extra_components_library.h"
#include "languages/own_text_accept.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_foreign_journal.h"
#include "languages/own_text_journal.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_columns.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/journal_whose.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/window_texts.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/history_records.h"
#include "model/project_settings.h"
#include "model/run_statistics.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "model/stock_history_files.h"
#include "model/xml_codec.h"
#include "output/backup_copies.h"
#include "output/cell_refusal.h"
#include "output/write_failure_reason.h"
#include "platform/file_batch.h"
#include "platform/file_guard.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/localtime.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <any>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

struct Tf2D::AcceptState {
    using CellRow = std::vector<gui::GridCell>;
    // One main grid as it was before an accept: its data rows cell for
    // cell, and which of those rows each record of the run came from.
    struct GridBefore {
        std::vector<CellRow> rows;
        std::map<int, int> rowOfSource; // a run record's source row -> index into rows
    };
    GridBefore demand;
    GridBefore stock;
    // The same rows read as records, to tell them apart.
    parts_array_2d demandRecords;
    stock_array_2d stockRecords;
    bool haveGrids = false;
    // The rows at the tail of each queue that the accept being made put
    // there, until its batch writes them or it is taken back.
    int32_t queued1D = 0;
    int32_t queued2D = 0;
    // The last accept took extra components out of the library: its file
    // is owed until the accept's files are written, then Undo Accept writes
    // the library back.
    bool libraryOwed = false;
    bool libraryWritten = false;
    // The plan the last accept took alone, or null for the whole result.
    Solution2D* onlyPlan = nullptr;
    // The rows the last accept wrote to the history files: Undo Accept takes
    // them out again.
    std::vector<what_to_save_to_history_1d> written1D;
    std::vector<what_to_save_to_history_2d> written2D;

    // Lets the controller undo (or make again) the last accept and refills
    // both grids, from the rows kept of them when `rows` is set.
    static void refill(Tf2D& w, bool undo, const GridBefore& demand, const GridBefore& stock, bool rows);
};

namespace {

using CellRow = Tf2D::AcceptState::CellRow;
using GridBefore = Tf2D::AcceptState::GridBefore;

// A stock row's defect list belongs to one row: a copy of the row gets its
// own copy of the list.
void ownDefects(gui::GridCell& cell)
{
    const gui::CellExtras* extras = cell.extras();
    if (!extras || !extras->rare())
        return;
    const auto* held = std::any_cast<std::shared_ptr<StockDefectsCellData>>(&extras->rare()->object);
    if (held && *held)
        cell.editExtras().editRare().object = std::make_shared<StockDefectsCellData>(**held);
}

CellRow copyRow(const gui::DataGrid& grid, int row, int defectsCol)
{
    CellRow cells;
    cells.reserve(static_cast<size_t>(grid.colCount()));
    for (int col = 0; col < grid.colCount(); ++col) {
        cells.push_back(grid.cell(col, row));
        if (col == defectsCol)
            ownDefects(cells.back());
    }
    return cells;
}

void putRow(gui::DataGrid& grid, int row, const CellRow& cells, int defectsCol)
{
    for (int col = 0; col < grid.colCount() && col < static_cast<int>(cells.size()); ++col) {
        gui::GridCell cell = cells[static_cast<size_t>(col)];
        if (col == defectsCol)
            ownDefects(cell);
        grid.setCell(col, row, cell);
    }
}

void takeRows(GridBefore& before, const gui::DataGrid& grid, int defectsCol)
{
    before.rows.clear();
    before.rowOfSource.clear();
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        before.rows.push_back(copyRow(grid, row, defectsCol));
}

// The grid shows exactly the rows it had before the accept.
void restoreRows(gui::DataGrid& grid, const GridBefore& before, int defectsCol)
{
    if (before.rows.empty())
        return;
    grid.setRowCount(grid.fixedRows() + static_cast<int>(before.rows.size()));
    for (size_t i = 0; i < before.rows.size(); ++i)
        putRow(grid, grid.firstDataRow() + static_cast<int>(i), before.rows[i], defectsCol);
}

// The run reads grain and rotation as the engines want them, not as the grid
// stores them, and no end angles: those never tell two rows apart here.
bool sameDemandLine(const part_as_number_2d& run, const part_as_number_2d& saved, bool withQuantity)
{
    part_as_number_2d line = run;
    line.grain = saved.grain;
    line.allow_rotation = saved.allow_rotation;
    line.a1 = saved.a1;
    line.a2 = saved.a2;
    return line == saved && (!withQuantity || line.quantity == saved.quantity);
}

bool sameStockLine(const stock_as_number_2d& run, const stock_as_number_2d& saved, bool withQuantity)
{
    // The run leaves the grain, and the defects, out under their options.
    stock_as_number_2d line = run;
    line.grain = saved.grain;
    line.defects = saved.defects;
    return line == saved && (!withQuantity || line.quantity == saved.quantity);
}

// Which grid row each record of the run came from. A record names its grid
// row, but the grid may have been sorted since the run: a record takes its
// own row while that row still holds it, else the first free row that does.
template <typename Record, typename Same>
void matchRows(GridBefore& before, const Record* records, int32_t count, const Record* saved, int32_t savedCount,
               int firstDataRow, Same same)
{
    std::vector<bool> taken(static_cast<size_t>(std::max(savedCount, 0)), false);
    std::vector<int32_t> unmatched;
    for (int32_t i = 0; i < count; ++i) {
        const int source = records[i].source_row;
        const int own = source - firstDataRow;
        if (source < 0 || before.rowOfSource.count(source))
            continue;
        if (own >= 0 && own < savedCount && !taken[static_cast<size_t>(own)] && same(records[i], saved[own], true)) {
            taken[static_cast<size_t>(own)] = true;
            before.rowOfSource[source] = own;
        } else {
            unmatched.push_back(i);
        }
    }
    for (int32_t i : unmatched) {
        for (int32_t r = 0; r < savedCount; ++r) {
            if (!taken[static_cast<size_t>(r)] && same(records[i], saved[r], true)) {
                taken[static_cast<size_t>(r)] = true;
                before.rowOfSource[records[i].source_row] = r;
                break;
            }
        }
    }
}

// After the controller has written its records into the grid: a row that
// was there before the accept keeps every cell it had (grain and rotation as
// stored, end angles, defects, use box) with only its new quantity; a new
// row of a reusable waste takes the grain cell of the sheet it was cut from.
template <typename Array, typename Same>
void keepRowCells(gui::DataGrid& grid, const GridBefore& before, const Array& saved, const Array& records,
                  int quantityCol, int grainCol, int defectsCol, Same same)
{
    std::vector<bool> used(before.rows.size(), false);
    for (int32_t k = 0; k < records.count; ++k) {
        const int row = grid.firstDataRow() + k;
        if (!grid.isDataRow(row))
            break;
        const auto& record = records.items[k];
        const auto found = before.rowOfSource.find(record.source_row);
        if (found == before.rowOfSource.end())
            continue;
        const int r = found->second;
        if (r < 0 || r >= saved.count || r >= static_cast<int>(before.rows.size()))
            continue;
        if (!used[static_cast<size_t>(r)] && same(record, saved.items[r], false)) {
            used[static_cast<size_t>(r)] = true;
            putRow(grid, row, before.rows[static_cast<size_t>(r)], defectsCol);
            if (record.quantity != saved.items[r].quantity)
                grid.setCellInt(quantityCol, row, record.quantity);
        } else if (grainCol >= 0 && grainCol < static_cast<int>(before.rows[static_cast<size_t>(r)].size())) {
            grid.setCell(grainCol, row, before.rows[static_cast<size_t>(r)][static_cast<size_t>(grainCol)]);
        }
    }
    RenumberGridRows(grid, grid.firstDataRow());
}

// Raised for as long as the controller refills the grids: the grids' own
// events are no change of data then.
class RefillFlags {
public:
    RefillFlags(bool& demand, bool& stock) : m_demand(demand), m_stock(stock)
    {
        m_demand = true;
        m_stock = true;
    }
    ~RefillFlags()
    {
        m_demand = false;
        m_stock = false;
    }
    RefillFlags(const RefillFlags&) = delete;
    RefillFlags& operator=(const RefillFlags&) = delete;

private:
    bool& m_demand;
    bool& m_stock;
};

// "year/month/day/hour/minute/second", no leading zeros.
std::u16string historyTime()
{
    const platform::LocalDateTime t = platform::localNow();
    const std::string text = std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day) +
                             "/" + std::to_string(t.hour) + "/" + std::to_string(t.minute) + "/" +
                             std::to_string(t.second);
    return std::u16string(text.begin(), text.end());
}

// The current demand file's name without its folder and extension.
std::u16string demandFileTitle()
{
    const std::u16string& path = project.DemandPathAndFileName;
    const size_t cut = path.find_last_of(u"/\\:");
    std::u16string name = cut == std::u16string::npos ? path : path.substr(cut + 1);
    const size_t dot = name.find_last_of(u'.');
    if (dot != std::u16string::npos)
        name.erase(dot);
    return name;
}

struct HistoryFigures {
    my_w_string material;
    fractional_double used;
    fractional_double garbage;
};

// The material rows of a statistics grid (row 0 holds the titles): the
// material, the used area or length and the disposed wastes, by absolute
// column. An empty cell reads as 0.
std::vector<HistoryFigures> statisticsRows(const gui::DataGrid* grid)
{
    std::vector<HistoryFigures> rows;
    for (int r = 1; grid && r < grid->rowCount(); ++r) {
        HistoryFigures f;
        f.material = my_w_string(grid->cellText(0, r).toStdU16String());
        f.used = ParseFraction(grid->cellText(1, r).toStdU16String());
        f.garbage = ParseFraction(grid->cellText(3, r).toStdU16String());
        rows.push_back(f);
    }
    return rows;
}

// The one material of a single sheet plan, through the same text the
// statistics grid would show for it.
HistoryFigures planRow(const Solution2D& plan, const fractional_double& minimalUsefulSize)
{
    material_utilization_list one;
    one.add_sheet(plan, minimalUsefulSize);
    HistoryFigures f;
    if (const material_utilization* m = material_utilization_list::node_data(one.head)) {
        f.material = m->material;
        f.used = ParseFraction(FormatFraction(m->used));
        f.garbage = ParseFraction(FormatFraction(m->garbage_waste));
    }
    return f;
}

template <typename Row>
int32_t queueRows(TLista& queue, const std::vector<HistoryFigures>& figures, const std::u16string& time,
                  const std::u16string& file)
{
    for (const HistoryFigures& f : figures) {
        auto* row = new Row();
        row->time = my_w_string(time);
        row->material = f.material;
        if constexpr (std::is_same_v<Row, what_to_save_to_history_2d>)
            row->total_used_area = f.used;
        else
            row->total_used_length = f.used;
        row->garbage_waste = f.garbage;
        row->filename = my_w_string(file);
        queue.Append(row);
    }
    return static_cast<int32_t>(figures.size());
}

// Deletes the last `n` rows of a queue.
template <typename Row>
void dropTail(TLista* queue, int32_t& n)
{
    while (queue && n > 0 && queue->count > 0) {
        delete static_cast<Row*>(queue->tail->data);
        queue->tail->data = nullptr;
        queue->RemoveNode(queue->tail);
        --n;
    }
    n = 0;
}

// Copies of the last `n` rows of a queue.
template <typename Row>
std::vector<Row> tailRows(const TLista* queue, int32_t n)
{
    std::vector<Row> rows;
    for (TListaNode* node = queue ? queue->tail : nullptr; node && n > 0; node = node->prev, --n)
        if (const auto* row = static_cast<const Row*>(node->data))
            rows.insert(rows.begin(), *row);
    return rows;
}

// "Cannot save the file:" with the file, and below it why, as every other
// failed save says it: where a link led, and the system's reason.
QString cannotSaveAcceptFile(const std::u16string& path, const platform::WriteResult& failed)
{
    return QString::fromStdU16String(::cannotSaveText(path, writeFailureReason(failed)));
}

// Copies of every row of a queue, and the queue made of such copies again:
// a batch that is not written gives back the rows it took.
template <typename Row>
std::vector<Row> queueRowsNow(const TLista* queue)
{
    return tailRows<Row>(queue, queue ? queue->count : 0);
}

template <typename Row>
void refillQueue(TLista* queue, const std::vector<Row>& rows)
{
    if (!queue)
        return;
    int32_t all = queue->count;
    dropTail<Row>(queue, all);
    for (const Row& row : rows)
        queue->Append(new Row(row));
}

// A history file that does not read is the user's data all the same: within
// the batch its bytes are set aside under "<name>.damaged" (the name goes to
// `aside`) and a fresh history takes its place. False when the file can be
// neither read nor moved.
bool makeRoomForHistory(const std::u16string& path, std::string& aside, platform::WriteResult& failed)
{
    aside.clear();
    if (HistoryFileReadable(path))
        return true;
    // A folder in the history's place is no history to keep; nor can one
    // be written there, which the system would say so.
    if (platform::folderExists(platform::utf16ToUtf8(path))) {
        failed = platform::WriteResult();
        failed.path = platform::utf16ToUtf8(path);
        failed.error = EISDIR;
        return false;
    }
    // A history that may not be set aside says why, rather than the append's
    // failure that sent it here.
    platform::WriteResult refused;
    aside = platform::moveAside(platform::utf16ToUtf8(path), ".damaged", &refused);
    if (aside.empty() && refused.wasRefused())
        failed = refused;
    return !aside.empty();
}

// The queued rows go to the history file, within the batch: appended to a
// history that reads, or as the first rows of a fresh one. Written rows
// leave the queue.
template <typename Row, typename Array>
bool writeQueuedRows(TLista* queue, const std::u16string& path,
                     platform::WriteResult (*append)(std::u16string_view, TLista&),
                     platform::WriteResult (*save)(std::u16string_view, const Array&), std::string& aside,
                     platform::WriteResult& failed)
{
    aside.clear();
    failed = platform::WriteResult(true);
    if (!queue || queue->count <= 0)
        return true;
    // A history that reads takes the rows at once, read only the once; only
    // one the append could not take is looked at again.
    failed = append(path, *queue);
    if (failed)
        return true;
    if (!makeRoomForHistory(path, aside, failed))
        return false;
    if (aside.empty())
        return false;
    const std::vector<Row> rows = queueRowsNow<Row>(queue);
    Array fresh;
    fresh.resize(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        fresh.items[i] = rows[i];
    failed = save(path, fresh);
    if (!failed)
        return false;
    int32_t all = queue->count;
    dropTail<Row>(queue, all);
    return true;
}

// Undo Accept takes the accept's rows out of the history again. A history
// that no longer reads is set aside whole, rows and all, for a fresh one.
template <typename Row, typename Array>
bool takeRowsOut(const std::u16string& path, const std::vector<Row>& rows,
                 platform::WriteResult (*remove)(std::u16string_view, const std::vector<Row>&),
                 platform::WriteResult (*save)(std::u16string_view, const Array&), std::string& aside,
                 platform::WriteResult& failed)
{
    aside.clear();
    failed = platform::WriteResult(true);
    if (rows.empty())
        return true;
    // As above: the history is read once when it reads.
    failed = remove(path, rows);
    if (failed)
        return true;
    if (!makeRoomForHistory(path, aside, failed))
        return false;
    if (aside.empty())
        return false;
    failed = save(path, Array());
    return static_cast<bool>(failed);
}

// Appends the queue to its history file in the working folder. A file that
// cannot be written keeps every row queued; the caller says so.
bool writeQueue(TLista* queue, const char16_t* fileName, platform::WriteResult (*append)(std::u16string_view, TLista&))
{
    if (!queue || queue->count <= 0)
        return true;
    // Without a working folder the name alone would land wherever the
    // program was started.
    return !project.WorkingDir.empty() && append(project.WorkingDir + fileName, *queue);
}

// A start obeys the journal of a killed batch only for files it knows this
// program writes: the stock file, its copy and the library count among them
// wherever they lie only as the settings place them. So the settings name
// them before a batch writes them (and before the batch opens, since the
// settings file is no part of it).
void storeDataFilePaths(const std::string& key)
{
    try {
        project.store_data_file_paths(key);
    } catch (const std::exception&) {
        // A settings store that cannot take them: a journal naming such a
        // file is set aside at the start, said, and the file kept as it is.
    }
}

// Writes the extra-components library where the program keeps it, with its
// time-stamped backup, as the editor's OK does; `written` gets the name
// really written, for the settings once the batch is in place. Nothing is
// said here: a failure, and a backup copy not written, go to `words` for
// the command's one message. The list in memory stays as it is.
bool writeExtraComponentsLibrary(const TExtraComponentsList& library, std::u16string& written,
                                 LibrarySaveWords& words)
{
    if (project.WorkingDir.empty())
        return false;
    std::u16string path = project.ExtraComponentsPathAndFileName;
    if (path.empty())
        path = project.WorkingDir + u"extracomponents.xml";
    QString name;
    if (!SaveExtraComponentsLibraryWithBackup(QString::fromStdU16String(project.WorkingDir),
                                              QString::fromStdU16String(path), library, &name, &words))
        return false;
    written = name.toStdU16String();
    return true;
}

} // namespace

// An accept's rows are written with its stock, in one batch, or taken back
// with it: no row waits in the queues beyond the command that made it. These
// write what a queue still holds, should an older path have left a row there.
void Tf2D::SaveHistory1D()
{
    writeQueue(PendingHistory1D.get(), u"history1d.xml", AppendHistory1DXmlFile);
}

void Tf2D::SaveHistory2D()
{
    writeQueue(PendingHistory2D.get(), u"history2d.xml", AppendHistory2DXmlFile);
}

void Tf2D::btnAcceptClick()
{
    acceptResult(nullptr);
}

void Tf2D::miAcceptCurrentClick()
{
    if (Solution2D* plan = activeSheetPlan())
        acceptResult(plan);
}

void Tf2D::AcceptState::refill(Tf2D& w, bool undo, const GridBefore& demand, const GridBefore& stock, bool rows)
{
    // The controller's records lose what the grids store beyond a run's
    // needs (grain and rotation as stored, end angles, defects): the grids
    // come back from their own rows.
    const int defectsCol = project.stock_defects_col;
    try {
        RefillFlags flags(w.GridsRefilling, w.m_rewritingStock);
        auto fillDemand = [&w, &demand, rows](parts_array_2d* parts) {
            w.PartsToMainDemandGrid(parts);
            if (rows)
                restoreRows(*w.sgParts, demand, -1);
        };
        auto fillStock = [&w, &stock, rows, defectsCol](stock_array_2d* s) {
            w.StockToMainStockGrid(s);
            if (rows)
                restoreRows(*w.sgStock, stock, defectsCol);
        };
        if (undo) {
            g_engine->undo_accept([&w] { w.ClearMainDemandGrid(); }, fillDemand, [&w] { w.ClearMainStockGrid(); },
                                  fillStock, {}, {}, {}, {});
        } else {
            Plans::AcceptedOnly only(*g_engine, w.m_accept->onlyPlan);
            g_engine->accept_solution([&w] { w.ClearMainDemandGrid(); }, fillDemand,
                                      [&w] { w.ClearMainStockGrid(); }, fillStock, {}, {}, {}, {});
        }
    } catch (const std::exception& e) {
        gui::Interaction::error(QString::fromUtf8(e.what()));
    }
}

void Tf2D::acceptResult(Solution2D* onlyPlan)
{
    // A run works on the controller's data; and a result is accepted only
    // while Accept is offered: once accepted, only Undo Accept or a new run
    // brings a result to accept.
    if (RunInProgress || !g_engine || !m_plans.acceptOffered() || g_engine->undo_parts)
        return;
    if (g_engine->solutions_2d().count() == 0 && g_engine->solutions_1d().count() == 0)
        return;
    // Plans made from other data than the grids, the settings and the
    // catalogs hold now would take the wrong pieces out of the stock.
    // The stock grid is read once, for this check and for the accept: no
    // event is handled between the two, so the grid cannot change.
    std::optional<stock_array_2d> stockNow;
    if (m_plans.checked()) {
        try {
            stockNow.emplace();
            StockFromMainStockGrid(*stockNow);
        } catch (...) {
            stockNow.reset();
        }
        if (plansOutdated(currentRunInputs(stockNow ? &*stockNow : nullptr)))
            return;
    }
    // Only a whole result takes the demand's extra components.
    const bool takesComponents = !onlyPlan && g_engine->extra_components && g_engine->demand_extra_components &&
                                 g_engine->demand_extra_components->count > 0;
    // The files the accept writes, as this window read them: refused whole,
    // before anything changes, when another window changed one since (its
    // result came from another stock) or a kept journal holds one.
    std::vector<std::u16string> files = stockFiles();
    if (onlyPlan || g_engine->solutions_2d().count() > 0)
        files.push_back(historyFile(true));
    if (!onlyPlan && g_engine->solutions_1d().count() > 0)
        files.push_back(historyFile(false));
    if (takesComponents)
        files.push_back(libraryFile());
    if (!mayWriteDataFiles(files))
        return;
    // Every file the batch writes, rows an earlier save could not write
    // among them, that this person may not write: refused whole, said once.
    // The stock's copy is no file of that kind: one that may not be written
    // is left out of the batch, which is written without it, and its
    // failure is the copy's (its offer comes once the Accept is made).
    std::vector<std::u16string> batchFiles = files;
    batchFiles.erase(batchFiles.begin() + 1);
    if (PendingHistory1D && PendingHistory1D->count > 0)
        batchFiles.push_back(historyFile(false));
    if (PendingHistory2D && PendingHistory2D->count > 0)
        batchFiles.push_back(historyFile(true));
    if (!mayWriteEveryBatchFile(batchFiles, false))
        return;
    if (!m_accept)
        m_accept = std::make_shared<AcceptState>();
    AcceptState& state = *m_accept;

    std::vector<HistoryFigures> rows2D;
    std::vector<HistoryFigures> rows1D;
    if (onlyPlan) {
        rows2D.push_back(planRow(*onlyPlan, g_engine->parameters ? g_engine->parameters->minimal_useful_size_2d
                                                                   : fractional_double()));
    } else {
        if (g_engine->solutions_2d().count() > 0)
            rows2D = statisticsRows(pgMaterialStatistics2D);
        if (g_engine->solutions_1d().count() > 0)
            rows1D = statisticsRows(pgMaterialStatistics1D);
    }

    // The grids as they are now, for the refill and for Undo Accept.
    state.haveGrids = false;
    takeRows(state.demand, *sgParts, -1);
    takeRows(state.stock, *sgStock, project.stock_defects_col);
    state.demandRecords.clear();
    state.stockRecords.clear();
    try {
        PartsFromMainDemandGrid(state.demandRecords);
        if (stockNow)
            state.stockRecords = std::move(*stockNow);
        else
            StockFromMainStockGrid(state.stockRecords);
        if (g_engine->parts)
            matchRows(state.demand, g_engine->parts->items, g_engine->parts->count, state.demandRecords.items,
                      state.demandRecords.count, sgParts->firstDataRow(), sameDemandLine);
        if (g_engine->stock)
            matchRows(state.stock, g_engine->stock->items, g_engine->stock->count, state.stockRecords.items,
                      state.stockRecords.count, sgStock->firstDataRow(), sameStockLine);
    } catch (const std::exception&) {
        // A row that does not read keeps only what the controller writes.
        state.demand.rowOfSource.clear();
        state.stock.rowOfSource.clear();
    }
    state.haveGrids = true;

    const int demandQuantityCol = project.parts_quantity_col;
    const int stockQuantityCol = project.stock_quantity_col;
    const int stockGrainCol = project.stock_grain_col;
    const int defectsCol = project.stock_defects_col;
    try {
        RefillFlags flags(GridsRefilling, m_rewritingStock);
        Plans::AcceptedOnly only(*g_engine, onlyPlan);
        // The extra-components grids belong to dialogs that refill
        // themselves from the lists when shown: nothing to refill here.
        g_engine->accept_solution(
            [this] { ClearMainDemandGrid(); },
            [this, &state, demandQuantityCol](parts_array_2d* parts) {
                PartsToMainDemandGrid(parts);
                if (parts)
                    keepRowCells(*sgParts, state.demand, state.demandRecords, *parts, demandQuantityCol, -1, -1,
                                 sameDemandLine);
            },
            [this] { ClearMainStockGrid(); },
            [this, &state, stockQuantityCol, stockGrainCol, defectsCol](stock_array_2d* stock) {
                StockToMainStockGrid(stock);
                if (stock)
                    keepRowCells(*sgStock, state.stock, state.stockRecords, *stock, stockQuantityCol, stockGrainCol,
                                 defectsCol, sameStockLine);
            },
            {}, {}, {}, {});
    } catch (const std::exception& e) {
        gui::Interaction::error(QString::fromUtf8(e.what()));
        return;
    }

    // The library's counts changed: its file goes with the stock's.
    state.libraryOwed = takesComponents;
    state.libraryWritten = false;
    state.onlyPlan = onlyPlan;
    const std::u16string time = historyTime();
    const std::u16string file = demandFileTitle();
    state.queued2D = queueRows<what_to_save_to_history_2d>(*PendingHistory2D, rows2D, time, file);
    state.queued1D = queueRows<what_to_save_to_history_1d>(*PendingHistory1D, rows1D, time, file);

    AcceptFailure failure;
    // Texts of the histories the check could not keep as they were: said
    // once the command is made, as their readers say them.
    xmlcodec::TextRefusals historyTexts;
    if (!saveAcceptFiles(false, failure)) {
        // Nothing of the accept is on the disk: nothing of it stays in the
        // window either. The controller, the grids, the library in memory
        // and the queues go back to what they were; Accept stays on for
        // another try and there is nothing to undo.
        AcceptState::refill(*this, true, state.demand, state.stock, state.haveGrids);
        dropTail<what_to_save_to_history_1d>(PendingHistory1D.get(), state.queued1D);
        dropTail<what_to_save_to_history_2d>(PendingHistory2D.get(), state.queued2D);
        state.libraryOwed = false;
        state.onlyPlan = nullptr;
        state.haveGrids = false;
        m_plans.acceptNotMade();
        // Refused while another window was saving: the person may try the
        // same Accept again once it is done.
        if (reportAcceptFailure(failure))
            acceptResult(onlyPlan);
        return;
    }
    // The marks of unplaced rows describe the demand before the accept.
    ClearGridColors(*sgParts);
    m_plans.accepted();
    StockChanged = true;
    m_stockAsWritten = true;
    UpdateDemandButtons();
    UpdateInventoryButtons();
    UpdateResultsToolbar(*this);
    // Made: a backup copy its saves could not write is said now, once.
    output::TellBackupsNotWritten(m_backupsNotWritten);
    output::TellAclsNotKept();
    ShowTextRefusals(historyTexts);
    mendCopyLeftOut(failure);
}

void Tf2D::mendCopyLeftOut(const AcceptFailure& failure)
{
    if (failure.copyLeftOut.isEmpty())
        return;
    // The stock file holds the grid; the copy alone is owed, offered now
    // and, when the person cancels, by the next save or the close.
    m_stockCopyAloneOwed = true;
    gui::Interaction::error(failure.copyLeftOut);
    mendStockCopyAlone();
}

bool Tf2D::reportAcceptFailure(const AcceptFailure& failure)
{
    // A file of the batch made one this person may not write while the
    // batch was written: refused at its commit, said with why and that
    // nothing of the command was saved. A copy's is the copy's: once it
    // has another place or none, the command may go again.
    if (failure.refused.refusal == platform::WriteRefusal::NotWritable) {
        gui::Interaction::error(QString::fromStdU16String(cannotSaveText(platform::utf8ToUtf16(failure.refused.path),
                                                                         writeFailureReason(failure.refused))) +
                                QLatin1Char('\n') + lt(failure.undo ? ownTxtUndoAcceptNotSaved : ownTxtAcceptNotSaved));
        m_dataFilesRefused = true;
        return failure.copy && mendStockCopy();
    }
    if (failure.refused.wasRefused())
        return tellWriteRefused(failure.refused);
    if (failure.message.isEmpty())
        return false;
    gui::Interaction::error(failure.message);
    // A stock copy that cannot be written is mended where the copy goes
    // (another place, or none), and the command may go again; the working
    // folder's stock file that cannot be written: another working folder
    // takes it, and the command goes again there. A stock file elsewhere
    // is not helped by one: nothing more is offered.
    if (failure.copy)
        return mendStockCopy();
    return failure.stock && stockTakenByAnotherWorkingFolder();
}

bool Tf2D::saveAcceptFiles(bool undo, AcceptFailure& failure)
{
    AcceptState& state = *m_accept;
    failure = AcceptFailure();
    failure.undo = undo;
    m_backupsNotWritten.clear();
    m_stockCopyWritten = false;
    const std::string journal =
        project.WorkingDir.empty() ? std::string() : platform::utf16ToUtf8(project.WorkingDir) + kAcceptJournalName;
    // An accept left unfinished waits for a start to finish it: its files
    // are not to be touched, and no batch writes a file meanwhile.
    if (platform::journalWaits(journal)) {
        // Only the person's own start finishes it: where another's journal,
        // or one others may write, holds the files, that is said instead.
        const QString whose = journalWhoseLine(journal, true);
        failure.message = whose.isEmpty() ? lt(ownTxtAcceptJournalWaiting) : lt(ownTxtAcceptJournalWaitingWhose).arg(whose);
        return false;
    }
    // What the window holds of the files: a batch that is not written gives
    // all of it back.
    const auto queue1D = queueRowsNow<what_to_save_to_history_1d>(PendingHistory1D.get());
    const auto queue2D = queueRowsNow<what_to_save_to_history_2d>(PendingHistory2D.get());
    const bool stockChanged = StockChanged;
    const std::u16string stockFile = project.InventoryPathAndFileName;
    const std::u16string stockCopy = project.InventoryPathAndFileNameNonXML;
    const std::u16string stockToKeep = m_stockFileToKeep;
    const std::string stockToKeepSuffix = m_stockFileToKeepSuffix;
    std::vector<what_to_save_to_history_1d> written1D;
    std::vector<what_to_save_to_history_2d> written2D;
    if (project.InventoryPathAndFileName.empty())
        project.InventoryPathAndFileName = project.WorkingDir + u"stock2d.xml";
    storeDataFilePaths(registryKey());
    // Histories that did not read, set aside within the batch.
    std::vector<std::pair<std::u16string, std::string>> setAside;
    std::u16string libraryPath;
    QString error;
    bool ok = true;
    bool unchanged = true;
    {
        platform::FileBatch batch(journal);
        // The library writer names a file it cannot write, for the one
        // message of the command.
        const bool library = undo ? state.libraryWritten : state.libraryOwed;
        LibrarySaveWords words;
        if (library && g_engine->extra_components &&
            !writeExtraComponentsLibrary(*g_engine->extra_components, libraryPath, words)) {
            ok = false;
            error = words.error;
            failure.message = lt(undo ? ownTxtUndoAcceptNotSaved : ownTxtAcceptNotSaved);
        }
        if (words.refused.wasRefused())
            failure.refused = words.refused;
        m_backupsNotWritten.insert(m_backupsNotWritten.end(), words.backups.begin(), words.backups.end());
        if (ok && !writeStockGrid(error, &failure.refused)) {
            // Only the copy failed, the stock file and its backup in the
            // batch: the batch is written without it, and the copy's
            // failure said once it is.
            if (m_stockCopyFailed && !failure.refused.wasRefused())
                failure.copyLeftOut = error, error.clear();
            else
                ok = false, failure.stock = true, failure.copy = m_stockCopyFailed;
        }
        if (ok && !project.WorkingDir.empty()) {
            const std::u16string history1D = project.WorkingDir + u"history1d.xml";
            const std::u16string history2D = project.WorkingDir + u"history2d.xml";
            std::string aside1D;
            std::string aside2D;
            platform::WriteResult failed;
            if (undo) {
                // The rows the accept stored go with it.
                if (!takeRowsOut(history1D, state.written1D, RemoveLastHistory1DRows, SaveHistory1DXmlFile, aside1D,
                                 failed))
                    ok = false, error = cannotSaveAcceptFile(history1D, failed);
                else if (!takeRowsOut(history2D, state.written2D, RemoveLastHistory2DRows, SaveHistory2DXmlFile,
                                      aside2D, failed))
                    ok = false, error = cannotSaveAcceptFile(history2D, failed);
            } else {
                // The accept's history rows are stored with its stock.
                written1D = tailRows<what_to_save_to_history_1d>(PendingHistory1D.get(), state.queued1D);
                written2D = tailRows<what_to_save_to_history_2d>(PendingHistory2D.get(), state.queued2D);
                if (!writeQueuedRows<what_to_save_to_history_1d>(PendingHistory1D.get(), history1D,
                                                                 AppendHistory1DXmlFile, SaveHistory1DXmlFile, aside1D,
                                                                 failed))
                    ok = false, error = cannotSaveAcceptFile(history1D, failed);
                else if (!writeQueuedRows<what_to_save_to_history_2d>(PendingHistory2D.get(), history2D,
                                                                      AppendHistory2DXmlFile, SaveHistory2DXmlFile,
                                                                      aside2D, failed))
                    ok = false, error = cannotSaveAcceptFile(history2D, failed);
            }
            if (!aside1D.empty())
                setAside.emplace_back(history1D, aside1D);
            if (!aside2D.empty())
                setAside.emplace_back(history2D, aside2D);
        }
        std::string failed;
        if (ok && !batch.commit(&failed)) {
            const std::u16string path = platform::utf8ToUtf16(failed);
            ok = false;
            unchanged = batch.unchanged();
            // A file that may not be written, with why, as a refusal before
            // the batch would say it.
            if (batch.refusal() == platform::WriteRefusal::NotWritable)
                failure.refused = platform::notWritableRefusal(failed, batch.notWritableBecause());
            else if (batch.refusal() != platform::WriteRefusal::None)
                failure.refused = platform::WriteResult::refused(batch.refusal(), failed, batch.refusedFolder());
            platform::WriteResult notPlaced;
            notPlaced.path = failed;
            notPlaced.error = batch.error();
            error = cannotSaveAcceptFile(path, notPlaced);
            // A stock file that cannot be put in place is a failed stock
            // save.
            failure.copy = !project.InventoryPathAndFileNameNonXML.empty() && path == project.InventoryPathAndFileNameNonXML;
            failure.stock = path == project.InventoryPathAndFileName || failure.copy;
        }
    }
    if (!ok) {
        // Nothing was written, the backup copies neither; the failure is
        // the command's one message. One refused at the write (another
        // window's save came first, a folder that takes no lock) is said
        // as such.
        m_backupsNotWritten.clear();
        if (!unchanged)
            failure.refused = platform::WriteResult();
        // A refusal is said as such; a copy's that may not be written is
        // still the copy's to mend.
        if (failure.refused.wasRefused())
            error.clear(), failure.stock = false,
                           failure.copy = failure.copy && failure.refused.refusal == platform::WriteRefusal::NotWritable;
        failure.copyLeftOut.clear();
        // Nothing was written (or the next start puts back what was): the
        // window keeps what it had.
        refillQueue(PendingHistory1D.get(), queue1D);
        refillQueue(PendingHistory2D.get(), queue2D);
        StockChanged = stockChanged;
        // The stock file is given back too: it does not hold the grid.
        m_stockCopyAloneOwed = false;
        project.InventoryPathAndFileName = stockFile;
        project.InventoryPathAndFileNameNonXML = stockCopy;
        keepStockFileAside(stockToKeep, stockToKeepSuffix == kReplacedStockSuffix ? kReplacedStockSuffix
                                                                                   : kDamagedStockSuffix);
        if (!error.isEmpty()) {
            // Some files written and not put back: no longer "no file was
            // changed"; the next start puts back those that still hold what
            // this command wrote, and names any that does not.
            if (unchanged)
                failure.message = error + QLatin1Char('\n') + lt(undo ? ownTxtUndoAcceptNotSaved : ownTxtAcceptNotSaved);
            else
                failure.message = error + QLatin1Char('\n') +
                                  lt(undo ? ownTxtUndoAcceptNotSavedSomeWritten : ownTxtAcceptNotSavedSomeWritten) +
                                  QLatin1Char('\n') + lt(ownTxtAcceptFilesPutBackAtStart);
        }
        return false;
    }
    noteStockCopyDrive();
    for (const auto& [path, aside] : setAside)
        gui::Interaction::warning(lt(ownTxtHistorySetAside)
                                      .arg(QString::fromStdU16String(path),
                                           QString::fromStdString(platform::extractFileName(aside))));
    if (!libraryPath.empty()) {
        project.ExtraComponentsPathAndFileName = libraryPath;
        project.store_extra_components_path(registryKey());
        guardDataFiles();
    }
    if (undo) {
        state.libraryWritten = false;
        state.written1D.clear();
        state.written2D.clear();
        return true;
    }
    state.libraryWritten = state.libraryOwed;
    state.libraryOwed = false;
    state.queued1D = 0;
    state.queued2D = 0;
    state.written1D = written1D;
    state.written2D = written2D;
    return true;
}

void Tf2D::UndoAccept1Click()
{
    if (RunInProgress || !g_engine || !g_engine->undo_parts || !m_plans.undoAcceptOffered())
        return;
    if (!m_accept)
        m_accept = std::make_shared<AcceptState>();
    AcceptState& state = *m_accept;
    // What the undo writes back must still be what the accept wrote: after
    // another window's accept, this one's stock would give its sheets back.
    std::vector<std::u16string> files = stockFiles();
    if (state.libraryWritten)
        files.push_back(libraryFile());
    if (!state.written1D.empty())
        files.push_back(historyFile(false));
    if (!state.written2D.empty())
        files.push_back(historyFile(true));
    // The copy is left out of the batch where it may not be written (as
    // Accept leaves it out), its offer coming once the undo is made.
    std::vector<std::u16string> batchFiles = files;
    batchFiles.erase(batchFiles.begin() + 1);
    if (!mayWriteDataFiles(files) || !mayWriteEveryBatchFile(batchFiles, true))
        return;
    m_plans.undoing();

    // The grids as the accept left them, in case its undo cannot be written.
    GridBefore demandAccepted;
    GridBefore stockAccepted;
    takeRows(demandAccepted, *sgParts, -1);
    takeRows(stockAccepted, *sgStock, project.stock_defects_col);
    AcceptState::refill(*this, true, state.demand, state.stock, state.haveGrids);
    ClearGridColors(*sgParts);

    // The stock file, the library (when the accept wrote it) and the
    // histories go back together, so that the next start shows no part of
    // an accept that was undone. When they cannot, nothing is undone: the
    // accept is taken again, the window shows what the files still hold,
    // and Undo Accept stays on to try again.
    AcceptFailure failure;
    xmlcodec::TextRefusals historyTexts;
    if (!saveAcceptFiles(true, failure)) {
        AcceptState::refill(*this, false, demandAccepted, stockAccepted, true);
        ClearGridColors(*sgParts);
        m_plans.accepted();
        if (reportAcceptFailure(failure))
            UndoAccept1Click();
        return;
    }
    state.haveGrids = false;
    state.demand = GridBefore();
    state.stock = GridBefore();

    StockChanged = true;
    m_stockAsWritten = true;
    UpdateInventoryButtons();
    DemandChanged = true;
    UpdateDemandButtons();
    UpdateResultsToolbar(*this);
    // The plans are as they were before the accept (no edit could reach
    // them meanwhile), so they may be accepted again.
    const bool plansLeft = g_engine->solutions_2d().count() > 0 || g_engine->solutions_1d().count() > 0;
    m_plans.undone(plansLeft && !ResultsFromFile);

    dropTail<what_to_save_to_history_1d>(PendingHistory1D.get(), state.queued1D);
    dropTail<what_to_save_to_history_2d>(PendingHistory2D.get(), state.queued2D);
    output::TellBackupsNotWritten(m_backupsNotWritten);
    output::TellAclsNotKept();
    ShowTextRefusals(historyTexts);
    mendCopyLeftOut(failure);
}
