#include "Surface.glsl"

void main()
{
    // Walls are lifted toward the roof's light and darken softly at the foot, like painted wooden blocks.
    float height = vFromEye.y + uEye.y;
    float wall = 1.0 - abs(vNormal.y);
    vec3 light = vLight * (1.0 + 0.1 * wall) * (1.0 - 0.14 * wall * (1.0 - smoothstep(0.0, 1.2, height)));
    Output(Fogged(vColor.rgb * min(light, 1.03)), vColor.a);
}
