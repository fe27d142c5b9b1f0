// The desktop's local game services: one text file of tab-separated rows,
//   score <TAB> leaderboard <TAB> player <TAB> best
//   achievement <TAB> id <TAB> percent
// rewritten whole (to a temporary file, then renamed) after every change.
#include "platform/services/desktop_game_services.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {

// Keeps the best scores and the achievement progress in two maps, with a text file as their
// lasting copy. The constructor fills the maps from the file; ReportScore and ReportProgress
// update them and rewrite the file when a value is raised or a player posts a first score, while
// the queries answer from memory alone. Reported names pass through oneField before they become
// keys, because a tab or a line break inside one would split its row when the file is read back.
// Loading is all or nothing: one bad row discards the rest.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', from);
        // With no tab left, `tab` is npos and the count is larger than what remains, so substr
        // takes the rest of the line. The result has at least one part, which lets load read f[0]
        // unchecked; two tabs in a row give an empty part.
        parts.push_back(line.substr(from, tab - from));
        if (tab == std::string::npos) return parts;
        from = tab + 1;
    }
}

// Names and identifiers go into one field of a row.
std::string oneField(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

} // namespace

GameServices* gameServices(Engine& engine)
{
    return engine.services().find<GameServices>();
}

std::string DesktopGameServices::desktopAccountName()
{
    // The account record can be missing or have an empty name, in which case USER is tried.
    // Returning a string copies the name out of storage the C library may reuse.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "player";
}

// The player's name is made fit for a field here, once, so ReportScore can use m_player as a key
// directly. m_file has to be set before load runs.
DesktopGameServices::DesktopGameServices(std::filesystem::path file, std::string player)
    : m_file(std::move(file)), m_player(oneField(std::move(player)))
{
    load();
}

void DesktopGameServices::load()
{
    std::ifstream in(m_file);
    if (!in) return; // a first start: nothing posted yet
    std::string line;
    int number = 0;
    std::string fault;
    // Reading stops at the first bad row. Blank and comment lines are counted too, so `number` is
    // then that row's line in the file for the error message.
    while (fault.empty() && std::getline(in, line))
    {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = splitTabs(line);
        if (f[0] == "score" && f.size() == 4)
        {
            int64_t best = 0;
            const auto [end, ec] = std::from_chars(f[3].data(), f[3].data() + f[3].size(), best);
            // Comparing `end` with the end of the field refuses trailing text such as "120x", and
            // `ec` catches a number too large for 64 bits.
            if (ec != std::errc{} || end != f[3].data() + f[3].size())
                fault = "the score \"" + f[3] + "\" is not a whole number";
            else
                m_best[f[1]][f[2]] = best;
        }
        else if (f[0] == "achievement" && f.size() == 3)
        {
            char* end = nullptr;
            const double percent = std::strtod(f[2].c_str(), &end);
            // The range test is negated so that it also refuses "nan", which strtod accepts but
            // which fails both comparisons. A rest after the number, as in "50%", is caught by
            // *end.
            if (f[2].empty() || *end != '\0' || !(percent >= 0 && percent <= 100))
                fault = "the progress \"" + f[2] + "\" is not a percentage from 0 to 100";
            else
                m_progress[f[1]] = percent;
        }
        else
            fault =
                "expected 'score', leaderboard, player, best or 'achievement', id, percent separated by tabs";
    }
    if (fault.empty()) return;
    in.close();
    // Rows before the bad one are already in the maps and are dropped, so the game doesn't go on
    // with part of a file.
    m_best.clear();
    m_progress.clear();
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The time in the name keeps files set aside at different seconds apart.
    std::filesystem::path aside = m_file;
    aside += ".unreadable-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(m_file, aside, ec);
    Log::error(m_file.string() + ":" + std::to_string(number) + ": " + fault +
               "; the file was set aside as " + aside.filename().string() +
               " and the local leaderboards start empty");
}

void DesktopGameServices::save() const
{
    std::ostringstream out;
    out << "# Pellowmere local game services: leaderboard bests and achievement progress\n";
    for (const auto& [board, players] : m_best)
        for (const auto& [player, best] : players)
            out << "score\t" << board << '\t' << player << '\t' << best << '\n';
    for (const auto& [id, percent] : m_progress)
        out << "achievement\t" << id << '\t' << percent << '\n';

    std::error_code ec;
    // A bare file name has no folder to create. An error here is not examined, since opening the
    // temporary file then fails and is reported below.
    if (m_file.has_parent_path()) std::filesystem::create_directories(m_file.parent_path(), ec);
    std::filesystem::path temp = m_file;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::trunc);
        file << out.str();
        // The stream buffers its output, so a full disk may show only once it is flushed. This has
        // to come before the test, while the previous file is still in place.
        file.flush();
        if (!file)
        {
            Log::error("Game services: could not write " + temp.string() + "; the last scores stay unsaved");
            return;
        }
    }
    // The temporary file is in the same folder, so on POSIX systems the rename replaces the old
    // file in one step, and a crash while writing leaves the old rows readable.
    std::filesystem::rename(temp, m_file, ec);
    if (ec) Log::error("Game services: could not replace " + m_file.string() + ": " + ec.message());
}

void DesktopGameServices::Activate() {}

void DesktopGameServices::Authenticate(std::function<void(bool)> done)
{
    Log::info("Game services: signed in as " + m_player);
    if (done) done(true);
}

void DesktopGameServices::ReportScore(int64_t score, const std::string& leaderboard)
{
    // try_emplace leaves an existing best alone and stores a first score even if it is zero or
    // negative. With a best of 500, a score of 450 or 500 returns without a write, and 510 is
    // saved.
    const auto [it, added] = m_best[oneField(leaderboard)].try_emplace(m_player, score);
    if (!added && score <= it->second) return; // the platform keeps each player's best
    it->second = score;
    save();
}

void DesktopGameServices::ReportProgress(const std::string& achievement, double percent,
                                         std::function<void(bool)> done)
{
    // A new achievement starts at 0 in memory, and a report of 0 causes no write. Progress never
    // falls: after 60, a report of 40 changes nothing, and 150 is stored as 100.
    double& stored = m_progress.try_emplace(oneField(achievement), 0.0).first->second;
    const double clamped = std::clamp(percent, 0.0, 100.0);
    if (clamped > stored)
    {
        stored = clamped;
        save();
    }
    // Runs before this call returns, and hears true even if the stored value did not rise.
    if (done) done(true);
}

void DesktopGameServices::ShowAchievementsUI()
{
    present("");
}

void DesktopGameServices::ShowLeaderboardUI(const std::string& leaderboard)
{
    present(leaderboard);
}

std::vector<LeaderboardEntry> DesktopGameServices::leaderboard(const std::string& leaderboard) const
{
    std::vector<LeaderboardEntry> rows;
    if (auto it = m_best.find(leaderboard); it != m_best.end())
        for (const auto& [player, best] : it->second)
            rows.push_back({player, best});
    // The map yields players in name order and the stable sort keeps that order among equal
    // scores, so ties are listed the same way each time.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    return rows;
}

std::vector<AchievementEntry> DesktopGameServices::achievements() const
{
    std::vector<AchievementEntry> rows;
    for (const auto& [id, percent] : m_progress)
        rows.push_back({id, percent});
    return rows;
}

} // namespace pm
