// How the main window holds up during a run and after it. Orders are put
// into the window's grids and started with Start, as a person would: a small
// kitchen and a 500-piece sheet order, bar orders of 500, 2,000 and 10,000
// pieces, and a 125-kind cutting-stock order on long bars. For each the
// benchmark reports
//   max_gap_ms         the longest the event loop went unserviced while the
//                      run worked (nothing repainted, Stop not heard);
//   stop_gap_ms        the longest interval between two progress calls, the
//                      moments at which a press of Stop reaches the run;
//   head_ms            the time from the press to the loop's first pass;
//   tail_ms            from the loop's last pass (the end of the engine) to
//                      the command's return, the results built;
//   shown_ms           tail_ms and the painting of the window that follows;
//   window_wall_s      the whole Start command;
//   window_run_s       the run within it, as the controller times its runs
//                      (to the millisecond), progress calls included;
//   controller_wall_s  the same run on the controller alone, with no progress
//                      function, on the very records the window handed over;
//   window_ratio       window_run_s / controller_wall_s: what the window's
//                      progress calls cost the run;
//   progress_calls     the controller's progress calls during the run, and
//   loop_passes        the passes of the event loop they made (the window
//                      pumps its messages every few milliseconds, not on
//                      every call);
//   *_cpu_s, *_cpu_ms  the same figures in the processor time of the thread
//                      (window_cpu_s the run in the window to the loop's last
//                      pass, controller_cpu_s the controller alone,
//                      window_cpu_ratio the one over the other, max_gap_cpu_ms
//                      and stop_cpu_ms the longest stretch and the stop):
//                      on a machine busy with other work, a thread waiting
//                      for a processor stretches the times, not these;
//   faults             the process's minor page faults during the run: memory
//                      touched for the first time, which a first run pays
//                      and a repeat does not. Before the window's run the
//                      order runs once unmeasured on the controller alone,
//                      so the window's run and the controller's both come
//                      after one of their size; the first_run case shows
//                      what a first run costs; controller_faults are the
//                      controller's own; max_gap_faults are those within
//                      the longest stretch, where a time that grew with no
//                      more work shows its cause;
//   same_plans         1 when every plan and its count equal the controller's;
//   stop_ms            a second run, stopped from inside the event loop at
//                      half the controller's time: from the press of Stop to
//                      the end of the engine (stop_shown_ms: to the results
//                      built), with stop_valid 1 when its plans are sound
//                      (no more pieces than ordered, none past its sheet or
//                      bar), stop_partial 1 when the run said that not all
//                      pieces have been placed (a stop within a method keeps
//                      that method's plans so far), and stop_other_messages
//                      counting anything else it asked or said.
// The first run in a process pays for what is done once (memory first
// touched above all); every later case starts the program anew, but in the
// same process, and so does not. A case of its own, registered first, runs
// the kitchen twice in one program and reports both: first_* and repeat_*
// (max_gap_ms, run_s, wall_s, faults).
// The load cases open a results file of one sheet with 20,000 and 100,000
// distinct pieces, and ones of 10,000 and 20,000 sheets with no pieces (a tab
// each):
// load_s is the file alone, command_s the Load command, shown_s the command
// and the painting after it, max_gap_ms (max_gap_cpu_ms in processor time,
// max_gap_faults its page faults) the longest the window went without
// handling its events from the loop's first pass in the command on (the
// time before that pass, in which the file is read and the grids filled,
// counts in command_s only). window/load_results_* load in a program
// started anew in this process, after the cases before them;
// window/first_load_* in a process of their own, started for that one load,
// as a person who starts the program and opens the file waits for it.
// The paste cases put a demand of 1,000 and 10,000 distinct rows on the
// clipboard and press Ctrl+V in the demand grid: paste_s is the paste,
// shown_s the paste and the painting after it, max_gap_ms the longest the
// window went without handling its events; load_s is the same rows loaded
// from a demand file with the demand's Open command (window/load_demand_*),
// for comparison: a paste should cost about what a load does, and ten times
// the rows about ten times the time.
// The file cases work on a working folder of a busy workshop: a stock file
// and both histories of 2,000 or 10,000 rows. window/accept_* runs an order
// that fills 200 sheets, then presses Accept and Undo Accept (over histories
// of 2,000 rows, and of 50,000);
// window/file_commands/* runs, on one such folder of 2,000 rows, Accept,
// Undo Accept, a save of the stock, a Save of the demand over its file and
// the close, one after another: the commands whose system calls
// scripts/bench.sh counts.
// window/start/* starts the program on such a folder up to the window
// shown. Each reports, for accept, undo and start, *_s and *_cpu_s (wall and
// processor time), *_fsyncs (the fsync and fdatasync calls, which a quick
// disk hides) and *_read_mb (the bytes read). Run under
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no
// each of these stretches is dumped on its own, named after it, so that
// their instruction counts compare across versions whatever else the
// machine does; so is every run's press of Start (window_run), and each
// load of results up to the loop's first pass (load_command: the file
// read and the grids filled, which a person waits through) and the painting
// after it (load_painted). With
// SAWRILL_BENCH_LONGEST_STRETCH set as well, each stretch of the event loop
// longer than all before it is dumped on its own (longest_stretch; the last
// such dump of a run is its longest stretch, window_run then holds only the
// work after the last pass): what the longest stretch spent its time on.
// The reported time is the window's wall time (the command's, for loads).
//
// Run with QT_QPA_PLATFORM=offscreen (the default here): nothing reaches a
// screen, and every question goes to a scripted responder.

#include "bench/callgrind_marks.h"
#include "bench/window_instances.h"
#include <plans_key_for_tests.h>
#include "control/cutting_software_2d.h"
#include "languages/slot_qstring.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/program.h"
#include "mainwindow/settings_records.h"
#include "mainwindow/tf2d.h"
#include "dialogs/technical_settings_general.h"
#include "model/demand_files.h"
#include "model/history_records.h"
#include "model/project_settings.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "model/stock_history_files.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/scripted_responder.h"
#include "platform/gui/user_locale.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/tests/temp_home.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QEvent>
#include <QThreadPool>

#include <QSlider>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fstream>
#include <functional>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <fcntl.h>
#include <unistd.h>

// Every fsync and fdatasync of the process, the program's and Qt's alike,
// counted on their way to the kernel: what a command makes the disk wait
// for shows in no time taken on a quick disk.
namespace {
long g_fsyncs = 0;
}

extern "C" int fsync(int fd)
{
    ++g_fsyncs;
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    ++g_fsyncs;
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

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

// The processor time this thread has used: the window, the run and the
// controller all work on it.
std::chrono::nanoseconds threadCpu()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

long minorFaults();

// Under callgrind with SAWRILL_BENCH_LONGEST_STRETCH set, every stretch of
// the event loop longer than the ones before is dumped on its own.
bool dumpLongestStretches()
{
    static const bool dump = std::getenv("SAWRILL_BENCH_LONGEST_STRETCH") != nullptr;
    return dump;
}

// Watches the window's event loop while a run works. Its event posts itself
// again each time it is delivered, and Qt delivers an event posted during
// delivery only on the loop's next pass, so it arrives once per pass: the
// time between two arrivals is time in which nothing was repainted and no
// click was taken. Measured from outside, so the window needs no hook.
class LoopWatch : public QObject {
public:
    // stopAfter, when above zero: Stop is pressed from the first pass of
    // the loop that comes that long after the press of Start.
    void arm(Clock::time_point pressed, Clock::duration stopAfter = {})
    {
        m_pressed = pressed;
        m_pressedCpu = threadCpu();
        m_pressedFaults = minorFaults();
        m_armed = true;
        m_lastProgress = f2D->ProgressCount;
        m_stopAfter = stopAfter;
        QCoreApplication::postEvent(this, new QEvent(beatType()));
    }
    // Under callgrind: the work from now to the loop's first pass (or to
    // disarm, when the command never lets the loop pass), dumped as `name`.
    // For a load that is the reading of the file and the filling of the
    // grids, before the window can handle any event. The work after it, up
    // to dumpRest, is dumped on its own as `rest` (for a load the painting).
    void dumpFirstStretch(const char* name, const char* rest)
    {
        m_firstStretch = name;
        m_rest = rest;
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
    }
    void dumpRest()
    {
        endFirstStretch();
        if (!m_rest)
            return;
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(m_rest);
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS; // see Stretch::end
        m_rest = nullptr;
    }
    void disarm(Clock::time_point returned)
    {
        endFirstStretch();
        m_armed = false;
        m_tail = beats > 0 ? returned - m_last : returned - m_pressed;
        m_tailCpu = threadCpu() - (beats > 0 ? m_lastCpu : m_pressedCpu);
        m_tailFaults = minorFaults() - (beats > 0 ? m_lastFaults : m_pressedFaults);
    }

    int beats = 0;
    Clock::duration head{};
    Clock::duration maxGap{};
    Clock::duration maxStopGap{};
    bool stopPressed = false;
    Clock::time_point stopAt;
    Clock::duration tail() const { return m_tail; }
    Clock::time_point lastBeat() const { return m_last; }
    // The same in the thread's processor time.
    std::chrono::nanoseconds maxGapCpu{};
    std::chrono::nanoseconds stopCpu() const { return m_lastCpu - m_stopCpu; }
    std::chrono::nanoseconds tailCpu() const { return m_tailCpu; }
    // The page faults within the longest stretch and within the tail: memory
    // touched for the first time, which stretches a time and shows in no
    // count of instructions.
    long maxGapFaults = 0;
    long tailFaults() const { return m_tailFaults; }
    // From the press to the loop's last pass: the run, progress calls included.
    std::chrono::nanoseconds runCpu() const { return m_lastCpu - m_pressedCpu; }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != beatType())
            return QObject::event(e);
        if (!m_armed)
            return true;
        const Clock::time_point now = Clock::now();
        const std::chrono::nanoseconds cpu = threadCpu();
        const long faults = minorFaults();
        if (beats == 0) {
            endFirstStretch();
            head = now - m_pressed;
        } else {
            if (now - m_last > maxGap) {
                maxGap = now - m_last;
                maxGapFaults = faults - m_lastFaults;
            }
            if (cpu - m_lastCpu > maxGapCpu && dumpLongestStretches()) {
                // The work of the longest stretch so far, on its own: the
                // last such dump of a run shows what its longest stretch did.
                CALLGRIND_DUMP_STATS_AT("longest_stretch");
            }
            maxGapCpu = std::max(maxGapCpu, cpu - m_lastCpu);
            if (dumpLongestStretches())
                CALLGRIND_ZERO_STATS;
        }
        m_last = now;
        m_lastCpu = cpu;
        m_lastFaults = faults;
        ++beats;
        const int progress = f2D->ProgressCount;
        if (progress != m_lastProgress) {
            if (m_sawProgress)
                maxStopGap = std::max(maxStopGap, now - m_lastProgressAt);
            m_lastProgressAt = now;
            m_sawProgress = true;
        }
        m_lastProgress = progress;
        if (m_stopAfter > Clock::duration::zero() && !stopPressed && now - m_pressed >= m_stopAfter) {
            stopPressed = true;
            stopAt = now;
            m_stopCpu = cpu;
            f2D->btnStopClick();
        }
        QCoreApplication::postEvent(this, new QEvent(beatType()));
        return true;
    }

private:
    // The dump zeroes the count; collecting goes on for the rest.
    void endFirstStretch()
    {
        if (!m_firstStretch)
            return;
        CALLGRIND_DUMP_STATS_AT(m_firstStretch);
        m_firstStretch = nullptr;
    }

    static QEvent::Type beatType()
    {
        static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    bool m_armed = false;
    const char* m_firstStretch = nullptr;
    const char* m_rest = nullptr;
    bool m_sawProgress = false;
    int m_lastProgress = 0;
    Clock::time_point m_lastProgressAt;
    Clock::duration m_stopAfter{};
    Clock::time_point m_pressed;
    Clock::time_point m_last;
    Clock::duration m_tail{};
    std::chrono::nanoseconds m_pressedCpu{};
    std::chrono::nanoseconds m_lastCpu{};
    std::chrono::nanoseconds m_stopCpu{};
    std::chrono::nanoseconds m_tailCpu{};
    long m_pressedFaults = 0;
    long m_lastFaults = 0;
    long m_tailFaults = 0;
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
    // `prepare`, when given, fills the working folder (given with its
    // closing '/') before the start; `measure` brackets the start up to the
    // window shown.
    explicit StartedProgram(const std::function<void(const std::string&)>& prepare = {},
                            const std::function<void(bool)>& measure = {})
        : m_script([this](const QString& what) { failures += what.toStdString() + "; "; })
    {
        ::setenv("XDG_DOCUMENTS_DIR", (m_home.path() + "/Documents").c_str(), 1);
        resetProject();
        gui::resetTerminateRequest();
        SetCommandLineArguments({});
        if (prepare) {
            const std::string folder = workingFolder();
            platform::makeFolders(folder);
            prepare(folder);
        }
        m_script.expectModal(gui::ModalResult::Ok, QStringLiteral("fChooseLanguage"));
        m_script.expectModal(gui::ModalResult::Ok, QStringLiteral("fLicenseAgreement"));
        if (measure)
            measure(true);
        StartProgram();
        f2D->show();
        QCoreApplication::processEvents();
        if (measure)
            measure(false);
        m_script.verifyDone();
    }
    // The folder a first start works in.
    std::string workingFolder() const { return m_home.path() + "/Documents/Brenvik/Sawrill 5/"; }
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

    gui::ScriptedResponder& script() { return m_script; }
    const std::string& home() const { return m_home.path(); }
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
    // In order: a lookup by index walks the list from its head.
    for (const Solution2D& plan : controller.solutions_2d()) {
        t.pieces += static_cast<int64_t>(plan.num_pieces) * plan.quantity;
        t.sheets += plan.quantity;
    }
    for (const Solution1D& plan : controller.solutions_1d()) {
        t.pieces += static_cast<int64_t>(plan.num_pieces) * plan.quantity;
        t.bars += plan.quantity;
    }
    return t;
}

// Every plan of the two, in order, the same layout the same number of times.
// The window may have split a plan of several sheets into plans of one (when
// similar layouts are not grouped), so both lists are compared sheet by sheet.
bool samePlans(const _cutting_software_2d& a, const _cutting_software_2d& b)
{
    auto sheetsOf = [](const _cutting_software_2d& c) {
        std::vector<const Solution2D*> v;
        for (int i = 0; i < c.solutions_2d().count(); ++i) {
            const auto* plan = &c.solutions_2d().at(i);
            for (int q = 0; plan && q < plan->quantity; ++q)
                v.push_back(plan);
        }
        return v;
    };
    const std::vector<const Solution2D*> x = sheetsOf(a);
    const std::vector<const Solution2D*> y = sheetsOf(b);
    if (x.size() != y.size() || a.solutions_1d().count() != b.solutions_1d().count())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (!Solution2D::SameLayout(*x[i], *y[i], 1e-6))
            return false;
    for (int i = 0; i < a.solutions_1d().count(); ++i) {
        const auto* p = &a.solutions_1d().at(i);
        const auto* q = &b.solutions_1d().at(i);
        if (!p || !q || p->quantity != q->quantity || !Solution1D::SameLayout(*p, *q))
            return false;
    }
    return true;
}

// Plans of a stopped run are sound when they hold no more pieces than were
// ordered and no bar holds more length than it has.
bool soundPlans(const _cutting_software_2d& controller, int64_t ordered)
{
    if (planTotals(controller).pieces > ordered)
        return false;
    for (int i = 0; i < controller.solutions_1d().count(); ++i) {
        const auto* plan = &controller.solutions_1d().at(i);
        double used = 0.0;
        for (int k = 0; k < plan->num_pieces; ++k)
            used += FractionToDouble(plan->pieces[k].length);
        if (used > FractionToDouble(plan->length) + 1e-6)
            return false;
    }
    for (int i = 0; i < controller.solutions_2d().count(); ++i) {
        const auto* plan = &controller.solutions_2d().at(i);
        for (int k = 0; k < plan->num_pieces; ++k) {
            const TFractionalPiece2D& p = plan->pieces[k];
            if (FractionToDouble(p.bottom_x) > FractionToDouble(plan->length) + 1e-6 ||
                FractionToDouble(p.bottom_y) > FractionToDouble(plan->width) + 1e-6)
                return false;
        }
    }
    return true;
}

long minorFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The order on the controller alone, with the settings the window would
// read, unmeasured: the memory a run of that size needs is then touched once
// already, for the window's run and the controller's alike, so that their
// figures compare what the window adds and not which of the two came first.
void warmUp(const WindowInstance& order)
{
    _cutting_software_2d warm;
    *warm.parts = order.parts;
    *warm.stock = order.stock;
    parameters_as_number_2d settings = project.parameters;
    ReadTechnicalSettings(settings);
    settings.random_seed = 1;
    *warm.parameters = settings;
    warm.run_optimization(PlansKeyForTests::key(), {});
}

// The same run as the window's last one, on the controller alone.
struct ControllerRun {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    long faults = 0;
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
    const long faultsBefore = minorFaults();
    const std::chrono::nanoseconds cpuStart = threadCpu();
    const Clock::time_point start = Clock::now();
    alone.run_optimization(PlansKeyForTests::key(), {});
    ControllerRun r;
    r.wallSeconds = seconds(Clock::now() - start);
    r.cpuSeconds = seconds(threadCpu() - cpuStart);
    r.faults = minorFaults() - faultsBefore;
    // The same seed on the same records: the same plans, or the two figures
    // do not speak of the same run.
    r.sameResult = samePlans(alone, window);
    return r;
}


// The bytes the process has read through read() and its kin so far.
long long bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

// A mark in a trace of the system calls (strace -ff): a look for a name no
// file has, which costs one call and changes nothing. The stretch's calls
// are those its thread made between its two marks.
void markSystemCalls(const std::string& mark)
{
    ::faccessat(AT_FDCWD, mark.c_str(), F_OK, 0);
}

// One stretch of work measured: wall and processor time, the fsyncs, the
// bytes read, and, run under callgrind with --instr-atstart=no
// --collect-atstart=no, the instructions in a dump of their own named after
// the stretch (callgrind.out.<pid>.<n>, "Trigger: Client Request: <name>");
// run under strace, its system calls between the marks
// "/sawrill-bench-mark/<name>/begins" and ".../ends", the closest to the
// work of anything the stretch does.
class Stretch {
public:
    explicit Stretch(const char* name)
        : m_name(name)
        , m_begins(std::string("/sawrill-bench-mark/") + name + "/begins")
        , m_ends(std::string("/sawrill-bench-mark/") + name + "/ends")
    {
        m_fsyncs = g_fsyncs;
        m_read = bytesRead();
        m_cpu = threadCpu();
        m_start = Clock::now();
        markSystemCalls(m_begins);
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
    }
    void end()
    {
        CALLGRIND_TOGGLE_COLLECT;
        markSystemCalls(m_ends);
        CALLGRIND_DUMP_STATS_AT(m_name);
        CALLGRIND_STOP_INSTRUMENTATION;
        // Stopping the instrumentation zeroes callgrind's running count but
        // not the count it took at the dump, and a dump's summary is the one
        // less the other: the next stretch's summary would come out as its
        // own count less this one's, wrapped below zero. Zeroed here, with
        // nothing counted, the two agree again.
        CALLGRIND_ZERO_STATS;
        wallSeconds = seconds(Clock::now() - m_start);
        cpuSeconds = seconds(threadCpu() - m_cpu);
        fsyncs = g_fsyncs - m_fsyncs;
        readMegabytes = static_cast<double>(bytesRead() - m_read) / 1e6;
    }

    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    long fsyncs = 0;
    double readMegabytes = 0.0;

private:
    const char* m_name;
    std::string m_begins;
    std::string m_ends;
    long m_fsyncs = 0;
    long long m_read = 0;
    std::chrono::nanoseconds m_cpu{};
    Clock::time_point m_start;
};

// One press of Start on the order in the grids, watched from the loop.
struct WindowRun {
    Clock::time_point pressed;
    Clock::time_point returned;
    double wallSeconds = 0.0;
    double runSeconds = 0.0; // the controller's own count
    long faults = 0;
    int progressCalls = 0;
};

WindowRun pressStart(LoopWatch& watch)
{
    WindowRun r;
    const int progressBefore = f2D->ProgressCount;
    const long faultsBefore = minorFaults();
    // Dumped on its own under callgrind (see the file cases below).
    Stretch measured("window_run");
    r.pressed = Clock::now();
    watch.arm(r.pressed);
    f2D->btnStartClick();
    r.returned = Clock::now();
    watch.disarm(r.returned);
    measured.end();
    r.faults = minorFaults() - faultsBefore;
    r.wallSeconds = seconds(r.returned - r.pressed);
    r.runSeconds = g_engine->seconds_2d + g_engine->seconds_1d;
    r.progressCalls = f2D->ProgressCount - progressBefore;
    return r;
}

// Lets the window paint what the command left to paint.
Clock::duration paintTime()
{
    const Clock::time_point start = Clock::now();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return Clock::now() - start;
}

// The order into the window's demand and stock grids, as a load would.
void putInGrids(WindowInstance& order)
{
    f2D->PartsToMainDemandGrid(&order.parts);
    f2D->StockToMainStockGrid(&order.stock);
    QCoreApplication::processEvents();
}

void windowRunCase(benchmark::State& state, WindowInstance (*make)(int32_t), int32_t pieces)
{
    WindowInstance order = make(pieces);
    for (auto _ : state) {
        StartedProgram program;
        putInGrids(order);
        warmUp(order);

        LoopWatch watch;
        const WindowRun run = pressStart(watch);
        const Clock::duration painted = paintTime();
        const double windowSeconds = run.wallSeconds;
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
        state.counters["stop_gap_ms"] = millis(watch.maxStopGap);
        state.counters["head_ms"] = millis(watch.head);
        state.counters["tail_ms"] = millis(watch.tail());
        state.counters["shown_ms"] = millis(watch.tail() + painted);
        state.counters["window_wall_s"] = windowSeconds;
        state.counters["window_run_s"] = run.runSeconds;
        state.counters["controller_wall_s"] = alone.wallSeconds;
        state.counters["window_ratio"] = alone.wallSeconds > 0 ? run.runSeconds / alone.wallSeconds : 0.0;
        state.counters["max_gap_cpu_ms"] = millis(watch.maxGapCpu);
        state.counters["max_gap_faults"] = static_cast<double>(watch.maxGapFaults);
        state.counters["window_cpu_s"] = seconds(watch.runCpu());
        state.counters["controller_cpu_s"] = alone.cpuSeconds;
        state.counters["window_cpu_ratio"] = alone.cpuSeconds > 0 ? seconds(watch.runCpu()) / alone.cpuSeconds : 0.0;
        state.counters["progress_calls"] = run.progressCalls;
        state.counters["loop_passes"] = watch.beats;
        state.counters["faults"] = static_cast<double>(run.faults);
        state.counters["controller_faults"] = static_cast<double>(alone.faults);
        state.counters["sheets"] = static_cast<double>(totals.sheets);
        state.counters["bars"] = static_cast<double>(totals.bars);
        state.counters["same_plans"] = alone.sameResult ? 1 : 0;

        // The same order again, stopped halfway through the controller's time.
        const size_t askedBefore = program.script().asked().size();
        const size_t failuresBefore = program.failures.size();
        LoopWatch stopWatch;
        const Clock::time_point again = Clock::now();
        stopWatch.arm(again, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                 std::max(alone.wallSeconds * 0.5, 0.001))));
        f2D->btnStartClick();
        const Clock::time_point stopReturned = Clock::now();
        stopWatch.disarm(stopReturned);
        if (stopWatch.stopPressed) {
            state.counters["stop_ms"] = millis(stopWatch.lastBeat() - stopWatch.stopAt);
            state.counters["stop_cpu_ms"] = millis(stopWatch.stopCpu());
            state.counters["stop_shown_ms"] = millis(stopReturned - stopWatch.stopAt);
        } else {
            state.counters["stop_ms"] = -1;
        }
        // A run stopped in the middle of a method keeps what that method
        // laid out so far and says that not all pieces have been placed:
        // that is stop_partial, the plans' soundness stop_valid, and any
        // other question or message stop_other_messages.
        int partial = 0;
        int others = 0;
        const std::vector<gui::Request>& asked = program.script().asked();
        for (size_t i = askedBefore; i < asked.size(); ++i) {
            if (asked[i].kind == gui::RequestKind::Message &&
                asked[i].text == lt(txtNotAllPiecesHaveBeenOptimized))
                ++partial;
            else
                ++others;
        }
        program.failures.resize(failuresBefore);
        state.counters["stop_valid"] = soundPlans(*g_engine, order.pieces) ? 1 : 0;
        state.counters["stop_partial"] = partial;
        state.counters["stop_other_messages"] = others;
    }
}

// The first run of a process against a repeat in the same program.
void firstRunCase(benchmark::State& state, WindowInstance (*make)(int32_t), int32_t pieces)
{
    WindowInstance order = make(pieces);
    for (auto _ : state) {
        StartedProgram program;
        putInGrids(order);
        LoopWatch first;
        const WindowRun one = pressStart(first);
        paintTime();
        LoopWatch repeat;
        const WindowRun two = pressStart(repeat);
        paintTime();
        state.SetIterationTime(one.wallSeconds);
        if (!program.failures.empty() || planTotals(*g_engine).pieces != order.pieces) {
            state.SkipWithError(program.failures.c_str());
            break;
        }
        state.counters["first_max_gap_ms"] = millis(first.maxGap);
        state.counters["repeat_max_gap_ms"] = millis(repeat.maxGap);
        state.counters["first_run_s"] = one.runSeconds;
        state.counters["repeat_run_s"] = two.runSeconds;
        state.counters["first_wall_s"] = one.wallSeconds;
        state.counters["repeat_wall_s"] = two.wallSeconds;
        state.counters["first_faults"] = static_cast<double>(one.faults);
        state.counters["repeat_faults"] = static_cast<double>(two.faults);
    }
}

// One sheet with `pieces` pieces of distinct sizes, each from a demand row of
// its own, saved as a results file.
void writeLargeResults(const std::string& path, int32_t pieces)
{
    constexpr int32_t kAcross = 300;
    parts_array_2d parts;
    parts.resize(pieces);
    stock_array_2d stock;
    stock.resize(1);
    TLista sheets;
    TLista bars;
    Solution2D* sheet = &PlanLists::append(sheets, Solution2D());
    sheet->quantity = 1;
    sheet->material = my_w_string("Birch 12");
    sheet->length = kAcross * 1100;
    sheet->width = (pieces / kAcross + 1) * 200;
    sheet->allocatePieces(pieces);
    for (int32_t i = 0; i < pieces; ++i) {
        const int32_t length = 100 + i % 1000;
        const int32_t width = 50 + i / 1000;
        part_as_number_2d& row = parts.items[i];
        row.length = length;
        row.width = width;
        row.quantity = 1;
        row.material = sheet->material;
        TFractionalPiece2D& p = sheet->pieces[i];
        p.length = length;
        p.width = width;
        p.top_x = (i % kAcross) * 1100;
        p.top_y = (i / kAcross) * 200;
        p.bottom_x = (i % kAcross) * 1100 + length;
        p.bottom_y = (i / kAcross) * 200 + width;
        p.array_index = i;
        p.source_row = i + 1;
    }
    stock.items[0].length = sheet->length;
    stock.items[0].width = sheet->width;
    stock.items[0].quantity = 1;
    stock.items[0].material = sheet->material;
    const std::u16string wide(path.begin(), path.end());
    SaveResultsXmlFile(wide, parts, stock, sheets, bars);
    PlanLists::clear<Solution2D>(sheets);
}

// `count` sheets with no pieces on them, each a plan of its own and so a
// tab of its own, saved as a results file.
void writeManySheetsResults(const std::string& path, int32_t count)
{
    parts_array_2d parts;
    stock_array_2d stock;
    stock.resize(1);
    stock.items[0].length = 2800;
    stock.items[0].width = 2070;
    stock.items[0].quantity = count;
    stock.items[0].material = my_w_string("Birch 12");
    TLista sheets;
    TLista bars;
    for (int32_t i = 0; i < count; ++i) {
        Solution2D& sheet = PlanLists::append(sheets, Solution2D());
        sheet.quantity = 1;
        sheet.material = stock.items[0].material;
        sheet.length = stock.items[0].length;
        sheet.width = stock.items[0].width;
    }
    const std::u16string wide(path.begin(), path.end());
    SaveResultsXmlFile(wide, parts, stock, sheets, bars);
    PlanLists::clear<Solution2D>(sheets);
}

// A results file the load cases show: one sheet with that many pieces, or
// that many sheets with none.
struct ResultsFile {
    enum Kind { Pieces, Sheets } kind = Pieces;
    int32_t size = 0;

    void write(const std::string& path) const
    {
        if (kind == Pieces)
            writeLargeResults(path, size);
        else
            writeManySheetsResults(path, size);
    }
    // What a good load shows; empty when it shows that.
    std::string shownWrongly() const
    {
        const PlanTotals totals = planTotals(*g_engine);
        const int64_t pieces = kind == Pieces ? size : 0;
        const int64_t sheets = kind == Pieces ? 1 : size;
        int tabs = 0;
        for (int i = 0; i < f2D->PageC->count(); ++i) {
            const QWidget* page = f2D->PageC->widget(i);
            if (page != f2D->ts2D && page != f2D->ts1D && page != f2D->tsExtra && page != f2D->tsGraphic)
                ++tabs;
        }
        if (totals.pieces == pieces && totals.sheets == sheets && tabs == sheets)
            return {};
        return "shown " + std::to_string(totals.pieces) + " pieces on " + std::to_string(totals.sheets) +
               " sheets in " + std::to_string(tabs) + " tabs";
    }
};

// One Load the results on a started program, from the press to the painted
// plan.
struct LoadTimes {
    double commandSeconds = 0.0;
    double shownSeconds = 0.0;
    double maxGapMs = 0.0;
    double maxGapCpuMs = 0.0;
    double maxGapFaults = 0.0;
    std::string failure;
};

// The times as the child hands them to the parent: "command_s shown_s
// max_gap_ms max_gap_cpu_ms max_gap_faults", with '.' whatever the C
// library's locale.
std::string timesText(const LoadTimes& t)
{
    std::string text;
    for (const double value : {t.commandSeconds, t.shownSeconds, t.maxGapMs, t.maxGapCpuMs, t.maxGapFaults}) {
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
        if (!text.empty())
            text += ' ';
        text.append(buffer, written.ptr);
    }
    return text;
}

bool readTimes(const std::string& text, LoadTimes& t)
{
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (double* value : {&t.commandSeconds, &t.shownSeconds, &t.maxGapMs, &t.maxGapCpuMs, &t.maxGapFaults}) {
        while (at < end && *at == ' ')
            ++at;
        const auto read = std::from_chars(at, end, *value);
        if (read.ec != std::errc())
            return false;
        at = read.ptr;
    }
    return true;
}

LoadTimes loadResults(StartedProgram& program, const ResultsFile& file, const std::string& path)
{
    // The sample demand counts as changed; nobody is asked to save it.
    f2D->DemandChanged = false;
    program.script().expectOpenFile(QString::fromStdString(path));
    LoopWatch watch;
    const Clock::time_point pressed = Clock::now();
    watch.arm(pressed);
    watch.dumpFirstStretch("load_command", "load_painted");
    f2D->miLoadResultsClick();
    const Clock::time_point returned = Clock::now();
    watch.disarm(returned);
    const Clock::duration painted = paintTime();
    watch.dumpRest();
    program.script().verifyDone();
    LoadTimes t;
    t.commandSeconds = seconds(returned - pressed);
    t.shownSeconds = seconds(returned - pressed + painted);
    t.maxGapMs = millis(watch.beats > 0 ? std::max(watch.maxGap, watch.tail()) : returned - pressed);
    t.maxGapCpuMs = millis(std::max(watch.maxGapCpu, watch.tailCpu()));
    t.maxGapFaults = static_cast<double>(watch.beats > 0 && watch.maxGap > watch.tail() ? watch.maxGapFaults
                                                                                         : watch.tailFaults());
    t.failure = file.shownWrongly() + program.failures;
    return t;
}

// Loads in a process that has done other cases before: the program is
// started anew, but the heap and Qt's caches are warm.
void loadResultsCase(benchmark::State& state, ResultsFile file)
{
    for (auto _ : state) {
        StartedProgram program;
        const std::string path = program.home() + "/large-results.xml";
        file.write(path);

        // The file alone, read as the command reads it.
        parts_array_2d parts;
        stock_array_2d stock;
        TLista sheets;
        TLista bars;
        const Clock::time_point readStart = Clock::now();
        const std::u16string wide(path.begin(), path.end());
        const bool read = LoadResultsXmlFile(wide, parts, stock, sheets, bars);
        const double loadSeconds = seconds(Clock::now() - readStart);
        PlanLists::clear<Solution2D>(sheets);
        PlanLists::clear<Solution1D>(bars);

        const LoadTimes t = loadResults(program, file, path);
        state.SetIterationTime(t.commandSeconds);
        if (!read || !t.failure.empty()) {
            state.SkipWithError(t.failure.c_str());
            break;
        }
        state.counters["load_s"] = loadSeconds;
        state.counters["command_s"] = t.commandSeconds;
        state.counters["shown_s"] = t.shownSeconds;
        state.counters["max_gap_ms"] = t.maxGapMs;
        state.counters["max_gap_cpu_ms"] = t.maxGapCpuMs;
        state.counters["max_gap_faults"] = t.maxGapFaults;
        ::unlink(path.c_str());
    }
}

// The option that makes this executable the child of a first-load case.
constexpr const char* kFirstLoadOption = "--first-load-child";

// A process's first load, which is what a person waits for after starting
// the program: this executable again, started afresh, loads the file once
// and prints its times.
void firstLoadCase(benchmark::State& state, ResultsFile file)
{
    for (auto _ : state) {
        platform::test::TempHome folder;
        const std::string path = folder.path() + "/large-results.xml";
        file.write(path);
        const std::string command = "'/proc/" + std::to_string(::getpid()) + "/exe' " + kFirstLoadOption + " " +
                                    std::to_string(static_cast<int>(file.kind)) + " " + std::to_string(file.size) +
                                    " '" + path + "'";
        FILE* child = ::popen(command.c_str(), "r");
        std::string out;
        char buffer[512];
        while (child && ::fgets(buffer, sizeof buffer, child))
            out += buffer;
        const int status = child ? ::pclose(child) : -1;
        LoadTimes t;
        if (status != 0 || !readTimes(out, t)) {
            state.SkipWithError(("the child said: " + out).c_str());
            break;
        }
        state.SetIterationTime(t.commandSeconds);
        state.counters["command_s"] = t.commandSeconds;
        state.counters["shown_s"] = t.shownSeconds;
        state.counters["max_gap_ms"] = t.maxGapMs;
        state.counters["max_gap_cpu_ms"] = t.maxGapCpuMs;
        state.counters["max_gap_faults"] = t.maxGapFaults;
    }
}

// The child's side: start the program, load, print "command_s shown_s
// max_gap_ms max_gap_cpu_ms max_gap_faults", or a failure and a non-zero
// status.
int firstLoadChild(int kind, int32_t size, const std::string& path)
{
    const ResultsFile file{static_cast<ResultsFile::Kind>(kind), size};
    LoadTimes t;
    {
        StartedProgram program;
        t = loadResults(program, file, path);
    }
    if (!t.failure.empty()) {
        std::printf("failed: %s\n", t.failure.c_str());
        return 1;
    }
    std::printf("%s\n", timesText(t).c_str());
    return 0;
}

// A demand of `rows` distinct pieces, each wanted twice.
parts_array_2d benchDemand(int32_t rows)
{
    parts_array_2d parts;
    parts.resize(rows);
    for (int32_t i = 0; i < rows; ++i) {
        part_as_number_2d& p = parts.items[i];
        p.length = 300 + i % 1000;
        p.width = 100 + i / 1000;
        p.quantity = 2;
        p.material = my_w_string(u"Oak");
        p.label = my_w_string((QStringLiteral("P") + QString::number(i + 1)).toStdU16String());
    }
    return parts;
}

// The demand as a spreadsheet's copy of it: length, width, quantity,
// material, a row a line.
QString demandBlock(const parts_array_2d& parts)
{
    QString block;
    for (int32_t i = 0; i < parts.count; ++i) {
        const part_as_number_2d& p = parts.items[i];
        block += QString::number(FractionToDouble(p.length)) + QLatin1Char('\t') +
                 QString::number(FractionToDouble(p.width)) + QLatin1Char('\t') + QString::number(p.quantity) +
                 QLatin1Char('\t') + QString::fromStdU16String(p.material.text) + QLatin1Char('\n');
    }
    return block;
}

// The demand's data rows as the grid holds them, for a check of what landed.
int demandRowsShown()
{
    const gui::DataGrid& grid = *f2D->sgParts;
    int rows = 0;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        if (!grid.cellText(project.parts_length_col, row).isEmpty())
            ++rows;
    return rows;
}

void pasteDemandCase(benchmark::State& state, int32_t rows)
{
    for (auto _ : state) {
        StartedProgram program;
        const QString block = demandBlock(benchDemand(rows));
        gui::DataGrid& grid = *f2D->sgParts;
        grid.setRowCount(grid.fixedRows() + 1);
        QGuiApplication::clipboard()->setText(block);
        if (!grid.setFocusCell(project.parts_length_col, grid.firstDataRow())) {
            state.SkipWithError("the first cell could not be focused");
            break;
        }
        QCoreApplication::processEvents();
        LoopWatch watch;
        const Clock::time_point pressed = Clock::now();
        watch.arm(pressed);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QCoreApplication::sendEvent(&grid, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QCoreApplication::sendEvent(&grid, &release);
        const Clock::time_point returned = Clock::now();
        watch.disarm(returned);
        const Clock::duration painted = paintTime();
        const int shown = demandRowsShown();
        if (shown != rows || !program.failures.empty()) {
            state.SkipWithError(("pasted " + std::to_string(shown) + " rows; " + program.failures).c_str());
            break;
        }
        state.SetIterationTime(seconds(returned - pressed));
        state.counters["paste_s"] = seconds(returned - pressed);
        state.counters["shown_s"] = seconds(returned - pressed + painted);
        state.counters["max_gap_ms"] = millis(watch.beats > 0 ? std::max(watch.maxGap, watch.tail()) : returned - pressed);
        f2D->DemandChanged = false;
    }
}

void loadDemandCase(benchmark::State& state, int32_t rows)
{
    for (auto _ : state) {
        StartedProgram program;
        const std::string path = program.home() + "/bench-demand.xml";
        if (!SaveDemandXmlFile(std::u16string(path.begin(), path.end()), benchDemand(rows), nullptr)) {
            state.SkipWithError("the demand file could not be written");
            break;
        }
        f2D->DemandChanged = false;
        program.script().expectOpenFile(QString::fromStdString(path));
        const Clock::time_point pressed = Clock::now();
        f2D->btnIncarcaComandaClick();
        const Clock::time_point returned = Clock::now();
        const Clock::duration painted = paintTime();
        program.script().verifyDone();
        const int shown = demandRowsShown();
        if (shown != rows || !program.failures.empty()) {
            state.SkipWithError(("loaded " + std::to_string(shown) + " rows; " + program.failures).c_str());
            break;
        }
        state.SetIterationTime(seconds(returned - pressed));
        state.counters["load_s"] = seconds(returned - pressed);
        state.counters["shown_s"] = seconds(returned - pressed + painted);
        ::unlink(path.c_str());
    }
}

void reportStretch(benchmark::State& state, const std::string& prefix, const Stretch& s)
{
    state.counters[prefix + "_s"] = s.wallSeconds;
    state.counters[prefix + "_cpu_s"] = s.cpuSeconds;
    state.counters[prefix + "_fsyncs"] = static_cast<double>(s.fsyncs);
    state.counters[prefix + "_read_mb"] = s.readMegabytes;
}

// A used-and-waste history of `rows` rows of each kind, as years of accepts
// leave it.
void writeHistories(const std::string& folder, int32_t rows)
{
    what_to_save_to_history_2d_array sheets;
    what_to_save_to_history_1d_array bars;
    sheets.resize(rows);
    bars.resize(rows);
    for (int32_t i = 0; i < rows; ++i) {
        const my_w_string time(("2025-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28) + " 08:" +
                                std::to_string(10 + i % 50))
                                   .c_str());
        const my_w_string file(("order " + std::to_string(i + 1)).c_str());
        what_to_save_to_history_2d& s = sheets.items[i];
        s.time = time;
        s.material = my_w_string(i % 2 ? "Oak 18" : "White 18");
        s.total_used_area = 5.796 * (1 + i % 7);
        s.garbage_waste = 0.125 * (i % 5);
        s.filename = file;
        what_to_save_to_history_1d& b = bars.items[i];
        b.time = time;
        b.material = my_w_string("Steel 40x40");
        b.total_used_length = 6000.0 * (1 + i % 9);
        b.garbage_waste = 15.0 * (i % 4);
        b.filename = file;
    }
    SaveHistory2DXmlFile(platform::utf8ToUtf16(folder + "history2d.xml"), sheets);
    SaveHistory1DXmlFile(platform::utf8ToUtf16(folder + "history1d.xml"), bars);
}

// A working folder of a busy workshop: the stock's rows in its stock file,
// and histories as long.
std::function<void(const std::string&)> workshopFolder(const stock_array_2d& stock, int32_t historyRows)
{
    return [&stock, historyRows](const std::string& folder) {
        SaveStockXmlFile(stock, platform::utf8ToUtf16(folder + "stock2d.xml"));
        writeHistories(folder, historyRows);
    };
}

int stockRowsShown()
{
    const gui::DataGrid& grid = *f2D->sgStock;
    int rows = 0;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        if (!grid.cellText(project.stock_length_col, row).isEmpty())
            ++rows;
    return rows;
}

// A start on a folder that holds a large stock and history, up to the
// window shown: what the program reads and checks before a person can work.
void startCase(benchmark::State& state, int32_t rows)
{
    WindowInstance order = MakeAcceptOrder(200, rows);
    for (auto _ : state) {
        std::unique_ptr<Stretch> start;
        StartedProgram program(workshopFolder(order.stock, rows), [&start](bool begin) {
            if (begin)
                start = std::make_unique<Stretch>("start");
            else
                start->end();
        });
        const int shown = stockRowsShown();
        if (shown != rows || !program.failures.empty()) {
            state.SkipWithError(("shown " + std::to_string(shown) + " stock rows; " + program.failures).c_str());
            break;
        }
        state.SetIterationTime(start->wallSeconds);
        reportStretch(state, "start", *start);
    }
}

// The order of an Accept case planned in the started window, ready to be
// accepted.
void planToAccept(WindowInstance& order)
{
    // The quickest optimisation finds these plans at once.
    fTechnicalSettingsGeneral->tbOptimizare->setValue(1);
    f2D->PartsToMainDemandGrid(&order.parts);
    QCoreApplication::processEvents();
    f2D->btnStartClick();
    paintTime();
}

// Accept and Undo Accept of a result of `sheets` sheets over a stock file
// of `rows` rows and histories of `historyRows` rows: the commands that
// write the stock file, the history and their backups whole.
void acceptCase(benchmark::State& state, int32_t sheets, int32_t rows, int32_t historyRows)
{
    WindowInstance order = MakeAcceptOrder(sheets, rows);
    for (auto _ : state) {
        StartedProgram program(workshopFolder(order.stock, historyRows));
        planToAccept(order);
        const PlanTotals totals = planTotals(*g_engine);
        if (totals.sheets != sheets || totals.pieces != order.pieces || !f2D->btnAccept->isEnabled() ||
            !program.failures.empty()) {
            state.SkipWithError(("planned " + std::to_string(totals.pieces) + " pieces on " +
                                 std::to_string(totals.sheets) + " sheets; " + program.failures)
                                    .c_str());
            break;
        }

        Stretch accept("accept");
        f2D->btnAcceptClick();
        accept.end();
        paintTime();
        const bool accepted = f2D->UndoAccept1->isEnabled() && !f2D->btnAccept->isEnabled();

        Stretch undo("undo_accept");
        f2D->UndoAccept1Click();
        undo.end();
        paintTime();
        const bool undone = !f2D->UndoAccept1->isEnabled() && f2D->btnAccept->isEnabled();
        if (!accepted || !undone || !program.failures.empty()) {
            state.SkipWithError(("accepted " + std::to_string(accepted) + ", undone " + std::to_string(undone) +
                                 "; " + program.failures)
                                    .c_str());
            break;
        }
        state.SetIterationTime(accept.wallSeconds);
        reportStretch(state, "accept", accept);
        reportStretch(state, "undo", undo);
        state.counters["sheets"] = static_cast<double>(totals.sheets);
        // Nothing is left to save at the close.
        f2D->StockChanged = false;
    }
}

// The commands that write the working folder's files, one after another
// in one program over the folder of the Accept case: Accept, Undo Accept, a
// save of the changed stock (its file and backup), a Save of the demand
// over its file, and the close with the stock changed (the stock, the
// histories and the settings written). Counted above all by their system
// calls (scripts/bench.sh runs it under strace), each a stretch of its own.
void fileCommandsCase(benchmark::State& state, int32_t sheets, int32_t rows)
{
    WindowInstance order = MakeAcceptOrder(sheets, rows);
    for (auto _ : state) {
        StartedProgram program(workshopFolder(order.stock, rows));
        planToAccept(order);
        if (!f2D->btnAccept->isEnabled() || !program.failures.empty()) {
            state.SkipWithError(("nothing to accept; " + program.failures).c_str());
            break;
        }
        std::string failed;
        Stretch accept("accept");
        f2D->btnAcceptClick();
        accept.end();
        paintTime();
        if (!f2D->UndoAccept1->isEnabled())
            failed += "not accepted; ";
        Stretch undo("undo_accept");
        f2D->UndoAccept1Click();
        undo.end();
        paintTime();
        if (f2D->UndoAccept1->isEnabled())
            failed += "not undone; ";

        f2D->StockChanged = true;
        Stretch stockSave("stock_save");
        if (!f2D->SaveStockGrid())
            failed += "stock not saved; ";
        stockSave.end();
        paintTime();

        // The first Save makes the demand's file; the one counted writes
        // over it, as a Save mostly does.
        const std::string demand = program.workingFolder() + "order.xml";
        project.DemandPathAndFileName = platform::utf8ToUtf16(demand);
        f2D->DemandChanged = true;
        f2D->btnSalveazaComandaClick();
        paintTime();
        f2D->DemandChanged = true;
        Stretch demandSave("demand_save");
        f2D->btnSalveazaComandaClick();
        demandSave.end();
        paintTime();
        if (f2D->DemandChanged || !platform::fileExists(demand))
            failed += "demand not saved; ";

        f2D->StockChanged = true;
        Stretch close("close");
        f2D->close();
        close.end();
        if (f2D->isVisible())
            failed += "not closed; ";
        if (!failed.empty() || !program.failures.empty()) {
            state.SkipWithError((failed + program.failures).c_str());
            break;
        }
        state.SetIterationTime(accept.wallSeconds);
        reportStretch(state, "accept", accept);
        reportStretch(state, "undo", undo);
        reportStretch(state, "stock_save", stockSave);
        reportStretch(state, "demand_save", demandSave);
        reportStretch(state, "close", close);
    }
}

void registerWindowBenchmarks()
{
    struct Case {
        WindowInstance (*make)(int32_t);
        int32_t pieces;
    };
    // Registered first, so that it is the process's first run.
    benchmark::RegisterBenchmark("window/first_run/kitchen:35", firstRunCase, &MakeKitchenOrder, 35)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    for (const Case& c : {Case{&MakeKitchenOrder, 35}, Case{&MakeSheetOrder, 500}, Case{&MakeBarOrder, 500},
                          Case{&MakeBarOrder, 2000}, Case{&MakeBarOrder, 10000}, Case{&MakeCuttingStockOrder, 125}}) {
        const std::string name = c.make(c.pieces).name;
        benchmark::RegisterBenchmark(name.c_str(), windowRunCase, c.make, c.pieces)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            // A run takes seconds and starts a whole program: once tells enough.
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("window/accept_sheets:200/stock_rows:2000", acceptCase, 200, 2000, 2000)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    // Years of a busy workshop's accepts: what a long history adds.
    benchmark::RegisterBenchmark("window/accept_sheets:200/stock_rows:2000/history_rows:50000", acceptCase, 200,
                                 2000, 50000)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("window/file_commands/sheets:200/stock_rows:2000", fileCommandsCase, 200, 2000)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("window/start/stock_rows:10000", startCase, 10000)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    for (const int32_t rows : {1000, 10000}) {
        benchmark::RegisterBenchmark(("window/paste_demand:" + std::to_string(rows)).c_str(), pasteDemandCase, rows)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("window/load_demand:10000", loadDemandCase, 10000)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    // Sheets by 10,000 and 20,000: a tab each, so twice the sheets should
    // cost twice the time.
    const ResultsFile files[] = {{ResultsFile::Pieces, 20000}, {ResultsFile::Pieces, 100000},
                                 {ResultsFile::Sheets, 10000}, {ResultsFile::Sheets, 20000}};
    for (const ResultsFile& file : files) {
        const std::string size = std::string(file.kind == ResultsFile::Pieces ? "pieces:" : "sheets:") +
                                 std::to_string(file.size);
        benchmark::RegisterBenchmark(("window/load_results_" + size).c_str(), loadResultsCase, file)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(("window/first_load_results_" + size).c_str(), firstLoadCase, file)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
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
    if (argc == 5 && std::string(argv[1]) == kFirstLoadOption) {
        g_previousHandler = qInstallMessageHandler(quietOffscreenNoise);
        platform::test::TempHome home;
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        gui::useDesktopLocale();
        return firstLoadChild(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    }
    registerWindowBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    g_previousHandler = qInstallMessageHandler(quietOffscreenNoise);
    {
        // Nothing of Qt reaches the real home folder either.
        platform::test::TempHome home;
        QApplication app(argc, argv);
        gui::useDesktopLocale();
        benchmark::RunSpecifiedBenchmarks();
        QThreadPool::globalInstance()->waitForDone();
    }
    benchmark::Shutdown();
    return 0;
}
