// One game of the arcade's catalogue as the panel shows it.
#pragma once

#include <string>

class PlexaData
{
public:
    PlexaData(std::string bundleId, std::string gameName, bool installed, int tag)
        : BundleId(std::move(bundleId)), GameName(std::move(gameName)), isInstalled(installed), Tag(tag)
    {}

    std::string BundleId; // the game's application id: install detection, launch, store look-up
    std::string GameName; // its short name; also names its icon under "Plexa/Icons/"
    bool isInstalled = false;
    // 0: the featured game; above 0: a row of the tag table, shown while not installed;
    // 3 also marks a game that cannot be opened. A store check leaves 3 or -1.
    int Tag = 0;
};

// A catalogue entry as the designers wrote it ("Plexa/GameData").
struct PlexaCatalogueEntry
{
    std::string bundleId;
    std::string gameName;
    int tag = 0;
};
