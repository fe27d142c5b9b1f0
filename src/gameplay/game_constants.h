// Constants shared by the egg screen and the minigame.
#pragma once

struct GameConstants
{
    // Radius, in world units, of the circle that tests a touch against falling objects.
    static constexpr float m_fingerSensitivity = 0.45f;
};

// Indexes the scene's shader list.
enum class ShaderEnum
{
    Diffuse = 0,
    Transparent = 1,
    Length = 2,
};
