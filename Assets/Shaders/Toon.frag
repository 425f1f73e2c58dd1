#include "Surface.glsl"

// How far the shaded side goes toward the shade colour. All the way looks dirty on pastels.
const float ShadeDepth = 0.42;

void main()
{
    vec3 normal = normalize(vNormal);
    vec3 toEye = -normalize(vFromEye);

    // The key light leans toward the viewer's upper left, so a face is never in shadow, whatever the hour.
    vec3 key = normalize(0.3 * uToLight[0].xyz + 0.62 * toEye + vec3(0.0, 0.5, 0.0) - 0.3 * uRight.xyz);
    float facing = dot(normal, key);
    float lit = 0.82 * smoothstep(0.2, 0.3, facing) + 0.18 * smoothstep(0.2, 0.85, facing);

    // Shade keeps the surface's own hue: it is the colour seen through its shade colour.
    vec3 base = vColor.rgb;
    vec3 shade = mix(base * mix(base, vec3(1.0), 0.6), vShade.rgb * mix(base, vec3(1.0), 0.5) * 1.3, ShadeDepth);
    vec3 color = mix(min(shade, base), base, lit);

    float brightness = max(base.r, max(base.g, base.b));
    float gloss = smoothstep(0.972, 0.984, dot(normal, normalize(key + toEye)));
    float rim = smoothstep(0.66, 0.82, 1.0 - dot(normal, toEye)) * smoothstep(-0.1, 0.5, facing);
    color = mix(color, vec3(1.0), (0.16 * gloss + 0.16 * rim) * brightness);

    // Glow is screened on, so a glowing part brightens without losing its colour.
    color = min(color * vLight, 1.0);
    color += min(vGlow, 1.0) * (1.0 - color);
    Output(Fogged(mix(color, vec3(1.0), vFlash)), vColor.a);
}
