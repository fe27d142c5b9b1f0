// Reading and checking levels.json.
#include "content/data/levels_loader.h"

#include <set>

#include "content/data/data_rules.h"
#include "content/data/json_reader.h"

using DataJson::failAt;
using DataJson::jsonPath;

// Sees one level at a time, so it can only demand a positive count; that the counts rise from
// level to level is checked in loadLevels.
void from_json(const nlohmann::json& json, LevelStruct& level)
{
    DataJson::FieldReader fields(json, {"requiredLikes", "placeToRequiredTxt"});
    fields.read("requiredLikes", level.m_requiredLikes, DataRules::positive);
    fields.read("placeToRequiredTxt", level.m_placeToRequiredTxt, DataRules::decimalNumberText);
}

namespace {

// Runs after the arrays are read, when no path segment is open, so the path is built from the key.
// Three face sprites give "must hold exactly 2 sprites (normal face, cracked face), found 3" at
// /faceSprites.
void requireCount(const std::vector<std::string>& sprites, std::string_view key, std::size_t count,
                  const std::string& why)
{
    if (sprites.size() != count)
        failAt(jsonPath(key), "must hold exactly " + std::to_string(count) + " sprites (" + why +
                                  "), found " + std::to_string(sprites.size()));
}

} // namespace

// First reads every field with its own rule, then checks sizes, order and repeats across the
// finished table. The first fault throws, so no partly checked table is returned.
EggLevelTable loadLevels(std::string_view text, std::string_view fileName)
{
    // Gives the file name to errors from the field reads and from the failAt calls further down.
    DataJson::ReadScope scope(fileName);
    const nlohmann::json document = parseDataDocument(text, fileName);

    EggLevelTable table;
    DataJson::FieldReader fields(document,
                                 {"levels", "eggSprites", "crackedPartialEggSprites", "faceSprites",
                                  "heartLikeSprites", "insideEggSprite"},
                                 DataJson::ObjectKind::FileTop);
    fields.read("levels", table.m_Levels);
    // readEach applies the rule to each element, so a bad second picture is reported at
    // /eggSprites/1. An empty array passes it, which is why the lengths are checked separately
    // below.
    fields.readEach("eggSprites", table.m_EggSprites, DataRules::picturePath);
    fields.readEach("crackedPartialEggSprites", table.m_crackedPartialEggSprites, DataRules::picturePath);
    fields.readEach("faceSprites", table.m_faceSprites, DataRules::picturePath);
    fields.readEach("heartLikeSprites", table.m_HeartLikeSprites, DataRules::picturePath);
    fields.read("insideEggSprite", table.m_insideEggSprite, DataRules::picturePath);

    // Needed before the level count is compared: with no pictures, an empty level list would pass
    // that test. Together the two checks guarantee at least one level.
    if (table.m_EggSprites.empty()) failAt(jsonPath("eggSprites"), "needs at least one egg picture");
    // Levels past the last picture are free play, so every picture needs its level.
    if (table.m_Levels.size() < table.m_EggSprites.size())
        failAt(jsonPath("levels"), "needs a level for every egg picture (" +
                                       std::to_string(table.m_EggSprites.size()) + "), found " +
                                       std::to_string(table.m_Levels.size()));
    // Required likes are a running total over all levels.
    for (std::size_t i = 1; i < table.m_Levels.size(); ++i)
    {
        const int previous = table.m_Levels[i - 1].m_requiredLikes;
        // An equal total is refused too, as such a level would ask for no further likes. Totals of
        // 10, 25, 25 fail at /levels/2/requiredLikes, naming 25.
        if (table.m_Levels[i].m_requiredLikes <= previous)
            failAt(jsonPath("levels", i, "requiredLikes"), "must be greater than the level before (" +
                                                               std::to_string(previous) +
                                                               "): required likes are a running total");
    }
    std::set<std::string> seen;
    // insert reports false for a path already in the set, so the error falls on the later of the
    // two entries. If entries 0 and 2 match, it stands at /eggSprites/2.
    for (std::size_t i = 0; i < table.m_EggSprites.size(); ++i)
        if (!seen.insert(table.m_EggSprites[i]).second)
            failAt(jsonPath("eggSprites", i), "egg picture \"" + table.m_EggSprites[i] + "\" is used twice");

    // Index 3 is the highest one shown, hence four entries; entry 2 has to be there to keep entry
    // 3 in its place. More than four are accepted, unlike the two lists below.
    if (table.m_crackedPartialEggSprites.size() < 4)
        failAt(jsonPath("crackedPartialEggSprites"),
               "needs at least 4 crack stages (entries 0, 1 and 3 are shown), found " +
                   std::to_string(table.m_crackedPartialEggSprites.size()));
    // The order within these pairs carries the meaning, but only the count can be checked: swapped
    // pictures pass.
    requireCount(table.m_faceSprites, "faceSprites", 2, "normal face, cracked face");
    requireCount(table.m_HeartLikeSprites, "heartLikeSprites", 2, "empty heart, filled heart");
    return table;
}
