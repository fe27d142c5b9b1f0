// decorations.json: the egg scene's decoration slots, and the trophy shelf with one
// trophy per completed egg.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "shop/decoration_prop_struct.h"
#include "shop/decoration_slot_struct.h"

// The egg scene's scenery, as decorations.json holds it.
struct DecorationLayout
{
    DecorationPropStruct m_trophyTable;                    // the shelf, shown once an egg is completed
    std::vector<DecorationPropStruct> m_trophyDecorations; // the trophies, in the order they fill up
    std::vector<DecorationSlotStruct> m_DecorationItems;   // the slots showing equipped shop items
};

void from_json(const nlohmann::json& json, DecorationPropStruct& prop);
void from_json(const nlohmann::json& json, DecorationSlotStruct& slot);

// Catalogue ids and the trophy count depend on the other files: checkGameData checks them.
DecorationLayout loadDecorations(std::string_view text, std::string_view fileName);
