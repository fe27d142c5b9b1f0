// Reading and checking arcade_tags.json.
#include "content/data/arcade_tags_loader.h"

#include "content/data/data_rules.h"
#include "content/data/json_reader.h"

using DataJson::failAt;
using DataJson::jsonPath;

// Fills one row. No rule is given for the tag text here because row 0 may be blank; loadArcadeTags
// checks the rows that are shown.
void from_json(const nlohmann::json& json, TagProperties& row)
{
    DataJson::FieldReader fields(json, {"tag", "bgColor", "textColor"});
    fields.read("tag", row.Tag);
    fields.read("bgColor", row.BGColor);
    fields.read("textColor", row.TextColor);
}

std::vector<TagProperties> loadArcadeTags(std::string_view text, std::string_view fileName)
{
    // failAt is given only a path and a rule, so the file's name is set for this block before
    // parsing starts.
    DataJson::ReadScope scope(fileName);
    const nlohmann::json document = parseDataDocument(text, fileName);

    std::vector<TagProperties> rows;
    DataJson::FieldReader fields(document, {"tagProperties"}, DataJson::ObjectKind::FileTop);
    fields.read("tagProperties", rows);

    // With the constant at 3, lists of 0 to 3 rows are refused and 4 rows is the least that
    // passes. More rows are allowed.
    if (rows.size() <= kUnavailableGameTag)
        failAt(jsonPath("tagProperties"), "needs at least " + std::to_string(kUnavailableGameTag + 1) +
                                              " rows: row " + std::to_string(kUnavailableGameTag) +
                                              " labels a game that cannot be opened");
    // Every row but the featured game's is shown on a button.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (const std::string broken = DataRules::shownText(rows[i].Tag); !broken.empty())
            failAt(jsonPath("tagProperties", i, "tag"), broken);
    return rows;
}
