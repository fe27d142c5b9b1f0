// Matching full keys against the key index.
#include "core/pref_keys.h"

#include <algorithm>
#include <cstdint>

namespace PrefKeys {

namespace {
bool isDecimalIndex(std::string_view digits)
{
    // Nine digits reach at most 999999999, which still fits a 32-bit int.
    if (digits.empty() || digits.size() > 9) return false;
    // "0" passes but "03" does not, because PrefKey::at never writes a leading zero and each index
    // must have one spelling.
    if (digits.size() > 1 && digits.front() == '0') return false;
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

// The entries are tried in the order of kAll and the first match wins, so a save name equal to an
// earlier fixed key resolves to that fixed key.
const PrefKey* find(std::string_view key, const std::vector<std::string>& saveNames)
{
    for (const PrefKey* k : kAll)
    {
        switch (k->form)
        {
        case PrefForm::Fixed:
            if (key == k->text) return k;
            break;
        case PrefForm::Indexed:
            // "ItemUnlocked3" matches with "3" left as the index. The bare "ItemUnlocked" fails
            // the length test, since an indexed key without its index is no key.
            if (key.size() > k->text.size() && key.substr(0, k->text.size()) == k->text &&
                isDecimalIndex(key.substr(k->text.size())))
                return k;
            break;
        case PrefForm::LeaderboardSaveName:
            // This entry's own text is empty, so only the caller's list can match it; with the
            // default empty list it never does.
            if (std::find(saveNames.begin(), saveNames.end(), key) != saveNames.end()) return k;
            break;
        }
    }
    return nullptr;
}

std::string refusedValue(const PrefKey& key, const pm::PrefValue& value, const Limits& limits)
{
    const bool typeOk = (key.type == PrefType::Int && std::holds_alternative<int32_t>(value)) ||
                        (key.type == PrefType::Float && std::holds_alternative<float>(value)) ||
                        (key.type == PrefType::String && std::holds_alternative<std::string>(value));
    if (!typeOk)
    {
        // One table serves both the variant's position and PrefType, so the two must keep the same
        // order: whole number, decimal number, text.
        static const char* const kNames[] = {"a whole number", "a decimal number", "a text"};
        const char* stored = kNames[value.index()];
        const char* wanted = kNames[static_cast<int>(key.type)];
        return std::string("is stored as ") + stored + " where the key holds " + wanted;
    }
    const int32_t* n = std::get_if<int32_t>(&value);
    // Floats and texts have no range, so a matching type is enough for them.
    if (!n) return {};
    auto outside = [&](int64_t lo, int64_t hi) -> std::string {
        if (*n >= lo && *n <= hi) return {};
        return "is " + std::to_string(*n) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi);
    };
    // Entries are recognised by address, so `key` must be the one from the index, as find returns
    // it; a copy would skip every range check.
    if (&key == &EggLikes) return outside(0, kMaxLikes);
    // With 20 egg pictures the level may be 1 to 21; when no count is given, only the lower bound
    // holds.
    if (&key == &CurrentLevel) return outside(1, limits.eggLevels > 0 ? limits.eggLevels + 1 : INT32_MAX);
    if (&key == &ItemUnlocked || &key == &ItemEquipped || &key == &birdbought || &key == &ballbought)
        return outside(0, 1);
    if (&key == &currentCoins || &key == &BestScore || &key == &Attempts || &key == &attempts ||
        &key == &currentPurchaseCount || &key == &currentUnlockedBird || &key == &CatchCoinMinigameMax)
        return outside(0, INT32_MAX);
    return {};
}

} // namespace PrefKeys
