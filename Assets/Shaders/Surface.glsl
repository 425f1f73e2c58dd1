// The start of every surface's fragment shader.
#define VARYING in
#include "View.glsl"
#include "Varyings.glsl"

out vec4 fragment;

#ifdef TEXTURED
uniform sampler2D uMainTexture;
#endif

// The main texture at this pixel, with straight alpha.
vec4 Texel()
{
#ifdef TEXTURED
    vec4 texel = texture(uMainTexture, vUv);
    return vec4(texel.rgb / max(texel.a, 0.001), texel.a);
#else
    return vec4(1.0);
#endif
}

vec3 Fogged(vec3 color)
{
    return mix(uFogColor.rgb, min(color, 1.0), Clarity(length(vFromEye)));
}

void Output(vec3 color, float alpha)
{
    fragment = vec4(color * alpha, alpha);
}
