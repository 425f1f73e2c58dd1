#include "Surface.glsl"

void main()
{
    vec3 color = vColor.rgb * Texel().rgb * vLight + vGlow;
    Output(Fogged(mix(color, vec3(1.0), vFlash)), vColor.a);
}
