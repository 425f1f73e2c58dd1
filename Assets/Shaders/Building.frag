#include "Map.glsl"

const vec2 WindowHalfSize = vec2(0.24, 0.21); // of a bay and a storey
const float CorniceStoreys = 0.13;
const vec3 Glass = vec3(0.55, 0.77, 0.95), Lamplight = vec3(1.0, 0.89, 0.58), Shade = vec3(0.13, 0.13, 0.19);

// Windows too small to draw fade to their average.
float Window(vec2 blur)
{
    vec2 inside = clamp((WindowHalfSize - abs(fract(vUv) - 0.5)) / blur + 0.5, 0.0, 1.0);
    inside = mix(inside, 2.0 * WindowHalfSize, smoothstep(0.25, 0.6, blur));
    return inside.x * inside.y;
}

// Texture coordinates count window bays along a wall and storeys down it.
void main()
{
    vec2 blur = fwidth(vUv) + 0.001;
    float isWall = step(abs(vNormal.y), 0.1);
    float night = 1.0 - smoothstep(0.06, 0.3, uFogColor.b * uFogColor.g);

    // Walls stay pastel on their shaded side and darken softly at the foot, like painted wooden blocks.
    float foot = 1.0 - smoothstep(0.0, 1.0, vFromEye.y + uEye.y);
    vec3 light = min(vLight + isWall * (Shade * (1.3 - night) - 0.1 * foot), 1.02);

    // A high sun lights every slope of a roof alike, so the slopes are told apart by their direction.
    light *= 1.0 + (1.0 - isWall) * (dot(vNormal.xz, vec2(0.24, -0.14)) - 0.3 * (1.0 - abs(vNormal.y)));

    float cornice = isWall * clamp((CorniceStoreys - vUv.y) / blur.y + 0.5, 0.0, 1.0);
    vec3 paint = mix(vColor.rgb, vec3(1.0), 0.85 * cornice) * light;
    OutputHazed(mix(paint, mix(Glass * light, Lamplight, night), Window(blur)), vColor.a);
}
