// How the main window holds up during a long run: a sheet order of 500
// pieces and a bar order of 10,000 pieces are put into the window's grids
// and started with Start, as a person would. For each the benchmark reports
//   max_gap_ms         the longest the event loop went unserviced while the
//                      run worked (nothing repainted, Stop not heard);
//   head_ms, tail_ms   the time from the press to the loop's first pass, and
//                      from its last pass to the command's return (the
//                      results being shown);
//   window_wall_s      the whole Start command;
//   controller_wall_s  the same run on the controller alone, with no progress
//                      function, on the very records the window handed over;
//   progress_calls     the controller's progress calls during the run, and
//   missed_calls       those that passed without a pass of the loop being
//                      seen (0 means max_gap_ms is measured call to call).
// The reported time is the window's wall time.
//
// Run with QT_QPA_PLATFORM=offscreen (the default here): nothing reaches a
// screen, and every question goes to a scripted responder.

#include "bench/window_instances.h"
#include "control/cutting_software_2d.h"
#include "mainwindow/program.h"
#include "mainwindow/tf2d.h"
#include "model/project_settings.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/scripted_responder.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double millis(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Watches the window's event loop while a run works. Its event posts itself
// again each time it is delivered, and Qt delivers an event posted during
// delivery only on the loop's next pass, so it arrives once per pass: the
// time between two arrivals is time in which nothing was repainted and no
// click was taken. Measured from outside, so the window needs no hook.
class LoopWatch : public QObject {
public:
    void arm(Clock::time_point pressed)
    {
        m_pressed = pressed;
        m_armed = true;
        m_lastProgress = f2D->ProgressCount;
        QCoreApplication::postEvent(this, new QEvent(beatType()));
    }
    void disarm(Clock::time_point returned)
    {
        m_armed = false;
        m_tail = beats > 0 ? returned - m_last : returned - m_pressed;
    }

    int beats = 0;
    int missedCalls = 0;
    Clock::duration head{};
    Clock::duration maxGap{};
    Clock::duration tail() const { return m_tail; }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != beatType())
            return QObject::event(e);
        if (!m_armed)
            return true;
        const Clock::time_point now = Clock::now();
        if (beats == 0)
            head = now - m_pressed;
        else
            maxGap = std::max(maxGap, now - m_last);
        m_last = now;
        ++beats;
        // Progress calls since the last pass that did not come with a pass
        // of their own would hide a gap behind a longer one.
        const int progress = f2D->ProgressCount;
        missedCalls += std::max(0, progress - m_lastProgress - 1);
        m_lastProgress = progress;
        QCoreApplication::postEvent(this, new QEvent(beatType()));
        return true;
    }

private:
    static QEvent::Type beatType()
    {
        static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    bool m_armed = false;
    int m_lastProgress = 0;
    Clock::time_point m_pressed;
    Clock::time_point m_last;
    Clock::duration m_tail{};
};

void resetProject()
{
    project.set_defaults();
    project.materials_catalog.clear();
    project.edge_band_catalog.clear();
    project.parameters = parameters_as_number_2d();
    project.WorkingDir.clear();
}

// The whole program started in temporary folders as its tests start it, past
// the first start's language choice and agreement, and closed and taken down
// again at the end. Any question nobody scripted is noted, answered with a
// refusal, and makes the case fail.
class StartedProgram {
public:
    StartedProgram()
        : m_script([this](const QString& what) { failures += what.toStdString() + "; "; })
    {
        ::setenv("XDG_DOCUMENTS_DIR", (m_home.path() + "/Documents").c_str(), 1);
        resetProject();
        gui::resetTerminateRequest();
        SetCommandLineArguments({});
        m_script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        m_script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        StartProgram();
        f2D->show();
        QCoreApplication::processEvents();
        m_script.verifyDone();
    }
    ~StartedProgram()
    {
        if (f2D) {
            f2D->DemandChanged = false;
            f2D->close();
        }
        EndProgram();
        platform::Registry::flush();
        resetProject();
        ::unsetenv("XDG_DOCUMENTS_DIR");
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    std::string failures;

private:
    platform::test::TempHome m_home;
    gui::ScriptedResponder m_script;
};

// Pieces on the plans, each plan as often as it is counted; the sheets or
// bars they take.
struct PlanTotals {
    int64_t pieces = 0;
    int64_t sheets = 0;
    int64_t bars = 0;
    bool operator==(const PlanTotals&) const = default;
};

PlanTotals planTotals(const _cutting_software_2d& controller)
{
    PlanTotals t;
    for (int i = 0; i < controller.solutions_2d.count; ++i) {
        const auto* plan = static_cast<const Solution2D*>(controller.solutions_2d.GetAt(i));
        t.pieces += static_cast<int64_t>(plan->num_pieces) * plan->quantity;
        t.sheets += plan->quantity;
    }
    for (int i = 0; i < controller.solutions_1d.count; ++i) {
        const auto* plan = static_cast<const Solution1D*>(controller.solutions_1d.GetAt(i));
        t.pieces += static_cast<int64_t>(plan->num_pieces) * plan->quantity;
        t.bars += plan->quantity;
    }
    return t;
}

// The same run as the window's last one, on the controller alone.
struct ControllerRun {
    double wallSeconds = 0.0;
    bool sameResult = false;
};

ControllerRun runControllerAlone(const _cutting_software_2d& window)
{
    _cutting_software_2d alone;
    *alone.parts = *window.parts;
    *alone.stock = *window.stock;
    *alone.parameters = *window.parameters;
    alone.decimal_2d = window.decimal_2d;
    alone.decimal_1d = window.decimal_1d;
    const Clock::time_point start = Clock::now();
    alone.run_optimization({});
    ControllerRun r;
    r.wallSeconds = seconds(Clock::now() - start);
    // The same seed on the same records: the same plans, or the two figures
    // do not speak of the same run.
    r.sameResult = planTotals(alone) == planTotals(window);
    return r;
}

void windowRunCase(benchmark::State& state, WindowInstance (*make)(int32_t), int32_t pieces)
{
    WindowInstance order = make(pieces);
    for (auto _ : state) {
        StartedProgram program;
        f2D->PartsToMainDemandGrid(&order.parts);
        f2D->StockToMainStockGrid(&order.stock);
        QCoreApplication::processEvents();

        const int progressBefore = f2D->ProgressCount;
        LoopWatch watch;
        const Clock::time_point pressed = Clock::now();
        watch.arm(pressed);
        f2D->btnStartClick();
        const Clock::time_point returned = Clock::now();
        watch.disarm(returned);
        const double windowSeconds = seconds(returned - pressed);
        state.SetIterationTime(windowSeconds);

        const PlanTotals totals = planTotals(*g_engine);
        if (!program.failures.empty() || totals.pieces != order.pieces) {
            state.SkipWithError(("placed " + std::to_string(totals.pieces) + " of " + std::to_string(order.pieces) +
                                 "; " + program.failures)
                                    .c_str());
            break;
        }
        const ControllerRun alone = runControllerAlone(*g_engine);

        state.counters["max_gap_ms"] = millis(watch.maxGap);
        state.counters["head_ms"] = millis(watch.head);
        state.counters["tail_ms"] = millis(watch.tail());
        state.counters["window_wall_s"] = windowSeconds;
        state.counters["controller_wall_s"] = alone.wallSeconds;
        state.counters["progress_calls"] = f2D->ProgressCount - progressBefore;
        state.counters["missed_calls"] = watch.missedCalls;
        state.counters["sheets"] = static_cast<double>(totals.sheets);
        state.counters["bars"] = static_cast<double>(totals.bars);
        state.counters["same_result"] = alone.sameResult ? 1 : 0;
    }
}

void registerWindowBenchmarks()
{
    struct Case {
        WindowInstance (*make)(int32_t);
        int32_t pieces;
    };
    for (const Case& c : {Case{&MakeSheetOrder, 500}, Case{&MakeBarOrder, 10000}}) {
        const std::string name = c.make(c.pieces).name;
        benchmark::RegisterBenchmark(name.c_str(), windowRunCase, c.make, c.pieces)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            // A run takes seconds and starts a whole program: once tells enough.
            ->Iterations(1);
    }
}

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform's remarks about what it cannot do say nothing
// about the figures.
void quietOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")) || message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerWindowBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    g_previousHandler = qInstallMessageHandler(quietOffscreenNoise);
    {
        // Nothing of Qt reaches the real home folder either.
        platform::test::TempHome home;
        QApplication app(argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        QThreadPool::globalInstance()->waitForDone();
    }
    benchmark::Shutdown();
    return 0;
}
