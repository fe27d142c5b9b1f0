// The cross-promotion arcade: the catalogue of the maker's other games with install
// detection, the store check of each game that is not installed, the launch, and the
// full-screen panel that slides in from the arcade button and out from its close button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "arcade/plexa_data.h"
#include "arcade/tag_properties.h"
#include "core/z_singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/seq/sequence.h"
#include "platform/services/android_bridge.h"

namespace pm {
class GameObject;
class GraphicRaycaster;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
} // namespace pm
class PlexaBtn;

class ZPlexa : public ZSingleton<ZPlexa>
{
public:
    // --- designer data ---
    pm::AudioClipPtr audioButton;   // played when the panel opens
    pm::AudioClipPtr audioCloseBtn; // played when the close button closes it
    // The catalogue's "GameList" entries as read (the running game's own entry included).
    std::vector<PlexaCatalogueEntry> m_GamesJsonData;
    std::vector<::TagProperties> m_TagProperties; // indexed by a game's tag
    pm::Ref<pm::GameObject> m_RaycastBlockerObj;  // its active state is PanelEnabled
    pm::Ref<pm::Transform> GameRoot;              // moved by the slide
    pm::Ref<pm::GameObject> GameListCanvas;       // the listed games' buttons go under it
    pm::Ref<PlexaBtn> FeaturedGame;
    pm::Ref<pm::Text> Text_totalGamesDownload;
    pm::Ref<pm::GraphicRaycaster> m_GraphicRaycaster; // enabled only while the panel is open
    pm::Ref<pm::ScrollRect> m_ScrollRect;
    pm::Ref<pm::RectTransform> m_TopBarRect;      // moved below a display notch
    pm::Ref<pm::RectTransform> m_GamesRegionRect; // shortened below a display notch
    pm::Ref<pm::GameObject> TemplateBtn;          // inactive; copied once per listed game
    // The store's app-details page that the store check asks, with the key "id" added.
    std::string m_storeDetailsPage{pm::kStoreDetailsPage};
    double m_storeCheckTimeout = 10; // seconds; a page silent that long counts as no answer

    // --- made from the catalogue on the first opening ---
    std::vector<std::shared_ptr<PlexaData>> TarnGameList; // listed games, catalogue order
    std::vector<pm::Ref<PlexaBtn>> TarnGameListBtn;       // their buttons, same order
    std::shared_ptr<PlexaData> currentFeatured;           // the featured game (tag 0), or none

    static constexpr float kSlideDistance = 750;   // canvas units below its place when hidden
    static constexpr float kSlideSeconds = 0.5f;   // the tween
    static constexpr float kSettleSeconds = 0.35f; // input resumes (or the panel goes) before the tween ends

    // --- the catalogue (install detection, store checks, launch) ---
    void InitGamesList();
    void RefreshInstalledGames();
    bool IsAppInstalled(const std::string& packageName);
    pm::Sequence CheckIfAppExistsInAppstore(std::string packageName, int index);
    void ChangeGameValue(int index, int newTag, const std::string& packageName = {});
    void LoadApp(const std::string& packageName);
    int TotalAppsInstalled() const { return m_totalAppsInstalled; }
    const std::vector<::TagProperties>& TagProperties() const { return m_TagProperties; }
    bool IsAppAvailable() const { return true; }
    bool isInteractable() const { return m_isInteractable; }
    bool isInit() const { return m_isInit; }

    // --- the panel ---
    // Opens the panel: the catalogue on the first opening, a refresh on the later ones.
    void Initialize();
    // 0: close, only while the panel is open and still.
    void ButtonCallback(int index);
    bool PanelEnabled() const;
    void setPanelEnabled(bool enabled);
    pm::Sequence PanelTransitionSequence(bool slideIn);

    const char* typeName() const override { return "ZPlexa"; }

protected:
    void awake() override;

private:
    pm::AndroidBridge& bridge() const;
    void applyNotchOnce();

    int m_totalAppsInstalled = 0;
    bool m_isInit = false;
    bool m_isInteractable = false;
};
