// Matching full keys against the key index.
#include "core/pref_keys.h"

#include <algorithm>

namespace PrefKeys {

namespace {
bool isDecimalIndex(std::string_view digits)
{
    if (digits.empty() || digits.size() > 9) return false;
    if (digits.size() > 1 && digits.front() == '0') return false;
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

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
            if (key.size() > k->text.size() && key.substr(0, k->text.size()) == k->text &&
                isDecimalIndex(key.substr(k->text.size())))
                return k;
            break;
        case PrefForm::LeaderboardSaveName:
            if (std::find(saveNames.begin(), saveNames.end(), key) != saveNames.end()) return k;
            break;
        }
    }
    return nullptr;
}

} // namespace PrefKeys
