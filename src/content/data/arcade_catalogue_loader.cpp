// Reading and checking the arcade's catalogue.
#include "content/data/arcade_catalogue_loader.h"

#include <charconv>
#include <set>
#include <string>

#include "content/data/json_reader.h"
#include "platform/services/android_bridge.h"

using DataJson::fail;
using DataJson::failAt;
using DataJson::jsonPath;

namespace {

// The tag as the catalogue may write it: a whole JSON number or a string of decimal digits.
struct CatalogueTag
{
    int value = 0;
};

// Lets the tag be written as 12 or "12", with the same result. A number with a fraction or
// exponent, such as 1.5, is not an integer to the JSON library and ends in the type error at the
// bottom.
void from_json(const nlohmann::json& json, CatalogueTag& tag)
{
    if (json.is_number_integer())
    {
        DataJson::readValue(json, tag.value);
        return;
    }
    if (json.is_string())
    {
        const std::string& text = json.get_ref<const std::string&>();
        const auto r = std::from_chars(text.data(), text.data() + text.size(), tag.value);
        // from_chars stops at the first character it cannot use, so the end is compared as well:
        // "12a" reads 12 but is refused. A number too large for an int sets the error code. A
        // minus sign passes here, and loadArcadeCatalogue refuses negative tags.
        if (!text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size()) return;
        fail("must be a whole number or a string of decimal digits, found string \"" + text + "\"");
    }
    DataJson::failType(json, "a whole number or a string of decimal digits");
}

// Returns an empty string when the name is fine, otherwise the message to report. As '/' and '.'
// are not in the set, a name can only be one plain part of the icon's path.
std::string gameNameRule(const std::string& name)
{
    if (name.empty()) return "must not be empty: it names the game's icon under Plexa/Icons/";
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return "must be letters, digits, '_' or '-' only: it names the game's icon under Plexa/Icons/, "
                   "found \"" +
                   name + "\"";
    return {};
}

std::string applicationIdRule(const std::string& id)
{
    if (pm::isApplicationId(id)) return {};
    return "must be an application id such as \"com.maker.game\" (dot-separated names of letters, digits "
           "and '_'), found \"" +
           id + "\"";
}

} // namespace

void from_json(const nlohmann::json& json, PlexaCatalogueEntry& entry)
{
    DataJson::FieldReader fields(json, {"bundleId", "gameName", "tag"});
    fields.read("bundleId", entry.bundleId, applicationIdRule);
    fields.read("gameName", entry.gameName, gameNameRule);
    // Read through CatalogueTag so both spellings are accepted, while the entry itself holds a
    // plain int.
    CatalogueTag tag;
    fields.read("tag", tag);
    entry.tag = tag.value;
}

// Reads the list, then checks what a single entry cannot show: no id twice, the running game
// listed, and exactly one featured game besides it.
std::vector<PlexaCatalogueEntry> loadArcadeCatalogue(std::string_view text, std::string_view fileName,
                                                     std::string_view selfId)
{
    DataJson::ReadScope scope(fileName);
    const nlohmann::json document = parseDataDocument(text, fileName);

    std::vector<PlexaCatalogueEntry> games;
    DataJson::FieldReader fields(document, {"GameList"}, DataJson::ObjectKind::FileTop);
    fields.read("GameList", games);

    std::set<std::string> ids;
    int selfEntries = 0;
    // The list's size is no valid index, so it stands for "none found yet".
    std::size_t featured = games.size();
    for (std::size_t i = 0; i < games.size(); ++i)
    {
        const PlexaCatalogueEntry& game = games[i];
        // This comes before the test for the running game, so a second entry for that game is
        // caught here too.
        if (!ids.insert(game.bundleId).second)
            failAt(jsonPath("GameList", i, "bundleId"), "\"" + game.bundleId + "\" is listed twice");
        if (game.bundleId == selfId)
        {
            ++selfEntries;
            // The running game's own tag is not looked at: a 0 there neither counts as the
            // featured game nor clashes with one.
            continue;
        }
        if (game.tag < 0)
            failAt(jsonPath("GameList", i, "tag"), "must be 0 or more, found " + std::to_string(game.tag));
        if (game.tag != 0) continue;
        // With tag 0 on entries 1 and 4, the error points at entry 4 and names entry 1 as the one
        // already featured.
        if (featured != games.size())
            failAt(jsonPath("GameList", i, "tag"), "a second featured game (tag 0): entry " +
                                                       std::to_string(featured) + " is featured already");
        featured = i;
    }
    // An empty list also ends here, since nothing in it could match the running game.
    if (selfEntries == 0)
        failAt(jsonPath("GameList"), "must list the running game \"" + std::string(selfId) +
                                         "\" itself: the panel's total leaves it out");
    if (featured == games.size())
        failAt(jsonPath("GameList"), "needs one featured game (tag 0) besides the running game");
    return games;
}
