#include "Surface.glsl"

// Far roads melt into the haze a little sooner than the ground, which calms the horizon.
const float HazeStart = 120.0, HazeEnd = 900.0, HazeAmount = 0.35;

void main()
{
    float haze = HazeAmount * smoothstep(HazeStart, HazeEnd, length(vFromEye));
    Output(Fogged(mix(vColor.rgb * vLight, uFogColor.rgb, haze)), vColor.a);
}
