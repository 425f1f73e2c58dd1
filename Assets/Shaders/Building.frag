#include "Map.glsl"

const vec2 WindowHalfSize = vec2(0.25, 0.22); // of a bay and a storey
const vec3 Glass = vec3(0.56, 0.76, 0.92), Lamplight = vec3(1.0, 0.89, 0.58);

// Texture coordinates count bays and storeys. Windows too small to draw fade to their average.
float Window()
{
    vec2 blur = fwidth(vUv) + 0.001;
    vec2 inside = clamp((WindowHalfSize - abs(fract(vUv) - vec2(0.5, 0.55))) / blur + 0.5, 0.0, 1.0);
    inside = mix(inside, 2.0 * WindowHalfSize, smoothstep(0.25, 0.6, blur));
    return inside.x * inside.y;
}

void main()
{
    // Walls are lifted toward the roof's light and darken softly at the foot, like painted wooden blocks.
    float height = vFromEye.y + uEye.y;
    float wall = step(abs(vNormal.y), 0.1);
    vec3 light = min(vLight * (1.0 + 0.1 * wall) * (1.0 - 0.14 * wall * (1.0 - smoothstep(0.0, 1.2, height))), 1.03);

    float night = 1.0 - smoothstep(0.06, 0.3, uFogColor.b * uFogColor.g);
    vec3 window = mix(Glass * light, Lamplight, night);
    OutputHazed(mix(vColor.rgb * light, window, Window()), vColor.a);
}
