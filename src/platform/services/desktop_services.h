// Putting the desktop's implementations in an engine's services. The data folder and the
// off-screen capture serve the headless game too; the link opener, reachability and HTTP
// are the desktop window's only: headless runs keep the fakes (no real network).
#pragma once

#include <filesystem>

namespace pm {

class Engine;

// The store's folder as the data folder, and the screen capture that writes into it.
void installDataServices(Engine& engine, const std::filesystem::path& dataDir);
// SDL's URL opener, the operating system's reachability, the libcurl HTTP client, every
// permission granted, and SDL's file viewer and clipboard for the share sheet.
void installDesktopServices(Engine& engine);

} // namespace pm
