// Reading and checking decorations.json.
#include "content/data/decorations_loader.h"

#include <map>
#include <set>

#include "content/data/data_rules.h"
#include "content/data/json_reader.h"

using DataJson::failAt;
using DataJson::jsonPath;

// The position is free, but a scale of 0 or less is refused, as it would make the picture vanish
// or flip.
void from_json(const nlohmann::json& json, DecorationPropStruct& prop)
{
    DataJson::FieldReader fields(json, {"sprite", "position", "scale"});
    fields.read("sprite", prop.m_sprite, DataRules::picturePath);
    fields.read("position", prop.m_position);
    fields.read("scale", prop.m_scale, DataRules::positiveNumber);
}

// Checks a slot on its own. Whether its items repeat is left to loadDecorations, and whether they
// exist to checkSlotsShowCatalogueItems.
void from_json(const nlohmann::json& json, DecorationSlotStruct& slot)
{
    DataJson::FieldReader fields(json, {"name", "layer", "position", "scale", "indexChecks"});
    fields.read("name", slot.m_name, DataRules::objectName);
    // Read as text first, so that a wrong word can be quoted back in the error.
    std::string layer;
    fields.read("layer", layer, [](const std::string& v) {
        return v == "on" || v == "beside" || v == "behind"
                   ? std::string()
                   : "must be \"on\" (the egg), \"beside\" or \"behind\", found \"" + v + "\"";
    });
    // On is the fallback here, yet it can only mean "on": the rule above has already refused other
    // words.
    slot.m_layer = layer == "behind"   ? DecorationLayer::Behind
                   : layer == "beside" ? DecorationLayer::Beside
                                       : DecorationLayer::On;
    fields.read("position", slot.m_position);
    fields.read("scale", slot.m_scale, DataRules::positiveNumber);
    fields.read("indexChecks", slot.m_indexChecks);
}

// Reads the three parts of the layout, then makes the checks that need the whole slot list but no
// other file.
DecorationLayout loadDecorations(std::string_view text, std::string_view fileName)
{
    DataJson::ReadScope scope(fileName);
    const nlohmann::json document = parseDataDocument(text, fileName);

    DecorationLayout layout;
    DataJson::FieldReader fields(document, {"trophyTable", "trophyDecorations", "decorationItems"},
                                 DataJson::ObjectKind::FileTop);
    fields.read("trophyTable", layout.m_trophyTable);
    fields.read("trophyDecorations", layout.m_trophyDecorations);
    fields.read("decorationItems", layout.m_DecorationItems);

    // Slot names are scene object names, which scripts and tests address them by.
    std::map<std::string, std::size_t> names;
    for (std::size_t i = 0; i < layout.m_DecorationItems.size(); ++i)
    {
        const DecorationSlotStruct& slot = layout.m_DecorationItems[i];
        // A repeated name is not inserted and it->second keeps the first slot's index, so the
        // error can name both slots.
        const auto [it, added] = names.emplace(slot.m_name, i);
        if (!added)
            failAt(jsonPath("decorationItems", i, "name"),
                   "\"" + slot.m_name + "\" is already the name of slot " + std::to_string(it->second));
        if (slot.m_indexChecks.empty())
            failAt(jsonPath("decorationItems", i, "indexChecks"), "a slot must list at least one item");
        // A new set for each slot: two slots may list the same item, but one slot may not list it
        // twice. Items 4, 7, 4 fail at index 2, the second 4.
        std::set<int> ids;
        for (std::size_t k = 0; k < slot.m_indexChecks.size(); ++k)
            if (!ids.insert(slot.m_indexChecks[k]).second)
                failAt(jsonPath("decorationItems", i, "indexChecks", k),
                       "item " + std::to_string(slot.m_indexChecks[k]) + " is listed twice in this slot");
    }
    return layout;
}
