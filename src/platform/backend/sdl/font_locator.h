// Finds font files through fontconfig: the game's text is DejaVu Sans (Debian's
// fonts-dejavu-core), regular and bold, with italics where the system has them.
#pragma once

#include <string>

namespace pm {

struct FontMatch
{
    std::string file;    // empty when fontconfig has no font at all
    std::string family;  // what fontconfig actually gave
    bool bold = false;   // the file's own weight is bold
    bool italic = false; // the file's own slant is italic or oblique
};

// The best file fontconfig has for `pattern` ("DejaVu Sans:bold").
FontMatch locateFont(const std::string& pattern);

// Frees fontconfig's configuration and caches (a later lookup loads them again), so that a
// renderer going away leaves nothing behind.
void releaseFontconfig();

} // namespace pm
