// The stock players and the "name=value" settings that change them.
#include "app/bot/player_model.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pm::bot {

namespace {

// Turns a text such as "keen:tapRate=9" into a player's settings and writes a player's settings
// out as text. One table ties each setting name to a PlayerModel field and its allowed range, and
// both directions walk it, so a row added there is parsed, range-checked and printed without
// further code. Parsing copies a stock player and overwrites its fields item by item from left to
// right. The first bad item ends it with an error text and no model.
struct Knob
{
    const char* name;
    // A pointer to member names the field without a model, so one constant table can write into
    // any player and read from any other.
    double PlayerModel::*field;
    // Both ends are allowed values: tapRate takes exactly 0 and exactly 40.
    double min, max;
};

// The row order is the order in which describeModel() prints. The player's name has no row because
// it is text, so parseModel() handles it apart.
constexpr Knob kKnobs[] = {
    {"tapRate", &PlayerModel::tapRate, 0.0, 40.0},
    {"steadySeconds", &PlayerModel::steadySeconds, 0.5, 3600.0},
    {"burstChance", &PlayerModel::burstChance, 0.0, 1.0},
    {"burstRate", &PlayerModel::burstRate, 0.0, 40.0},
    {"burstSeconds", &PlayerModel::burstSeconds, 0.0, 600.0},
    {"pauseSeconds", &PlayerModel::pauseSeconds, 0.0, 600.0},
    {"coinReaction", &PlayerModel::coinReaction, 0.05, 60.0},
    {"minigameCatch", &PlayerModel::minigameCatch, 0.0, 1.0},
    {"minigameReaction", &PlayerModel::minigameReaction, 0.05, 10.0},
    {"watchVideos", &PlayerModel::watchVideos, 0.0, 1.0},
    {"buttonReaction", &PlayerModel::buttonReaction, 0.05, 60.0},
    {"sessionMinutes", &PlayerModel::sessionMinutes, 0.5, 1440.0},
    {"sessionsPerDay", &PlayerModel::sessionsPerDay, 0.1, 48.0},
};

// Thirteen doubles in a row, in the order of the kKnobs rows: two swapped arguments still compile.
// Nothing here checks them against the ranges.
PlayerModel make(const char* name, double tap, double steady, double burstChance, double burstRate,
                 double burstSeconds, double pause, double coin, double catchShare, double catchReaction,
                 double videos, double button, double sessionMinutes, double perDay)
{
    PlayerModel m;
    m.name = name;
    m.tapRate = tap;
    m.steadySeconds = steady;
    m.burstChance = burstChance;
    m.burstRate = burstRate;
    m.burstSeconds = burstSeconds;
    m.pauseSeconds = pause;
    m.coinReaction = coin;
    m.minigameCatch = catchShare;
    m.minigameReaction = catchReaction;
    m.watchVideos = videos;
    m.buttonReaction = button;
    m.sessionMinutes = sessionMinutes;
    m.sessionsPerDay = perDay;
    return m;
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// good.
const std::vector<PlayerModel>& stockModels()
{
    // casual: one slow finger, often distracted, short sessions, few videos.
    // regular: a steady thumb with a second finger now and then.
    // keen: fast, with long several-finger frenzies, every video, long sessions.
    static const std::vector<PlayerModel> models = {
        make("casual", 2.5, 12, 0.15, 5, 3, 6, 2.0, 0.5, 0.45, 0.25, 1.8, 5, 2),
        make("regular", 4, 20, 0.3, 8, 4, 3, 1.2, 0.7, 0.3, 0.5, 1.0, 15, 3),
        make("keen", 6, 30, 0.5, 25, 15, 1.5, 0.6, 0.9, 0.2, 1.0, 0.5, 40, 4),
    };
    return models;
}

std::optional<PlayerModel> parseModel(std::string_view spec, std::string& error)
{
    const size_t colon = spec.find(':');
    // With no colon, find() gives npos and substr() takes the whole text, so plain "casual" is its
    // own base.
    const std::string_view base = spec.substr(0, colon);
    std::optional<PlayerModel> model;
    // The match is copied, so later settings leave the stock player as it was.
    for (const PlayerModel& m : stockModels())
        if (m.name == base) model = m;
    if (!model)
    {
        error = "unknown player '" + std::string(base) + "' (casual, regular or keen)";
        return std::nullopt;
    }
    if (colon == std::string_view::npos) return model;
    std::string_view rest = spec.substr(colon + 1);
    // "tapRate=9,watchVideos=1" gives the item "tapRate=9", then "watchVideos=1". A trailing comma
    // ends the loop quietly, but an empty item between two commas is refused as unknown. A setting
    // given twice keeps its last value.
    while (!rest.empty())
    {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        const size_t eq = item.find('=');
        const std::string_view key = item.substr(0, eq);
        if (key == "name" && eq != std::string_view::npos)
        {
            // The player's name in the report: letters, digits, '-' and '_'.
            const std::string_view name = item.substr(eq + 1);
            const bool word =
                !name.empty() && name.size() <= 32 &&
                name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
                    std::string_view::npos;
            if (!word)
            {
                error =
                    "player setting name takes letters, digits, '-' and '_', got '" + std::string(name) + "'";
                return std::nullopt;
            }
            model->name = std::string(name);
            continue;
        }
        const Knob* knob = nullptr;
        for (const Knob& k : kKnobs)
            if (key == k.name) knob = &k;
        // An item without '=' must stop here: below, npos + 1 wraps to 0 and the whole item would
        // be read as the value.
        if (!knob || eq == std::string_view::npos)
        {
            error =
                "unknown player setting '" + std::string(item) + "' (name=value, names as in docs/bot.md)";
            return std::nullopt;
        }
        const std::string_view text = item.substr(eq + 1);
        double value = 0;
        // The number must fill the whole text: "9x" stops early and "" gives an error code.
        // from_chars also accepts "nan", which passes both range comparisons, so isfinite() has to
        // catch it.
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value) ||
            value < knob->min || value > knob->max)
        {
            char range[64];
            std::snprintf(range, sizeof range, "%g to %g", knob->min, knob->max);
            error = "player setting " + std::string(key) + " takes a number from " + range + ", got '" +
                    std::string(text) + "'";
            return std::nullopt;
        }
        (*model).*(knob->field) = value;
    }
    // Checked after the last setting, so the order of items does not matter. Either rate may be 0
    // alone.
    if (model->tapRate <= 0 && model->burstRate <= 0)
    {
        error = "the player never taps: tapRate and burstRate are both 0";
        return std::nullopt;
    }
    return model;
}

std::string describeModel(const PlayerModel& model)
{
    std::string out;
    for (const Knob& k : kKnobs)
    {
        char item[64];
        // The separator goes before each item but the first: "tapRate=4, steadySeconds=20, ...".
        // %g keeps six significant digits, so longer values come out rounded.
        std::snprintf(item, sizeof item, "%s%s=%g", out.empty() ? "" : ", ", k.name, model.*(k.field));
        out += item;
    }
    return out;
}

} // namespace pm::bot
