#pragma once
// The optimisation controller: the one object between the main window's
// records and the two cutting engines. A run takes the demand, the stock
// and the technical parameters the caller has put into it, cuts them into
// groups of one material (and, for bars, one width), scales every group to
// whole engine units, drives the sheet engine and then the bar engine, and
// keeps the distinct layouts they return, in the user's units, together
// with the statistics of the run. Accept takes a result out of the
// inventory and keeps what Undo Accept needs to put it back.
//
// The controller knows no form: it reaches the main window only through the
// progress closure of a run and the grid callbacks of Accept, Undo Accept
// and the sample data.
//
// The members are spread over several files, each named for what it does:
// controller.cpp (life cycle), run.cpp (the run and its phases), scaling.cpp
// (integer scales), feeding_2d.cpp and feeding_1d.cpp (loading the engines),
// solutions_2d.cpp and solutions_1d.cpp (layouts from the engines' results),
// statistics.cpp, accept.cpp; unit_conversion.h holds the arithmetic of
// engine units.

#include "model/extra_components.h"
#include "model/fractional_double.h"
#include "model/lista.h"
#include "model/parameters_2d.h"
#include "model/plan_lists.h"
#include "model/part_as_number_2d.h"
#include "model/run_outcome.h"
#include "model/run_statistics.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "model/stock_as_number_2d.h"
#include "model/user_data.h"
#include "control/plans_key.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCut1D;
class TCut2D;

// The largest scaled value the engines are given: a tenth of the largest
// 32-bit integer, so that an engine may add a few sizes without overflow.
inline constexpr double kScaledValueLimit = 214748364.0;

class _cutting_software_2d {
public:
    using ProgressFunction = std::function<void()>;
    using ClearGridFunction = std::function<void()>;
    using PartsGridFunction = std::function<void(parts_array_2d*)>;
    using StockGridFunction = std::function<void(stock_array_2d*)>;
    using DemandComponentsGridFunction = std::function<void(TSimpleExtraComponentsList*)>;
    using CatalogGridFunction = std::function<void(TExtraComponentsList*)>;

    // The most engine entries (pieces, or sheets or bars) one group may
    // expand into; a demand beyond it is refused rather than allocated.
    static constexpr int64_t kMaxEngineEntries = 1000000;

    _cutting_software_2d();
    ~_cutting_software_2d();
    _cutting_software_2d(const _cutting_software_2d&) = delete;
    _cutting_software_2d& operator=(const _cutting_software_2d&) = delete;

    // --- The run (run.cpp). The caller fills parts, stock, parameters,
    // decimal_2d and decimal_1d first; the seed travels in parameters.
    // The run replaces the plans: it takes the plans' leave.
    TError_ce run_optimization(const PlansKey& key, ProgressFunction progress);
    // Raises the flag and stops the engine at work, which ends its group with
    // the best plans it has found; the phase in progress then ends before its
    // next demand row, and the bar phase is skipped.
    void stop();
    // Deletes every layout of both lists; the lists stay.
    void delete_solutions(const PlansKey& key);
    TError_ce optimize_2d(ProgressFunction progress);
    TError_ce optimize_1d(ProgressFunction progress);

    // --- Integer scales (scaling.cpp). Each returns false on failure and
    // then leaves the value that failed, unscaled, in *offending.
    bool scale_value(const fractional_double& value, double* scale, int32_t* scale_decimals,
                     fractional_double* offending);
    bool check_scaled_value(const fractional_double& value, double* scale, int32_t* scale_decimals,
                            fractional_double* offending);
    // selection 2: a sheet group; 1: a bar group.
    bool find_integer_scale(const parts_array_2d* demand, const stock_array_2d* stock,
                            const parameters_as_number_2d* settings, const fractional_double* extra_values,
                            int32_t extra_count, int32_t selection, double* scale, int32_t* scale_decimals,
                            fractional_double* offending);
    bool find_sheet_scale(const Solution2D* sheet, const parameters_as_number_2d* settings, double* scale,
                          int32_t* scale_decimals, fractional_double* offending);
    bool find_sheet_scale_with_piece(const Solution2D* sheet, const part_as_number_2d* part,
                                     const parameters_as_number_2d* settings, double* scale,
                                     int32_t* scale_decimals, fractional_double* offending);

    // --- Feeding the engines (feeding_2d.cpp, feeding_1d.cpp). The index
    // arrays give each group record's index in parts or stock.
    void set_parameters_2d(const parameters_as_number_2d* settings, TCut2D* engine, double scale);
    void set_parameters_1d(const parameters_as_number_2d* settings, TCut1D* engine, double scale);
    void run_engine_2d(const parts_array_2d* demand, int64_t piece_count, const int32_t* part_indexes,
                       const stock_array_2d* sheets, int64_t sheet_count, const int32_t* stock_indexes,
                       const parameters_as_number_2d* settings);
    void run_engine_1d(const parts_array_2d* demand, int64_t piece_count, const int32_t* part_indexes,
                       const stock_array_2d* bars, int64_t bar_count, const int32_t* stock_indexes,
                       const parameters_as_number_2d* settings);

    // --- The engines' events (solutions_2d.cpp, solutions_1d.cpp); the
    // context is the controller.
    static void on_progress_2d(void* controller);
    static void on_finish_2d(void* controller);
    static void on_progress_1d(void* controller);
    static void on_finish_1d(void* controller);
    static void on_next_method_1d(void* controller);
    static void on_length_run_1d(void* controller);

    // --- Statistics and grouping (statistics.cpp, solutions_2d.cpp).
    void compute_statistics_2d();
    void compute_statistics_1d();
    // Splits every counted sheet layout into single ones; true when any was
    // counted more than once.
    bool ungroup_layouts(const PlansKey& key);
    // Merges equal sheet layouts into one with a count; true when any were
    // merged.
    bool group_identical_layouts(const PlansKey& key);

    // --- Accept, undo and sample data (accept.cpp). A clear or fill
    // function left empty is not called.
    void accept_solution(ClearGridFunction clear_demand_grid, PartsGridFunction fill_demand_grid,
                         ClearGridFunction clear_stock_grid, StockGridFunction fill_stock_grid,
                         ClearGridFunction clear_demand_components_grid,
                         DemandComponentsGridFunction fill_demand_components_grid,
                         ClearGridFunction clear_catalog_grid, CatalogGridFunction fill_catalog_grid);
    void undo_accept(ClearGridFunction clear_demand_grid, PartsGridFunction fill_demand_grid,
                     ClearGridFunction clear_stock_grid, StockGridFunction fill_stock_grid,
                     ClearGridFunction clear_demand_components_grid,
                     DemandComponentsGridFunction fill_demand_components_grid,
                     ClearGridFunction clear_catalog_grid, CatalogGridFunction fill_catalog_grid);
    void fill_sample_data(PartsGridFunction fill_demand_grid, StockGridFunction fill_stock_grid);

    // --- State, in the order of the design.
    uint8_t stop_flag = 0;
    // Undo copies taken by Accept; undo_parts set means Accept can be undone.
    std::unique_ptr<parts_array_2d> undo_parts;
    std::unique_ptr<stock_array_2d> undo_stock;
    std::unique_ptr<TExtraComponentsList> undo_extra_components;
    std::unique_ptr<TSimpleExtraComponentsList> undo_demand_extra_components;
    // The power of ten of the current group (after a run: of its last group).
    double scale = 1.0;
    int32_t scale_decimals = 0;
    std::unique_ptr<TCut2D> cut2d;
    std::unique_ptr<TCut1D> cut1d;
    ProgressFunction progress;
    int32_t placed_pieces_2d = 0;
    int32_t sheet_count = 0;
    int32_t placed_pieces_1d = 0;
    int32_t bar_count = 0;
    double seconds_2d = 0.0;
    double seconds_1d = 0.0;
    uint8_t layouts_merged = 0;
    // The run's input, filled by the caller before the run; owned.
    std::unique_ptr<parts_array_2d> parts;
    std::unique_ptr<stock_array_2d> stock;
    std::unique_ptr<parameters_as_number_2d> parameters;
    // The distinct layouts of the last run: lists of Solution2D* and
    // Solution1D* whose items the controller owns. Anyone may read them,
    // through views that hand out each plan as a const reference and
    // nothing of the lists; changing the lists takes the plans' leave.
    PlanListView<Solution2D> solutions_2d() const { return m_solutions_2d; }
    PlanListView<Solution1D> solutions_1d() const { return m_solutions_1d; }
    TLista& solutions_2d(const PlansKey&) { return m_solutions_2d; }
    TLista& solutions_1d(const PlansKey&) { return m_solutions_1d; }
    // Set and owned by the main window; never deleted here.
    TSimpleExtraComponentsList* demand_extra_components = nullptr;
    TExtraComponentsList* extra_components = nullptr;
    // Statistics of the last run.
    stock_array_2d used_stock_2d;
    stock_array_2d used_stock_1d;
    parts_array_2d used_parts_2d;
    parts_array_2d used_parts_1d;
    garbage_waste_list garbage_waste_2d;
    garbage_waste_list garbage_waste_1d;
    reused_waste_list reused_waste_2d;
    reused_waste_list reused_waste_1d;
    material_utilization_list material_utilization_2d;
    material_utilization_list material_utilization_1d;
    // Set by the Start command: 1 when all the run's 2D (1D) input is in
    // decimal notation, so results are not turned into fractions.
    uint8_t decimal_2d = 1;
    uint8_t decimal_1d = 1;

private:
    TLista m_solutions_2d;
    TLista m_solutions_1d;
    void deleteSolutions();

    // The user_data handed to the engines for one engine run. The engines
    // only carry a token (the record's position plus one), which is looked
    // up with a range check when it comes back.
    intptr_t newUserData(int32_t sourceRow, int32_t arrayIndex);
    const user_data* userDataOf(intptr_t token) const;
    void releaseUserData();

    // The run's records exist even when a caller has released one.
    void ensureRecords();
    void progressNow() const;
    void finish2d();
    void finish1d();
    // Layouts appended since `before`: their label and material, and for
    // sheets whether each piece lies turned.
    void labelNewLayouts2d(int32_t before, const my_w_string& material);
    void labelNewLayouts1d(int32_t before, const my_w_string& material);

    std::vector<user_data> m_userData;
};
