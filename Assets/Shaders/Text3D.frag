#include "Surface.glsl"

// In units of the distance field, which is 0.5 on a glyph's contour.
const float OutlineWidth = 0.16;
const vec3 Ink = vec3(0.09, 0.13, 0.22);

void main()
{
    float inside = Texel().r - 0.5;
    float perPixel = max(length(vec2(dFdx(inside), dFdy(inside))), 0.0001);
    float face = clamp(inside / perPixel + 0.5, 0.0, 1.0);
    float outlined = clamp((inside + OutlineWidth) / perPixel + 0.5, 0.0, 1.0);
    Output(mix(Ink, vColor.rgb, face / max(outlined, 0.001)), vColor.a * outlined);
}
