// The desktop renderer: draws the engine's scene state with an SDL renderer. The world is
// drawn through the main camera between the canvases behind it (negative sorting order)
// and those over it; everything stays inside the engine's (letterboxed) viewport.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace pm {

class Engine;
class TextureCache;
class TextRenderer;

// Draws the engine's scene state with an SDL renderer: the world through the main camera,
// then the UI canvases over it. Textures are cached; nothing is rasterised per frame.
class SceneRenderer
{
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws one frame of `engine` into the renderer's current target of `outputSize` pixels
    // (the window's drawable size); clears first. Does not present.
    void draw(Engine& engine, Vec2 outputSize);
    // Reads back what the last draw() put in the target and writes it as a PNG; false with a logged error.
    bool savePng(const std::filesystem::path& file, Vec2 outputSize);

    // Whether a frame draws only where it differs from the last one. On by default for
    // SDL's software renderer, whose picture stays between frames; GPU renderers draw
    // every frame whole. Off draws every frame whole (for comparisons).
    void setRedrawDamageOnly(bool on);
    bool redrawsDamageOnly() const { return m_damageOnly; }
    // The next frame is drawn whole (the target's picture was lost or changed outside).
    void redrawWhole() { m_haveLast = false; }
    // Output pixels the last draw() cleared and drew again (all of them for a whole frame).
    long long lastDrawnPixels() const { return m_drawnPixels; }
    // Pictures, fills and triangles the last draw() put over the background.
    size_t lastCommandCount() const { return m_commands; }
    // Leading commands the last draw() took from the layer of what has not changed lately.
    size_t lastSettledCommands() const { return m_settled; }

    // World sorting layers in drawing order ("Default" alone unless set).
    void setSortingLayers(std::vector<std::string> layers);

    // The caches, for tests and benchmarks that check what a frame made.
    const TextureCache& textures() const;
    const TextRenderer& text() const;

private:
    struct Parts;
    void drawRecorded(Vec2 outputSize);
    size_t settledLayer();
    void drawBase(const SDL_Rect* area, size_t settled);

    SDL_Renderer* m_renderer;
    std::unique_ptr<Parts> m_parts;
    bool m_damageOnly = false;
    bool m_haveLast = false; // the target still holds the last list's picture
    long long m_drawnPixels = 0;
    size_t m_settled = 0;
    size_t m_commands = 0;
};

// Renders the engine's current frame off-screen with SDL's software renderer at `size`
// pixels and writes a PNG (the driver's screenshot command). False with a logged error.
bool renderScreenshot(Engine& engine, Vec2 size, const std::filesystem::path& file);
// The same picture as PNG bytes in `png`, for a caller that writes the file itself.
bool renderScreenshot(Engine& engine, Vec2 size, std::vector<uint8_t>& png);

} // namespace pm
