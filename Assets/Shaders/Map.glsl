// What the map's surfaces share.
#include "Surface.glsl"

// The map melts into the fog's colour before the camera's far plane can cut it off.
const float HazeStart = 80.0, HazeEnd = 720.0;

void OutputHazed(vec3 color, float alpha)
{
    float metres = length(vFromEye);
    float clarity = Clarity(metres) * (1.0 - smoothstep(HazeStart, HazeEnd, metres));
    Output(mix(uFogColor.rgb, min(color, 1.0), clarity), alpha);
}
