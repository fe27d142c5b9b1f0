// Tables and charts of bot runs.
#include "app/bot/pacing_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace pm::bot {

namespace {

// Turns finished bot runs into a Markdown report, four SVG line charts and one JSON object per
// event. Small helpers search, count and format what a run logged, and the table builders give
// each run one column, so a table's header and rows must be passed the same runs in the same
// order. Event lookups return pointers into the run's own list, good only while that run stays
// alive and unchanged. Searches take the earliest match, which relies on events being logged in
// time order.
const Event* first(const BotRun& run, EventKind kind, int value = -1)
{
    for (const Event& e : run.events)
        if (e.kind == kind && (value < 0 || e.value == value)) return &e;
    return nullptr;
}

int count(const BotRun& run, EventKind kind)
{
    return static_cast<int>(std::count_if(run.events.begin(), run.events.end(),
                                          [kind](const Event& e) { return e.kind == kind; }));
}

std::string fixed(double v, int decimals)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

std::string grouped(long long v)
{
    // The sign is put back at the end so that a comma can't land next to it. Commas go in from the
    // right, which leaves the positions still to come unmoved: 1234567 becomes 1234,567 and then
    // 1,234,567.
    std::string s = std::to_string(v < 0 ? -v : v);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3)
        s.insert(static_cast<size_t>(i), ",");
    return v < 0 ? "-" + s : s;
}

// When it happened: play time, and the player's day when play spans several days.
std::string when(const BotRun& run, const Event* e)
{
    if (!e) return "never in " + formatPlayTime(run.hours * 3600.0);
    std::string s = formatPlayTime(e->playTime);
    // Days are counted from 0 but shown from 1: a day of 1.3 prints as day 2, and a time without a
    // day belongs to day 1.
    if (e->day >= 1.0) s += ", day " + std::to_string(static_cast<int>(std::floor(e->day)) + 1);
    return s;
}

float feverPeak(const BotRun& run)
{
    // Each sample holds the peak since the one before, so their maximum covers the run up to its
    // last sample. A run without samples gives 0.
    float peak = 0;
    for (const Sample& s : run.samples)
        peak = std::max(peak, s.feverPeak);
    return peak;
}

// Play-time gaps between new things: the first taps, each hatching, each unlock, the first minigame.
std::vector<double> waits(const BotRun& run)
{
    std::vector<double> at;
    bool minigame = false;
    for (const Event& e : run.events)
    {
        const bool fresh = e.kind == EventKind::FirstStartDone || e.kind == EventKind::EggHatched ||
                           e.kind == EventKind::Unlock || (e.kind == EventKind::MinigameStart && !minigame);
        // Set only after fresh is worked out; the other way round, the first minigame would not
        // count as new either.
        if (e.kind == EventKind::MinigameStart) minigame = true;
        if (fresh) at.push_back(e.playTime);
    }
    // The time before the first new thing is not a gap, so one moment or none gives an empty list.
    // Moments at 10, 70 and 200 s give gaps of 60 and 130 s.
    std::vector<double> gaps;
    for (size_t i = 1; i < at.size(); ++i)
        gaps.push_back(at[i] - at[i - 1]);
    return gaps;
}

// The head is inserted as it stands, so a head that contains " | " fills two cells; the unlock
// table uses this for its price column.
std::string row(const std::string& head, const std::vector<BotRun>& runs,
                const std::function<std::string(const BotRun&)>& cell)
{
    std::string s = "| " + head + " |";
    for (const BotRun& r : runs)
        s += " " + cell(r) + " |";
    return s + "\n";
}

std::string header(const std::string& first, const std::vector<BotRun>& runs, const std::string& extra = {})
{
    std::string s = "| " + first + " |" + (extra.empty() ? "" : " " + extra + " |");
    // The rule line needs as many cells as the heading line for Markdown to see a table, so the
    // optional second column is added to both.
    std::string rule = "|---|" + std::string(extra.empty() ? "" : "---|");
    for (const BotRun& r : runs)
    {
        s += " " + r.model.name + " |";
        rule += "---|";
    }
    return s + "\n" + rule + "\n";
}

} // namespace

std::string formatPlayTime(double seconds)
{
    // The unit is chosen before rounding: 119.7 prints as 120 s, 120 as 2.0 min and 5400 as 1.5 h.
    if (seconds < 120) return fixed(seconds, 0) + " s";
    if (seconds < 5400) return fixed(seconds / 60.0, 1) + " min";
    return fixed(seconds / 3600.0, 1) + " h";
}

// Builds the whole report in memory, section by section, and writes no file itself. The chart
// section only links to the names writeCharts uses, so the links work when the text is saved in
// the same folder as the charts.
std::string pacingMarkdown(const std::vector<BotRun>& runs, bool withCharts)
{
    std::ostringstream md;
    md << "## Players\n\n";
    for (const BotRun& r : runs)
        md << "- **" << r.model.name << "** (seed " << r.seed << "): " << describeModel(r.model) << "\n";
    md << "\n## Summary\n\n" << header("", runs);
    md << row("Play time", runs, [](const BotRun& r) { return formatPlayTime(r.hours * 3600.0); });
    md << row("Sessions", runs,
              [](const BotRun& r) { return std::to_string(count(r, EventKind::SessionStart)); });
    md << row("Taps a second, on average", runs, [](const BotRun& r) {
        // The floor of one second keeps a tiny hours value from blowing up the rate.
        return fixed(static_cast<double>(r.taps) / std::max(1.0, r.hours * 3600.0), 2);
    });
    md << row("First taps", runs,
              [](const BotRun& r) { return when(r, first(r, EventKind::FirstStartDone)); });
    md << row("First egg hatched", runs,
              [](const BotRun& r) { return when(r, first(r, EventKind::EggHatched)); });
    md << row("Eggs hatched", runs,
              [](const BotRun& r) { return std::to_string(count(r, EventKind::EggHatched)); });
    md << row("First like-coin caught", runs,
              [](const BotRun& r) { return when(r, first(r, EventKind::LikeCoinCaught)); });
    md << row("Like-coins caught / missed", runs, [](const BotRun& r) {
        return std::to_string(count(r, EventKind::LikeCoinCaught)) + " / " +
               std::to_string(count(r, EventKind::LikeCoinMissed));
    });
    md << row("First unlock", runs, [](const BotRun& r) { return when(r, first(r, EventKind::Unlock)); });
    md << row("Unlocks", runs, [](const BotRun& r) { return std::to_string(count(r, EventKind::Unlock)); });
    md << row("Fullest fever bar", runs,
              [](const BotRun& r) { return fixed(100.0 * static_cast<double>(feverPeak(r)), 0) + " %"; });
    md << row("First minigame", runs,
              [](const BotRun& r) { return when(r, first(r, EventKind::MinigameStart)); });
    md << row("Minigames, mean coins paid", runs, [](const BotRun& r) {
        const int n = count(r, EventKind::MinigameStart);
        // The mean is left out when there were no minigames, which also avoids dividing by zero.
        // Three minigames paying 50 coins together print as 3, 16.7.
        return std::to_string(n) +
               (n ? ", " + fixed(static_cast<double>(r.wallet.fromMinigames) / n, 1) : "");
    });
    md << row("Videos watched / declined", runs, [](const BotRun& r) {
        return std::to_string(count(r, EventKind::VideoWatched)) + " / " +
               std::to_string(count(r, EventKind::VideoDeclined));
    });
    md << row("Coins from like-coins / minigames / videos", runs, [](const BotRun& r) {
        return grouped(r.wallet.fromLikeCoins) + " / " + grouped(r.wallet.fromMinigames) + " / " +
               grouped(r.wallet.fromVideos);
    });
    md << row("Coins spent / left", runs, [](const BotRun& r) {
        const int left = r.events.empty() ? 0 : r.events.back().coins;
        return grouped(r.wallet.spent) + " / " + grouped(left);
    });
    md << row("Likes at the end", runs,
              [](const BotRun& r) { return grouped(r.samples.empty() ? 0 : r.samples.back().likes); });
    md << row("Wait between new things: median / longest", runs, [](const BotRun& r) {
        std::vector<double> g = waits(r);
        if (g.empty()) return std::string("—");
        std::sort(g.begin(), g.end());
        // With an even count this takes the upper of the two middle gaps: 60 and 130 s give a
        // median of 2.2 min. The list was sorted above, so its last entry is the longest.
        return formatPlayTime(g[g.size() / 2]) + " / " + formatPlayTime(g.back());
    });
    md << row("Stuck", runs, [](const BotRun& r) {
        const Event* e = first(r, EventKind::Stuck);
        return e ? "at " + formatPlayTime(e->playTime) + ": " + e->text : std::string("never");
    });

    // The player who got furthest sets the number of rows in the egg and unlock tables; the others
    // show "never in" and their play time for rows they did not reach.
    int eggs = 0, unlocks = 0;
    for (const BotRun& r : runs)
    {
        eggs = std::max(eggs, count(r, EventKind::EggHatched));
        unlocks = std::max(unlocks, count(r, EventKind::Unlock));
    }
    md << "\n## Eggs\n\nPlay time at which each egg hatched.\n\n" << header("Egg", runs);
    for (int i = 1; i <= eggs; ++i)
        md << row(std::to_string(i), runs,
                  [i](const BotRun& r) { return when(r, first(r, EventKind::EggHatched, i)); });

    md << "\n## Unlocks\n\n";
    if (unlocks == 0)
        md << "No player unlocked anything.\n";
    else
    {
        md << header("Unlock", runs, "Price");
        for (int i = 1; i <= unlocks; ++i)
        {
            int price = 0;
            // One price stands for all players in the row: the last run that made this unlock
            // supplies it, and it stays 0 if none has an event with this number.
            for (const BotRun& r : runs)
                if (const Event* e = first(r, EventKind::Unlock, i)) price = e->amount;
            md << row(std::to_string(i) + " | " + std::to_string(price), runs,
                      [i](const BotRun& r) { return when(r, first(r, EventKind::Unlock, i)); });
        }
    }

    md << "\n## Minigames\n\nThe first ten of each player: when it started, coins caught of coins thrown, "
          "coins paid.\n\n";
    bool anyMinigame = false;
    for (const BotRun& r : runs)
    {
        int n = 0;
        const Event* start = nullptr;
        for (const Event& e : r.events)
        {
            if (e.kind == EventKind::MinigameStart) start = &e;
            // An end is listed only once a start has been seen, as its row needs the start's time.
            // The limit of ten counts per player, because n begins again with each run.
            if (e.kind != EventKind::MinigameEnd || !start || n >= 10) continue;
            // The heading waits for the first row, so that no empty table appears when nobody
            // finished a minigame.
            if (!anyMinigame) md << "| Player | # | Started | Caught | Paid |\n|---|---|---|---|---|\n";
            anyMinigame = true;
            md << "| " << r.model.name << " | " << ++n << " | " << formatPlayTime(start->playTime) << " | "
               << e.value << "/" << e.amount << " | " << e.text << " |\n";
        }
    }
    if (!anyMinigame) md << "No player filled the fever bar.\n";
    // The newline comes before each sentence: after the table it makes the blank line that closes
    // it, and between players it keeps the sentences on separate lines. The one after the loop
    // ends the last.
    for (const BotRun& r : runs)
        if (!first(r, EventKind::MinigameStart))
            md << "\n"
               << r.model.name << " never reached the minigame: the fullest its fever bar got was "
               << fixed(100.0 * static_cast<double>(feverPeak(r)), 0) + " %"
               << ".";
    md << "\n";

    if (withCharts)
        md << "\n## "
              "Charts\n\n![Likes](likes.svg)\n![Wallet](coins.svg)\n![Eggs](eggs.svg)\n![Unlocks](unlocks."
              "svg)\n";
    md << "\n## Run times\n\n" << header("", runs);
    md << row("Wall time", runs, [](const BotRun& r) { return fixed(r.wallSeconds, 2) + " s"; });
    return md.str();
}

namespace {

constexpr const char* kColours[] = {"#2b8a3e", "#1864ab", "#c92a2a", "#e67700", "#862e9c"};

// Draws one line per run on shared axes that start at 0 and reach the largest value of any run, so
// the runs can be compared directly. The samples are passed over twice, first to find the scale
// and then to plot.
std::string chart(const std::vector<BotRun>& runs, const std::string& title,
                  const std::function<double(const Sample&)>& value)
{
    constexpr double W = 720, H = 400, L = 70, R = 20, T = 40, B = 50;
    double xMax = 0, yMax = 0;
    for (const BotRun& r : runs)
        for (const Sample& s : r.samples)
        {
            xMax = std::max(xMax, s.playTime / 3600.0);
            yMax = std::max(yMax, value(s));
        }
    // Without samples, or with nothing but zeros, the maximum would be 0 and the scaling below
    // would divide by it.
    if (xMax <= 0) xMax = 1;
    if (yMax <= 0) yMax = 1;
    auto X = [&](double x) { return L + (W - L - R) * x / xMax; };
    // SVG's y grows downwards, so values are taken off the bottom edge: 0 lands at 350 and yMax at
    // 40. Across, 0 lands at 70 and xMax at 700.
    auto Y = [&](double y) { return H - B - (H - T - B) * y / yMax; };
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
         "fill=\"white\"/>\n"
      << "<text x=\"" << L << "\" y=\"24\" font-size=\"15\">" << title << "</text>\n";
    // Five evenly spaced marks on both axes. The y labels are rounded to whole numbers while the
    // lines are not: a maximum of 10 is labelled 0, 3, 5, 8 and 10.
    for (int i = 0; i <= 4; ++i)
    {
        const double y = yMax * i / 4, x = xMax * i / 4;
        s << "<line x1=\"" << L << "\" x2=\"" << W - R << "\" y1=\"" << Y(y) << "\" y2=\"" << Y(y)
          << "\" stroke=\"#ddd\"/>\n<text x=\"" << L - 6 << "\" y=\"" << Y(y) + 4 << "\" text-anchor=\"end\">"
          << grouped(std::llround(y)) << "</text>\n<text x=\"" << X(x) << "\" y=\"" << H - B + 18
          << "\" text-anchor=\"middle\">" << fixed(x, 1) + " h"
          << "</text>\n";
    }
    s << "<text x=\"" << (L + W - R) / 2 << "\" y=\"" << H - 10
      << "\" text-anchor=\"middle\">play time</text>\n";
    for (size_t i = 0; i < runs.size(); ++i)
    {
        // The colours repeat after five runs, so a sixth shares the first one's; the legend, 16
        // units a row, follows the order of the runs.
        const char* colour = kColours[i % std::size(kColours)];
        s << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
        for (const Sample& p : runs[i].samples)
            s << fixed(X(p.playTime / 3600.0), 1) << "," << fixed(Y(value(p)), 1) << " ";
        s << "\"/>\n<text x=\"" << L + 10 << "\" y=\"" << T + 16 + 16 * static_cast<double>(i) << "\" fill=\""
          << colour << "\">" << runs[i].model.name << "</text>\n";
    }
    s << "</svg>\n";
    return s.str();
}

} // namespace

// The folder must exist already, since opening a file does not create it. All four drawings are
// made before the first is written; a failure stops there, sets error and leaves the files already
// written in place. On success error is not touched.
bool writeCharts(const std::vector<BotRun>& runs, const std::filesystem::path& dir, std::string& error)
{
    const std::pair<const char*, std::string> charts[] = {
        {"likes.svg", chart(runs, "Likes total", [](const Sample& s) { return s.likes; })},
        {"coins.svg", chart(runs, "Coins in the wallet", [](const Sample& s) { return s.coins; })},
        {"eggs.svg", chart(runs, "Egg on screen", [](const Sample& s) { return s.level; })},
        {"unlocks.svg", chart(runs, "Decorations unlocked", [](const Sample& s) { return s.unlocked; })},
    };
    for (const auto& [name, svg] : charts)
    {
        std::ofstream out(dir / name);
        out << svg;
        if (!out)
        {
            error = "cannot write " + (dir / name).string();
            return false;
        }
    }
    return true;
}

std::string eventsJsonLines(const BotRun& run)
{
    std::string out;
    for (const Event& e : run.events)
    {
        nlohmann::json j{{"player", run.model.name},
                         {"event", eventName(e.kind)},
                         {"playTime", e.playTime},
                         {"session", e.session},
                         {"day", e.day},
                         {"value", e.value},
                         {"amount", e.amount},
                         {"likes", e.likes},
                         {"coins", e.coins}};
        // The key is there only when the event has text, so a reader must treat it as optional.
        if (!e.text.empty()) j["text"] = e.text;
        // Called without an indent, dump keeps the object on one line and escapes line breaks
        // inside strings, so each line can be parsed alone.
        out += j.dump() + "\n";
    }
    return out;
}

} // namespace pm::bot
