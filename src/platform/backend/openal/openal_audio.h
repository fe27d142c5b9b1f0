// Sound on the desktop: the OpenAL backend on the machine's output device, or silence
// when there is none.
#pragma once

namespace pm {

class Engine;
class OpenAlAudioBackend;

// Makes the machine's sound output `engine`'s audio backend and returns it. With no
// sound device the engine keeps (or gets) its headless audio, the game runs silently,
// a warning says so once, and the result is nullptr.
OpenAlAudioBackend* installOpenAlAudio(Engine& engine);

} // namespace pm
