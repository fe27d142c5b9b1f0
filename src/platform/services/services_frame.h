// The engine's end-of-frame work for the platform services: the HTTP client hands over its
// answers and the screen capture writes what was asked. Installed once per engine by
// whichever service comes first.
#pragma once

namespace pm {

class Engine;

void ensureServicesFrameHook(Engine& engine);

} // namespace pm
