// Records a session of the game in its window as a driver script that the headless driver
// replays: the seed and screen size as the script's header, the store as the session
// found it, every input with the frame it came before, pause and focus changes, and every
// few frames the store keys that changed, as checks a replay must meet.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "platform/input/input.h"

namespace pm {
class Engine;
} // namespace pm

namespace pm::replay {

class SessionRecorder final : public InputListener
{
public:
    // Frames between two looks at the store for the keys that changed.
    static constexpr int kCheckEvery = 30;

    // Writes the header and the store as it is now (the game booted, no frame run yet).
    SessionRecorder(std::ostream& out, Engine& engine, uint64_t seed);

    void touch(TouchKind kind, int fingerId, Vec2 position) override;
    void key(Key key, bool down) override;
    void scroll(Vec2 notches, Vec2 position) override;
    void pause(bool paused);
    void focus(bool focused);
    // After each frame: the store's changes every kCheckEvery frames, a resized window noted.
    void frameDone();
    // The session ends: the last frames and the whole store as it ends.
    void finish();

    // "1080x1920" and the header line's seed, read back from a recording; false when the
    // text has no header.
    static bool readHeader(const std::string& text, uint64_t& seed, int& width, int& height);

private:
    void catchUp(); // the frames run since the last line
    void checkStore();

    std::ostream& m_out;
    Engine& m_engine;
    long long m_written = 0; // frames the recording has run so far
    Vec2 m_size;
    std::map<std::string, std::string> m_store; // key -> its JSON value, as last written
};

} // namespace pm::replay
