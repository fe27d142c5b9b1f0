// The performance suite: measures the game's frames, taps, store, start-up and memory,
// each beside a reference measured in the same run (interleaved with it, so that a noisy
// machine slows both alike), and prints one Markdown table of medians, 99th percentiles,
// ratios and budgets. --check also lists the rows over budget and exits 1 when there are
// any; --instructions adds callgrind instruction counts for the frames and the simulated
// hour (each counted in a child process of this program run under valgrind).
//
//   pm_perf [--check] [--instructions] [--rounds N] [--only TEXT]
//
// Child modes (the suite starts them itself): --child NAME [--frames N] [--callgrind].
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "gameplay/kd_game_scene.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "suite/sessions.h"

// The counted stretches tell callgrind where they begin and end; without its header
// (valgrind not installed) they cannot, and --instructions reports that valgrind is missing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#endif

// Measures in groups, each of which appends rows to one vector that main prints and, with --check,
// judges. Some groups time a game session or a store inside this process, mostly through
// interleave, which also gathers the reference samples; others start programs and read the figures
// they print. The start-up group runs before the minute of play, because it leaves the empty
// window's peak memory in a global that the later row compares with. Instruction counts are added
// last and find their rows by the beginning of the name, so renaming a row can lose its count.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Nearest-rank percentile.
double percentile(std::vector<double> v, double q)
{
    // No samples give NaN, which the table shows as a dash and which fails any budget set on it.
    if (v.empty()) return std::nan("");
    std::sort(v.begin(), v.end());
    // The rank counts from 1: of 5 samples, q = 0.5 gives ceil(2.5) = 3, the middle one, and q =
    // 0.99 gives 5, the largest. The clamp keeps q = 0 on the first sample.
    const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

// --- the table ---------------------------------------------------------------------------

enum class Unit
{
    Seconds,
    Bytes,
    Count
};

// The kind says what the limit applies to: the median divided by the reference, or the median
// itself. None, the default, is never exceeded.
struct Budget
{
    enum Kind
    {
        None,
        Ratio,
        Absolute
    } kind = None;
    double limit = 0; // a ratio, or the row's own unit (seconds, bytes, count)
};

// One line of the table. Figures that stay NaN were not measured and print as a dash; median, p99
// and reference share the row's unit.
struct Row
{
    std::string name;
    Unit unit = Unit::Seconds;
    double median = std::nan("");
    double p99 = std::nan("");
    double reference = std::nan(""); // the reference's median in the same run
    Budget budget;
    std::optional<double> instructions; // per frame, or per simulated hour
    double instructionBudget = 0;       // 0: none
    std::string note;                   // an error, or what the row measured
    // Counts as over budget whatever the limits say, so a measurement that could not be made also
    // fails --check.
    bool failed = false;

    // A NaN reference also fails the comparison, so a missing reference and a zero one both give
    // NaN.
    double ratio() const { return reference > 0 ? median / reference : std::nan(""); }
    bool overBudget() const
    {
        if (failed) return true;
        // Written as "not within" rather than "greater than", because every comparison with NaN is
        // false: a missing ratio or median then counts as over budget instead of slipping through.
        if (budget.kind == Budget::Ratio && !(ratio() <= budget.limit)) return true;
        if (budget.kind == Budget::Absolute && !(median <= budget.limit)) return true;
        // A count that was not taken is not held against the row, so runs without --instructions
        // ignore this limit.
        return instructionBudget > 0 && instructions && *instructions > instructionBudget;
    }
};

std::string formatValue(double v, Unit unit)
{
    if (std::isnan(v)) return "—";
    char buf[64];
    switch (unit)
    {
    case Unit::Seconds:
        // Picks the unit by size: 0.0025 prints as 2.50 ms and 16.7e-6 as 16.70 µs.
        if (v >= 1)
            std::snprintf(buf, sizeof buf, "%.2f s", v);
        else if (v >= 1e-3)
            std::snprintf(buf, sizeof buf, "%.2f ms", v * 1e3);
        else
            std::snprintf(buf, sizeof buf, "%.2f µs", v * 1e6);
        break;
    case Unit::Bytes:
        std::snprintf(buf, sizeof buf, "%.1f MiB", v / (1024.0 * 1024.0));
        break;
    case Unit::Count:
        std::snprintf(buf, sizeof buf, "%.2f", v);
        break;
    }
    return buf;
}

std::string formatInstructions(double n)
{
    char buf[64];
    // Same idea for counts: 68e3 prints as 68 k and 2.5e6 as 2.5 M.
    if (n >= 1e9)
        std::snprintf(buf, sizeof buf, "%.2f G", n / 1e9);
    else if (n >= 1e6)
        std::snprintf(buf, sizeof buf, "%.1f M", n / 1e6);
    else
        std::snprintf(buf, sizeof buf, "%.0f k", n / 1e3);
    return buf;
}

std::string formatBudget(const Row& r)
{
    std::string text;
    char buf[64];
    if (r.budget.kind == Budget::Ratio)
    {
        // %g drops needless zeros, so limits of 3 and 0.02 print as 3 and 0.02.
        std::snprintf(buf, sizeof buf, "≤ %g×", r.budget.limit);
        text = buf;
    }
    else if (r.budget.kind == Budget::Absolute)
        text = "≤ " + (r.unit == Unit::Count && r.budget.limit == 0 ? std::string("0")
                                                                    : formatValue(r.budget.limit, r.unit));
    // Joined with a comma when the row has a time limit too, as in "≤ 16.70 µs, ≤ 68 k instr.".
    if (r.instructionBudget > 0)
        text += (text.empty() ? "" : ", ") + ("≤ " + formatInstructions(r.instructionBudget) + " instr.");
    return text.empty() ? "—" : text;
}

void printTable(const std::vector<Row>& rows, bool withInstructions)
{
    // The heading, the rule below it and every row add the instruction column on the same flag;
    // they must agree or the Markdown table breaks.
    std::printf("| What | Median | p99 | Reference (median) | Ratio | Budget |%s Status |\n",
                withInstructions ? " Instructions |" : "");
    std::printf("|---|---|---|---|---|---|%s---|\n", withInstructions ? "---|" : "");
    for (const Row& r : rows)
    {
        char ratio[32] = "—";
        if (!std::isnan(r.ratio())) std::snprintf(ratio, sizeof ratio, "%.2f×", r.ratio());
        std::string status = r.failed ? "failed: " + r.note : (r.overBudget() ? "over budget" : "ok");
        std::string instr = "—";
        if (r.instructions) instr = formatInstructions(*r.instructions);
        std::printf("| %s | %s | %s | %s | %s | %s |%s %s |\n", r.name.c_str(),
                    formatValue(r.median, r.unit).c_str(), formatValue(r.p99, r.unit).c_str(),
                    formatValue(r.reference, r.unit).c_str(), ratio, formatBudget(r).c_str(),
                    withInstructions ? (" " + instr + " |").c_str() : "", status.c_str());
    }
}

// --- interleaved measurement ---------------------------------------------------------------

struct Options
{
    bool check = false;
    bool instructions = false;
    // Groups derive their sample counts from this: 20 rounds of 20 frames give 400 samples, while
    // the costly groups divide it and set a minimum.
    int rounds = 20;
    std::string only;
};

// The reference frame's samples over the whole run, for its own row.
std::vector<double> g_referenceSamples;

perf::SoftwareTarget& referenceTarget()
{
    // Built on first use and kept until the process ends. Child modes return from main before it
    // is asked for, so they do not carry it.
    static perf::SoftwareTarget target;
    return target;
}

// `rounds` times: `batch` reference frames, then `batch` frames of the subject.
struct Interleaved
{
    std::vector<double> subject, reference;
};
// The subject does its own timing and returns seconds, so it can prepare a frame outside the
// clock. Returning nullopt ends the whole measurement.
Interleaved interleave(int rounds, int batch, const std::function<std::optional<double>()>& subject)
{
    Interleaved out;
    for (int r = 0; r < rounds; ++r)
    {
        for (int i = 0; i < batch; ++i)
            out.reference.push_back(perf::referenceFrame(referenceTarget()));
        for (int i = 0; i < batch; ++i)
        {
            const std::optional<double> s = subject();
            // The samples so far are handed back, but not added to the shared reference samples. A
            // caller whose subject can stop must check for that itself.
            if (!s) return out;
            out.subject.push_back(*s);
        }
    }
    // Pooled over the groups that use interleave; main takes the reference row's median and p99
    // from this pool.
    g_referenceSamples.insert(g_referenceSamples.end(), out.reference.begin(), out.reference.end());
    return out;
}

Row frameRow(std::string name, const Interleaved& m, Budget budget)
{
    Row r;
    r.name = std::move(name);
    r.median = percentile(m.subject, 0.5);
    r.p99 = percentile(m.subject, 0.99);
    r.reference = percentile(m.reference, 0.5);
    r.budget = budget;
    return r;
}

Row failedRow(std::string name, std::string why)
{
    Row r;
    r.name = std::move(name);
    r.failed = true;
    r.note = std::move(why);
    return r;
}

// The limit is zero, so a single allocation is enough to exceed it: 1 over 400 frames is 0.0025,
// which prints as 0.00 and still counts as over budget.
Row countRow(std::string name, double perFrame)
{
    Row r;
    r.name = std::move(name);
    r.unit = Unit::Count;
    r.median = perFrame;
    r.budget = {Budget::Absolute, 0};
    return r;
}

// --- the drawn egg screen ---------------------------------------------------------------------

constexpr Budget kDrawnFrameBudget{Budget::Ratio, 3};

// Drawn frames of the egg screen, tapped every `tapEvery` frames (0: never). Adds the
// frame row and, when `allocationsName` is set, the allocations per drawn frame.
void drawnEggRows(std::vector<Row>& rows, const Options& o, const std::string& name, int tapEvery,
                  const std::string& allocationsName, bool wholeFrames = false)
{
    perf::GameSession s({.draw = true, .wholeFrames = wholeFrames});
    if (!s.ok())
    {
        rows.push_back(failedRow(name, s.error()));
        return;
    }
    // Ten untimed frames fill the renderer's caches, so the samples show steady drawing and not
    // the first draw.
    for (int i = 0; i < 10; ++i)
    {
        s.step();
        s.draw();
    }
    // Kept to prove afterwards that the taps reached the egg.
    const int likesBefore = s.egg().currentLikes();
    uint64_t allocations = 0, drawing = 0, frames = 0;
    const Interleaved m = interleave(o.rounds, 20, [&]() -> std::optional<double> {
        const uint64_t before = pm::bench::allocationCount();
        // With tapEvery = 4, frames 0, 4, 8 and so on are tapped, which is 15 taps a second at 60
        // frames a second.
        if (tapEvery > 0 && frames % static_cast<uint64_t>(tapEvery) == 0) s.tapEgg();
        // Done every frame, so that the taps cannot fill the bar and bring on the minigame in the
        // middle of the samples.
        s.emptyFeverBar();
        s.step();
        // Splits the count: up to here it is the tap and the game step, from here on the drawing.
        // Only the drawing is timed.
        const uint64_t stepped = pm::bench::allocationCount();
        const double t = s.draw();
        allocations += pm::bench::allocationCount() - before;
        drawing += pm::bench::allocationCount() - stepped;
        ++frames;
        return t;
    });
    // Taps that miss would leave cheap idle frames under a tapping name, so the row fails instead.
    if (tapEvery > 0 && s.egg().currentLikes() == likesBefore)
    {
        rows.push_back(failedRow(name, "the taps added no likes"));
        return;
    }
    // A frame drawn whole is how the screen was drawn before damage tracking: a comparison, not a goal.
    rows.push_back(frameRow(name, m, wholeFrames ? Budget{} : kDrawnFrameBudget));
    if (!allocationsName.empty())
    {
        rows.push_back(countRow(allocationsName + " (game step and drawing)",
                                static_cast<double>(allocations) / static_cast<double>(frames)));
        rows.push_back(countRow(allocationsName + ", drawing alone",
                                static_cast<double>(drawing) / static_cast<double>(frames)));
    }
}

void hatchingRow(std::vector<Row>& rows, const Options& o)
{
    const std::string name = "Drawn frame during a hatching";
    perf::GameSession s({.draw = true});
    if (!s.ok())
    {
        rows.push_back(failedRow(name, s.error()));
        return;
    }
    for (int i = 0; i < 10; ++i)
    {
        s.step();
        s.draw();
    }
    int hatches = 0;
    bool stalled = false;
    const Interleaved m = interleave(o.rounds, 20, [&]() -> std::optional<double> {
        // One hatching after another: the egg is tapped open whenever it can crack, and
        // every frame until the next egg can crack again belongs to the hatching.
        const bool tapped = s.egg().canCrack();
        // The choice is made before the step, and the same flag is tested after it to see whether
        // the tap worked.
        if (tapped)
        {
            s.hatchOnNextTap();
            s.tapEgg();
            ++hatches;
        }
        s.emptyFeverBar();
        s.step();
        // A tap that opened the egg leaves it unable to crack for a while. If it still can after
        // the step, nothing hatched, and going on would time ordinary frames as hatching ones.
        if (tapped && s.egg().canCrack())
        {
            stalled = true;
            return std::nullopt;
        }
        return s.draw();
    });
    // The size check catches any early stop: 20 rounds need the full 400 samples.
    if (stalled || hatches == 0 || m.subject.size() < static_cast<size_t>(o.rounds) * 20)
    {
        rows.push_back(failedRow(name, "the egg did not hatch"));
        return;
    }
    rows.push_back(
        frameRow(name + " (" + std::to_string(hatches) + (hatches == 1 ? " hatching)" : " hatchings)"), m,
                 kDrawnFrameBudget));
}

void minigameRows(std::vector<Row>& rows, const Options& o)
{
    const std::string name = "Catch-the-coins, 40 coins, 20 in flight: drawn frame";
    perf::GameSession s({.draw = true, .minigameSize = 40});
    // The minigame is entered only in a session that started; either failure leaves its reason in
    // error().
    if (!s.ok() || !s.enterMinigame(20))
    {
        rows.push_back(failedRow(name, s.error()));
        return;
    }
    // Thirty untimed frames let the caches fill with what the minigame shows.
    for (int i = 0; i < 30; ++i)
    {
        s.step();
        s.draw();
    }
    rows.push_back(frameRow(name,
                            interleave(o.rounds, 20,
                                       [&]() -> std::optional<double> {
                                           s.step();
                                           return s.draw();
                                       }),
                            kDrawnFrameBudget));
    // Carries on with the same session and the same coins, now without drawing.
    Row headless = frameRow("Catch-the-coins, 40 coins, 20 in flight: headless frame, a touch on the sky",
                            interleave(o.rounds, 50,
                                       [&]() -> std::optional<double> {
                                           // The touch is fed before the clock starts, so the row
                                           // times only how the step handles it.
                                           s.touchSky();
                                           const auto t0 = Clock::now();
                                           s.step();
                                           return seconds(t0);
                                       }),
                            {Budget::Absolute, 16.7e-6});
    // Checked after the timing, because frames with fewer coins would be cheaper than the row's
    // name claims.
    if (s.coinsInFlight() != 20) headless = failedRow(headless.name, "the coins did not stay in flight");
    rows.push_back(headless);
}

// --- headless frames -------------------------------------------------------------------------

// The store's writer commits each frame's writes behind the frame. Frames run back to back
// here outpace it, so every few frames the suite waits for it, outside the timing.
constexpr int kFramesPerStoreDrain = 16;

void headlessTouchRows(std::vector<Row>& rows, const Options& o)
{
    perf::GameSession s({});
    if (!s.ok())
    {
        rows.push_back(failedRow("Headless egg frame", s.error()));
        return;
    }
    // Both passes share one session, and the one without touches runs first.
    for (const int touches : {0, 10})
    {
        // Warms up with the same number of touches as the timed frames, so that buffers reach the
        // size this load needs. Frames 0, 16, 32 and so on wait for the store.
        for (int i = 0; i < 6000; ++i)
        {
            s.touchesBegin(touches);
            s.emptyFeverBar();
            s.step();
            if (i % kFramesPerStoreDrain == 0) pm::Prefs::Save();
        }
        int frame = 0;
        const int likesBefore = s.egg().currentLikes();
        const Interleaved m = interleave(o.rounds, 50, [&]() -> std::optional<double> {
            // Waits before the clock starts; inside it, every sixteenth sample would contain the
            // store's commit.
            if (++frame % kFramesPerStoreDrain == 0) pm::Prefs::Save();
            s.touchesBegin(touches);
            s.emptyFeverBar();
            const auto t0 = Clock::now();
            s.step();
            return seconds(t0);
        });
        const std::string name =
            touches == 0 ? "Headless egg frame, no touch" : "Headless egg frame, 10 touches beginning";
        if (touches > 0 && s.egg().currentLikes() == likesBefore)
            rows.push_back(failedRow(name, "the touches added no likes"));
        else
            rows.push_back(frameRow(name, m, {Budget::Absolute, 16.7e-6}));
        // Judged only when --instructions filled in a count. On a failed row it changes nothing,
        // since failure is tested first.
        if (touches == 10) rows.back().instructionBudget = 68e3;
    }
}

// A simulated hour on the egg screen (goals out of reach, the bar kept empty): a tap every
// three frames, 216,000 frames, and the store's last writes committed.
double simulatedFrames(perf::GameSession& s, int frames)
{
    // The clock covers taps, steps and the final save, so writes still waiting at the end are paid
    // for within the run.
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i)
    {
        if (i % 3 == 0) s.tapEgg();
        s.emptyFeverBar();
        s.step();
    }
    pm::Prefs::Save();
    return seconds(t0);
}

void simulatedHourRow(std::vector<Row>& rows, const Options& o)
{
    const std::string name = "Simulated hour (headless, a tap every 3 frames)";
    perf::GameSession s({});
    if (!s.ok())
    {
        rows.push_back(failedRow(name, s.error()));
        return;
    }
    // Ten simulated seconds, untimed, before the first measured hour.
    simulatedFrames(s, 600);
    std::vector<double> runs;
    // 20 rounds give 4 repeats, and small settings still give 3.
    const int repeats = std::max(3, o.rounds / 5);
    // 60 frames × 60 seconds × 60 minutes = 216,000 frames, with 72,000 taps. The repeats go on in
    // one session, so each starts where the last one ended.
    for (int i = 0; i < repeats; ++i)
        runs.push_back(simulatedFrames(s, 60 * 60 * 60));
    Row r;
    r.name = name + " ×" + std::to_string(repeats);
    r.median = percentile(runs, 0.5);
    // With so few runs this is simply the slowest: for 4 runs the rank is ceil(3.96) = 4.
    r.p99 = percentile(runs, 0.99);
    r.budget = {Budget::Absolute, 1.0};
    rows.push_back(r);
}

// --- the store -------------------------------------------------------------------------------

void storeRows(std::vector<Row>& rows, const Options& o)
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/pm-perf-store-XXXXXX";
    if (!mkdtemp(tmpl))
    {
        rows.push_back(failedRow("Store frame", "cannot make a folder"));
        return;
    }
    const fs::path dir = tmpl;
    // Each write count gets its own store file, so the second pass does not open what the first
    // one left.
    for (const int writes : {1, 10})
    {
        pm::PrefsStore store;
        if (!store.open(dir / ("prefs" + std::to_string(writes) + ".db")))
        {
            rows.push_back(failedRow("Store frame", "cannot open a store"));
            continue;
        }
        std::vector<std::string> keys;
        for (int i = 0; i < writes; ++i)
            keys.push_back("ItemEquipped" + std::to_string(i));
        int value = 0, frame = 0;
        const Interleaved m = interleave(o.rounds, 50, [&]() -> std::optional<double> {
            // Asked for before the clock starts, so the request itself is not part of the frame's
            // cost.
            if (++frame % 64 == 0) store.checkpointSoon(); // frames are 16 ms apart in the game
            const auto t0 = Clock::now();
            // The value rises with every write, so no write repeats what its key already holds.
            for (const auto& k : keys)
                store.setInt(k, ++value);
            store.endFrame();
            return seconds(t0);
        });
        store.close();
        // A write's share of a frame: a tenth of the reference frame for ten writes.
        rows.push_back(frameRow("Store, the frame's cost of " + std::to_string(writes) +
                                    (writes == 1 ? " write" : " writes"),
                                m, {Budget::Ratio, writes == 1 ? 0.02 : 0.1}));
    }
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // end the suite.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// --- processes: start-up, memory, instruction counts ----------------------------------------------

struct Child
{
    // All that the child wrote to its standard output; the figures are searched for in it.
    std::string out;
    double exitSeconds = 0;
    // The raw status from waitpid, to be read with the WIFEXITED macros; -1 until the child has
    // been waited for.
    int status = -1;
    std::string error;
};

// Starts a program, collects its output and waits for it to end. Each entry of extraEnv must have
// the form NAME=value and replaces an inherited variable of that name; quiet sends the child's
// standard error to /dev/null.
Child runChild(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, bool quiet = false)
{
    Child c;
    std::vector<std::string> env;
    // The probe's variable and those `extraEnv` sets come from here only.
    const auto replaced = [&](const char* entry) {
        if (std::strncmp(entry, "PM_STARTUP_PROBE=", 17) == 0) return true;
        // Compares up to and including the '=', so XDG_CACHE_HOME= replaces just that variable and
        // not a longer name that begins the same way.
        for (const std::string& e : extraEnv)
            if (const size_t eq = e.find('='); std::strncmp(entry, e.c_str(), eq + 1) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!replaced(*e)) env.emplace_back(*e);
    // A driver chosen by the caller wins; otherwise the child opens no visible window and plays no
    // sound.
    if (!std::getenv("SDL_VIDEODRIVER")) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    if (!std::getenv("ALSOFT_DRIVERS")) env.emplace_back("ALSOFT_DRIVERS=null");
    for (const std::string& e : extraEnv)
        env.push_back(e);
    int out[2];
    if (pipe(out) != 0)
    {
        c.error = "pipe failed";
        return c;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes into the pipe through its standard output and has no use for the reading
    // end, which is closed in it.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    // The child subtracts this from its own reading of the same monotonic clock, so the time it
    // reports includes the creation of the process.
    const long long startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count();
    // Must come before the pointers below are taken: growing the vector can move its strings and
    // leave earlier pointers dangling.
    env.push_back("PM_STARTUP_PROBE=" + std::to_string(startNs));
    std::vector<char*> args, envp;
    for (std::string& a : argv)
        args.push_back(a.data());
    // The argument and environment arrays both have to end with a null pointer.
    args.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // The variant with p searches PATH, which "valgrind" needs; names with a slash are used as
    // they are. It returns the error number instead of setting errno, hence strerror(spawned)
    // below.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its writing end, or the read loop would never see the end of the
    // output.
    close(out[1]);
    if (spawned != 0)
    {
        close(out[0]);
        c.error = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return c;
    }
    char buffer[512];
    // Reads to the end before waiting. The other way round, a child that filled the pipe would
    // block on writing while the parent blocked on waiting.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        c.out.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    waitpid(pid, &c.status, 0);
    // From just before the start until the child is gone, so it includes closing down.
    c.exitSeconds = seconds(t0);
    // A signal or a non-zero exit sets the error; the output read so far stays available.
    if (!WIFEXITED(c.status) || WEXITSTATUS(c.status) != 0)
        c.error = argv[0] + " failed (status " + std::to_string(c.status) + ")";
    return c;
}

// The peak resident memory the child reported of itself (VmHWM): the kernel's figure for a
// waited child also holds the memory of the process that started it.
double reportedPeakBytes(const Child& c)
{
    const char* marker = "peak memory ";
    const size_t at = c.out.find(marker);
    // NaN marks a missing report. "peak memory 51200 KiB" becomes 52,428,800 bytes, shown as 50.0
    // MiB.
    if (at == std::string::npos) return std::nan("");
    const double kib = std::strtod(c.out.c_str() + at + std::strlen(marker), nullptr);
    // A child that could not find out its peak prints -1, which becomes NaN here rather than a
    // negative size.
    return kib > 0 ? kib * 1024.0 : std::nan("");
}

double firstFrameSeconds(const Child& c)
{
    const char* marker = "first frame presented after ";
    const size_t at = c.out.find(marker);
    if (at == std::string::npos) return std::nan("");
    // The child prints milliseconds: 250.000 becomes 0.25 seconds.
    return std::strtod(c.out.c_str() + at + std::strlen(marker), nullptr) * 1e-3;
}

long peakMemoryKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // 6 is the length of "VmHWM:"; strtol skips the blanks after it and stops at the unit.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

std::string selfExe()
{
    std::error_code ec;
    const fs::path p = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the bare name is returned and runChild looks for it in PATH.
    return ec ? std::string("pm_perf") : p.string();
}

// Median peak memory of the empty window, for the memory rows.
double g_emptyWindowPeak = std::nan("");

void startupRows(std::vector<Row>& rows, const Options& o)
{
    char tmpl[] = "/tmp/pm-perf-startup-XXXXXX";
    if (!mkdtemp(tmpl))
    {
        rows.push_back(failedRow("Start-up", "cannot make a data folder"));
        return;
    }
    std::vector<double> emptyTimes, emptyPeaks, gameTimes, gamePeaks, coldTimes;
    // 20 rounds give 10 launches of each kind, and never fewer than 5 are planned.
    const int launches = std::max(5, o.rounds / 2);
    std::string error;
    // The first start makes the store and keeps its rasterised pictures; the measured ones
    // open them, as a returning player's do. A cold start has an empty picture cache.
    const std::string data = std::string(tmpl) + "/data";
    // Pointing the cache folder into the temporary one keeps the user's own cache out of the
    // measurement.
    const std::string warm = "XDG_CACHE_HOME=" + std::string(tmpl) + "/cache";
    const fs::path coldCache = fs::path(tmpl) / "cold";
    const std::string cold = "XDG_CACHE_HOME=" + coldCache.string();
    // Its result is dropped; failures are reported from the measured launches.
    runChild({PM_GAME_EXE, "--data-dir", data}, {warm});
    // Each round starts the empty window, the warm game and the cold game in turn, so a busy spell
    // touches all three. The first error ends the loop.
    for (int i = 0; i < launches && error.empty(); ++i)
    {
        const Child e = runChild({PM_EMPTY_WINDOW_EXE}, {});
        const Child g = runChild({PM_GAME_EXE, "--data-dir", data}, {warm});
        std::error_code removed;
        // The cold start of the round before may have filled this folder, so it is emptied each
        // time.
        fs::remove_all(coldCache, removed);
        const Child c = runChild({PM_GAME_EXE, "--data-dir", data}, {cold});
        error = !e.error.empty() ? e.error : (!g.error.empty() ? g.error : c.error);
        emptyTimes.push_back(firstFrameSeconds(e));
        gameTimes.push_back(firstFrameSeconds(g));
        coldTimes.push_back(firstFrameSeconds(c));
        emptyPeaks.push_back(reportedPeakBytes(e));
        gamePeaks.push_back(reportedPeakBytes(g));
    }
    std::error_code ec;
    // Comes before the error test, so the folder goes on both paths.
    fs::remove_all(tmpl, ec);
    if (!error.empty())
    {
        rows.push_back(failedRow("Start-up", error));
        return;
    }
    Row t;
    t.name = "Start-up to the first frame showing the game (reference: an empty SDL window), " +
             std::to_string(launches) + " starts";
    t.median = percentile(gameTimes, 0.5);
    t.p99 = percentile(gameTimes, 0.99);
    t.reference = percentile(emptyTimes, 0.5);
    t.budget = {Budget::Ratio, 1.5};
    rows.push_back(t);
    Row c;
    c.name = "Start-up with no rasterised pictures kept (the first start after an install or an update)";
    c.median = percentile(coldTimes, 0.5);
    c.p99 = percentile(coldTimes, 0.99);
    // Compared with the same empty window for information only: the row has no budget.
    c.reference = t.reference;
    rows.push_back(c);
    Row m;
    m.name = "Start-up peak memory";
    m.unit = Unit::Bytes;
    m.median = percentile(gamePeaks, 0.5);
    m.p99 = percentile(gamePeaks, 0.99);
    // Also kept in the global, for the row about a minute of play.
    m.reference = g_emptyWindowPeak = percentile(emptyPeaks, 0.5);
    m.budget = {Budget::Ratio, 2};
    rows.push_back(m);
}

void minuteOfPlayRow(std::vector<Row>& rows, const Options& o)
{
    const std::string name = "Peak memory after a minute of play (drawn, a tap every 3 frames)";
    std::vector<double> peaks;
    // 20 rounds give 2 runs, which is the minimum as well.
    const int runs = std::max(2, o.rounds / 10);
    for (int i = 0; i < runs; ++i)
    {
        // Needs a process of its own: the peak never falls, so in this one it would still contain
        // the earlier measurements.
        const Child c = runChild({selfExe(), "--child", "minute-of-play"}, {});
        if (!c.error.empty())
        {
            rows.push_back(failedRow(name, c.error));
            return;
        }
        peaks.push_back(reportedPeakBytes(c));
    }
    Row r;
    r.name = name + " ×" + std::to_string(runs);
    r.unit = Unit::Bytes;
    r.median = percentile(peaks, 0.5);
    r.p99 = percentile(peaks, 0.99);
    r.reference = g_emptyWindowPeak; // measured with the start-up rows
    r.budget = {Budget::Ratio, 3};
    rows.push_back(r);
}

// Instructions per frame of child mode `name` over `frames` frames, counted by callgrind.
std::optional<double> countInstructions(const std::string& name, int frames, std::string& error)
{
    // The process id and the mode's name keep the output files of different runs and modes apart.
    const fs::path out =
        fs::temp_directory_path() / ("pm_perf_callgrind_" + std::to_string(::getpid()) + "_" + name);
    // Both start switches are off, so callgrind neither instruments nor counts until the child
    // asks for it. Set-up and warm-up stay out of the figure.
    const Child c = runChild({"valgrind", "--tool=callgrind", "--instr-atstart=no", "--collect-atstart=no",
                              "--callgrind-out-file=" + out.string(), selfExe(), "--child", name, "--frames",
                              std::to_string(frames), "--callgrind"},
                             {}, true);
    if (!c.error.empty())
    {
        error = c.error + " (is valgrind installed?)";
        return std::nullopt;
    }
    std::ifstream in(out);
    std::string line;
    double total = -1;
    while (std::getline(in, line))
    {
        // A "totals:" line is preferred; "summary:" is used only while no total has been found. 7
        // and 8 are the lengths of the two markers.
        if (line.rfind("totals:", 0) == 0)
            total = std::strtod(line.c_str() + 7, nullptr);
        else if (total < 0 && line.rfind("summary:", 0) == 0)
            total = std::strtod(line.c_str() + 8, nullptr);
    }
    std::error_code ec;
    fs::remove(out, ec);
    // Still -1 when the file is missing or has neither line.
    if (total < 0)
    {
        error = "no totals in callgrind's output";
        return std::nullopt;
    }
    // The total covers all counted frames, so 20 frames with 60 million instructions give 3
    // million each.
    return total / frames;
}

// --- child modes -------------------------------------------------------------------------------

// Runs one measured stretch under callgrind's collection when `callgrind` is set.
template <typename F> void measured(bool callgrind, F body)
{
    // Instrumentation starts here, after the caller's warm-up, and stays on until the process
    // ends. What is counted is decided by collected().
    if (callgrind)
    {
        CALLGRIND_START_INSTRUMENTATION;
    }
    body();
}

template <typename F> void collected(bool callgrind, F body)
{
    // The same macro switches counting on and off, so the two calls must stay paired and
    // collected() must not be nested.
    if (callgrind) CALLGRIND_TOGGLE_COLLECT;
    body();
    if (callgrind) CALLGRIND_TOGGLE_COLLECT;
}

// Runs one named workload and returns the process's exit code. Errors go to standard error,
// because the parent searches standard output for figures.
int runChildMode(const std::string& name, int frames, bool callgrind)
{
    if (name == "reference")
    {
        perf::SoftwareTarget target;
        for (int i = 0; i < 5; ++i)
            perf::referenceFrame(target);
        measured(callgrind, [&] {
            for (int i = 0; i < frames; ++i)
                collected(callgrind, [&] { perf::referenceFrame(target); });
        });
        return 0;
    }
    if (name == "egg-steady" || name == "egg-tapping-15" || name == "egg-tapping-60")
    {
        // The numbers match the table's rows: every fourth frame is 15 taps a second, every frame
        // is 60.
        const int tapEvery = name == "egg-steady" ? 0 : (name == "egg-tapping-15" ? 4 : 1);
        perf::GameSession s({.draw = true});
        // The comma operator prints the error and then yields 1 as the exit code.
        if (!s.ok()) return std::fprintf(stderr, "%s\n", s.error().c_str()), 1;
        for (int i = 0; i < 10; ++i)
        {
            s.step();
            s.draw();
        }
        // The tilts the taps cause are warm in the turned-picture cache, as in the timed rows.
        for (int i = 0; i < 120 && tapEvery > 0; ++i)
        {
            if (i % tapEvery == 0) s.tapEgg();
            s.emptyFeverBar();
            s.step();
            s.draw();
        }
        measured(callgrind, [&] {
            for (int i = 0; i < frames; ++i)
            {
                // The tap and the step run between the counted stretches; only the drawing is
                // counted, just as only the drawing is timed in the table.
                if (tapEvery > 0 && i % tapEvery == 0) s.tapEgg();
                s.emptyFeverBar();
                s.step();
                collected(callgrind, [&] { s.draw(); });
            }
        });
        return 0;
    }
    if (name == "headless-10")
    {
        perf::GameSession s({});
        if (!s.ok()) return std::fprintf(stderr, "%s\n", s.error().c_str()), 1;
        // The same warm-up as for the timed row with ten touches, so count and time describe the
        // same state.
        for (int i = 0; i < 6000; ++i)
        {
            s.touchesBegin(10);
            s.emptyFeverBar();
            s.step();
            if (i % kFramesPerStoreDrain == 0) pm::Prefs::Save();
        }
        measured(callgrind, [&] {
            for (int i = 0; i < frames; ++i)
            {
                // Saving and feeding the touches stay outside the counted stretch, as they stay
                // outside the clock in the timed row.
                if (i % kFramesPerStoreDrain == 0) pm::Prefs::Save();
                s.touchesBegin(10);
                s.emptyFeverBar();
                collected(callgrind, [&] { s.step(); });
            }
        });
        return 0;
    }
    if (name == "simulated-minute")
    {
        perf::GameSession s({});
        if (!s.ok()) return std::fprintf(stderr, "%s\n", s.error().c_str()), 1;
        simulatedFrames(s, 600);
        // Counted as one stretch, with the taps and the final save, as the timed hour includes
        // them.
        measured(callgrind, [&] { collected(callgrind, [&] { simulatedFrames(s, frames); }); });
        return 0;
    }
    if (name == "minute-of-play")
    {
        // The game as played: goals in reach, so eggs hatch and the bonus game comes.
        perf::GameSession s({.draw = true, .goalsOutOfReach = false});
        if (!s.ok()) return std::fprintf(stderr, "%s\n", s.error().c_str()), 1;
        // 3,600 frames are one minute at 60 frames a second.
        for (int i = 0; i < 60 * 60; ++i)
        {
            if (i % 3 == 0) s.tapEgg();
            s.step();
            s.draw();
        }
        // reportedPeakBytes searches for these exact words; change both together.
        std::printf("peak memory %ld KiB\n", peakMemoryKiB());
        return 0;
    }
    std::fprintf(stderr, "pm_perf: no child mode %s\n", name.c_str());
    return 2;
}

void addInstructions(std::vector<Row>& rows, const std::string& rowPrefix, const std::string& child,
                     int frames, double scale = 1)
{
    for (Row& r : rows)
    {
        // Takes the first row that fits and then returns. "Egg screen, steady" also begins the
        // name of the row drawn whole, so the order in which main adds the rows matters. Without a
        // fitting row, as when --only left the group out, valgrind is not started.
        if (r.name.rfind(rowPrefix, 0) != 0 || r.failed) continue;
        std::string error;
        const std::optional<double> n = countInstructions(child, frames, error);
        if (n)
            r.instructions = *n * scale;
        else
            r.note = error;
        // A failed count leaves only a note, and the row keeps its times and its status.
        return;
    }
}

std::string machine()
{
    std::ifstream cpu("/proc/cpuinfo");
    std::string line, model = "unknown CPU";
    while (std::getline(cpu, line))
        if (line.rfind("model name", 0) == 0)
        {
            // Skips the colon and the blank after it.
            model = line.substr(line.find(':') + 2);
            break;
        }
    SDL_version v;
    SDL_GetVersion(&v);
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s, %ld cores, SDL %d.%d.%d", model.c_str(),
                  sysconf(_SC_NPROCESSORS_ONLN), v.major, v.minor, v.patch);
    return buf;
}

int usage()
{
    std::fprintf(stderr, "usage: pm_perf [--check] [--instructions] [--rounds N] [--only TEXT]\n");
    // 2 means a wrong call, which sets it apart from 1 for rows over budget.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    std::string child;
    int frames = 100;
    bool callgrind = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        // An option whose value is missing matches no branch and ends in usage().
        const bool hasValue = i + 1 < argc;
        if (a == "--check")
            o.check = true;
        else if (a == "--instructions")
            o.instructions = true;
        else if (a == "--rounds" && hasValue)
            o.rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && hasValue)
            o.only = argv[++i];
        else if (a == "--child" && hasValue)
            child = argv[++i];
        else if (a == "--frames" && hasValue)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--callgrind")
            callgrind = true;
        else
            return usage();
    }
    // Decided before the reference target is made, so a child's counts and peak memory do not
    // include it.
    if (!child.empty()) return runChildMode(child, frames, callgrind);
    // Makes the target before any group runs, so a machine without the renderer stops here with a
    // clear message.
    if (!referenceTarget().ok())
    {
        std::fprintf(stderr, "pm_perf: no software renderer: %s\n", SDL_GetError());
        return 1;
    }

    // Looks for the text of --only inside the group's label: "headless" picks the minigame, the
    // touches and the hour, "memory" the start-up and the minute of play.
    const auto wanted = [&](const char* group) {
        return o.only.empty() || std::strstr(group, o.only.c_str());
    };
    std::vector<Row> rows;
    // Holds the first place in the table; its figures are filled in after the groups have gathered
    // the samples.
    Row reference;
    reference.name = "Reference: a 1080×1920 clear + one rect + present (software renderer)";
    rows.push_back(reference);
    if (wanted("egg steady drawn"))
    {
        drawnEggRows(rows, o, "Egg screen, steady (drawn, software 1080×1920)", 0,
                     "Heap allocations per drawn frame, steady");
        drawnEggRows(rows, o, "Egg screen, steady, every frame drawn whole (as before damage tracking)", 0,
                     "", true);
    }
    if (wanted("egg tapping drawn"))
    {
        drawnEggRows(rows, o, "Egg screen, tapped 15 times a second (drawn)", 4, "");
        drawnEggRows(rows, o, "Egg screen, tapped 15 times a second, every frame drawn whole", 4, "", true);
        drawnEggRows(rows, o, "Egg screen, tapped 60 times a second (drawn)", 1,
                     "Heap allocations per drawn frame, tapped 60 times a second");
    }
    if (wanted("hatching drawn")) hatchingRow(rows, o);
    if (wanted("minigame drawn headless")) minigameRows(rows, o);
    if (wanted("headless touches")) headlessTouchRows(rows, o);
    if (wanted("store")) storeRows(rows, o);
    if (wanted("hour headless")) simulatedHourRow(rows, o);
    if (wanted("startup memory")) startupRows(rows, o);
    if (wanted("minute memory")) minuteOfPlayRow(rows, o);

    Row& ref = rows.front();
    ref.median = percentile(g_referenceSamples, 0.5);
    ref.p99 = percentile(g_referenceSamples, 0.99);
    // Compared with itself, so its ratio reads 1.00.
    ref.reference = ref.median;
    // Groups such as start-up draw no reference frames, and alone they leave nothing to show here.
    // After the erase, ref must not be used any more.
    if (g_referenceSamples.empty()) rows.erase(rows.begin());

    // Runs after all timing, so the slow valgrind children do not disturb it.
    if (o.instructions)
    {
        addInstructions(rows, "Reference:", "reference", 50);
        addInstructions(rows, "Egg screen, steady", "egg-steady", 20);
        addInstructions(rows, "Egg screen, tapped 15", "egg-tapping-15", 20);
        addInstructions(rows, "Egg screen, tapped 60", "egg-tapping-60", 20);
        addInstructions(rows, "Headless egg frame, 10", "headless-10", 200);
        // The hour from a simulated minute (3,600 frames) times sixty.
        addInstructions(rows, "Simulated hour", "simulated-minute", 3600, 3600.0 * 60);
    }

    std::printf("Measured on %s.\n\n", machine().c_str());
    printTable(rows, o.instructions);
    // Failed rows already show their note as status; this prints the others, such as the reason
    // for a missing count.
    for (const Row& r : rows)
        if (!r.failed && !r.note.empty()) std::printf("\n%s: %s", r.name.c_str(), r.note.c_str());
    // Without --check the exit code is 0 even when the table shows rows over budget.
    if (!o.check) return 0;
    bool over = false;
    for (const Row& r : rows)
        if (r.overBudget())
        {
            // One blank line, before the first entry only, sets the list apart from the table.
            if (!over) std::printf("\n");
            std::printf("over budget: %s\n", r.name.c_str());
            over = true;
        }
    return over ? 1 : 0;
}
