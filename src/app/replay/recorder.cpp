// Writing a session as driver commands.
#include "app/replay/recorder.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>

#include "app/driver/describe.h"
#include "platform/scene/engine.h"

namespace pm::replay {

namespace {

// Shared by the constructor, which writes it, and readHeader, which compares it byte for byte,
// trailing space included. A changed text makes readHeader refuse recordings written before.
constexpr const char* kHeader = "# pellowmere recording: seed ";

std::string num(float v)
{
    char b[32];
    // Nine significant digits bring any finite float back unchanged from its text: 0.1f is written
    // as 0.100000001.
    std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
    return b;
}

const char* keyName(Key key)
{
    switch (key)
    {
    case Key::Escape:
        return "escape";
    case Key::P:
        return "p";
    case Key::F11:
        return "f11";
    case Key::Space:
        return "space";
    case Key::Return:
        return "return";
    case Key::Count:
        break;
    }
    return "?";
}

std::map<std::string, std::string> storeNow()
{
    std::map<std::string, std::string> m;
    const nlohmann::json store = driver::describePrefs();
    for (const auto& [key, value] : store.items())
        m[key] = value.dump();
    return m;
}

} // namespace

SessionRecorder::SessionRecorder(std::ostream& out, Engine& engine, uint64_t seed)
    : m_out(out), m_engine(engine), m_size(engine.screenSize())
{
    // Counting starts at the engine's present frame: begun at frame 5, a first input at frame 8 is
    // preceded by "frames 3".
    m_written = engine.time().frameCount();
    m_out << kHeader << seed << " size " << static_cast<int>(m_size.x) << "x" << static_cast<int>(m_size.y)
          << "\n# replay: pellowmere --headless --replay FILE (see docs/driver.md)\n";
    m_out << "store " << driver::describePrefs().dump() << "\n";
    m_store = storeNow();
    m_out.flush();
}

// Runs before an input's line is written, so a replay advances to the right frame first. A second
// input in the same frame finds nothing to add and shares that frame.
void SessionRecorder::catchUp()
{
    const long long now = m_engine.time().frameCount();
    if (now > m_written) m_out << "frames " << (now - m_written) << "\n";
    m_written = now;
}

void SessionRecorder::touch(TouchKind kind, int fingerId, Vec2 position)
{
    catchUp();
    const char* verb = kind == TouchKind::Down   ? "down"
                       : kind == TouchKind::Move ? "move"
                       : kind == TouchKind::Up   ? "up"
                                                 : "cancel";
    // Nested conditions end in "cancel", so a kind that is not Down, Move or Up is written as
    // that.
    m_out << verb << " " << fingerId << " " << num(position.x) << " " << num(position.y) << "\n";
}

void SessionRecorder::key(Key key, bool down)
{
    catchUp();
    m_out << (down ? "keydown " : "keyup ") << keyName(key) << "\n";
}

void SessionRecorder::scroll(Vec2 notches, Vec2 position)
{
    catchUp();
    // Position comes before notches here, the reverse of the parameter order.
    m_out << "scroll " << num(position.x) << " " << num(position.y) << " " << num(notches.x) << " "
          << num(notches.y) << "\n";
}

void SessionRecorder::pause(bool paused)
{
    catchUp();
    m_out << "pause " << (paused ? "on" : "off") << "\n";
}

void SessionRecorder::focus(bool focused)
{
    catchUp();
    m_out << "focus " << (focused ? "on" : "off") << "\n";
}

void SessionRecorder::checkStore()
{
    std::map<std::string, std::string> now = storeNow();
    bool caught = false;
    auto line = [&](const std::string& key, const std::string& value) {
        // The frames line waits for the first difference, so a check that finds none writes
        // nothing and later differences share its frame.
        if (!caught) catchUp();
        caught = true;
        m_out << "expect " << key << " " << value << "\n";
    };
    for (const auto& [key, value] : now)
        if (auto it = m_store.find(key); it == m_store.end() || it->second != value) line(key, value);
    // Keys that vanished are reported too. The bare word none cannot be confused with a stored
    // string, whose dump carries quotes.
    for (const auto& [key, value] : m_store)
        if (!now.count(key)) line(key, "none");
    m_store = std::move(now);
}

void SessionRecorder::frameDone()
{
    const long long frame = m_engine.time().frameCount();
    // Counts the engine's frames, not the recording's: begun at frame 5, the first check falls on
    // frame 30.
    if (frame % kCheckEvery == 0) checkStore();
    const Vec2 size = m_engine.screenSize();
    if (size.x != m_size.x || size.y != m_size.y)
    {
        m_size = size;
        m_out << "# the window became " << static_cast<int>(size.x) << "x" << static_cast<int>(size.y)
              << " after frame " << frame << "; a replay keeps the first size\n";
    }
    m_out.flush();
}

void SessionRecorder::finish()
{
    // Frames run after the last input would otherwise be missing from the recording.
    catchUp();
    m_out << "expect-store " << driver::describePrefs().dump() << "\n";
    m_out.flush();
}

bool SessionRecorder::readHeader(const std::string& text, uint64_t& seed, int& width, int& height)
{
    const std::string head(kHeader);
    if (text.compare(0, head.size(), head) != 0) return false;
    // Without a newline the length is huge and substr stops at the end of the text.
    std::istringstream in(text.substr(head.size(), text.find('\n') - head.size()));
    std::string sizeWord, size;
    char x = 0;
    if (!(in >> seed >> sizeWord) || sizeWord != "size") return false;
    // Reading 1080x1920, width stops at the x, which the char takes. Outputs may already be
    // changed when this returns false.
    return static_cast<bool>(in >> width >> x >> height) && x == 'x' && width >= 16 && height >= 16 &&
           width <= 8192 && height <= 8192;
}

} // namespace pm::replay
