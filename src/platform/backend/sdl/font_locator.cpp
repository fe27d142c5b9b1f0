// fontconfig lookup: parse the pattern, fill in the defaults, take the best match.
#include "platform/backend/sdl/font_locator.h"

#include <fontconfig/fontconfig.h>

namespace pm {

FontMatch locateFont(const std::string& pattern)
{
    FontMatch out;
    if (!FcInit()) return out;
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!want) return out;
    // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
    // whatever the pattern left unsaid.
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    if (!found) return out;

    // The strings belong to the found pattern, so they are copied into the result before it is
    // destroyed.
    FcChar8* text = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &text) == FcResultMatch)
        out.file = reinterpret_cast<char*>(text);
    if (FcPatternGetString(found, FC_FAMILY, 0, &text) == FcResultMatch)
        out.family = reinterpret_cast<char*>(text);
    int value = 0;
    // A heavier weight than bold counts as bold too: black, 210, passes the threshold of 200,
    // while semibold, 180, does not.
    if (FcPatternGetInteger(found, FC_WEIGHT, 0, &value) == FcResultMatch) out.bold = value >= FC_WEIGHT_BOLD;
    if (FcPatternGetInteger(found, FC_SLANT, 0, &value) == FcResultMatch)
        out.italic = value != FC_SLANT_ROMAN;
    FcPatternDestroy(found);
    return out;
}

void releaseFontconfig()
{
    FcFini();
}

} // namespace pm
