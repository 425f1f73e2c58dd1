// What the map's surfaces share.
#include "Surface.glsl"

// The map melts into the fog's colour before the camera's far plane can cut it off.
const float HazeStart = 110.0, HazeEnd = 640.0;

void OutputHazed(vec3 color, float alpha)
{
    float haze = smoothstep(HazeStart, HazeEnd, length(vFromEye.xz));
    Output(mix(Fogged(color), uFogColor.rgb, haze), alpha);
}
