#include "Surface.glsl"

void main()
{
    vec4 texel = Texel();
#ifndef BLENDED
    texel.a = 1.0;
#endif
    Output(min(vColor.rgb * texel.rgb, 1.0), vColor.a * texel.a);
}
