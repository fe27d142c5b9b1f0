// The floor under the game's start-up: a process that opens an SDL window with the game's
// settings, presents one cleared frame and reports the time as the game does.
#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The process's peak resident memory so far (VmHWM), in KiB; -1 when unknown.
long peakMemoryKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kib;
}

int main(int, char**)
{
    auto origin = std::chrono::steady_clock::now();
    if (const char* value = std::getenv("PM_STARTUP_PROBE"))
    {
        long long ns = 0;
        const char* end = value + std::strlen(value);
        if (std::from_chars(value, end, ns).ptr == end && end != value)
            origin = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "pm_empty_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Pellowmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                          960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
    {
        std::fprintf(stderr, "pm_empty_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - origin;
    std::printf("first frame presented after %.3f ms\npeak memory %ld KiB\n", took.count(), peakMemoryKiB());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
