#include "Map.glsl"

// A smooth wave between -1 and 1 with a period of 1, far cheaper than a sine without a GPU.
vec2 Wave(vec2 x)
{
    vec2 t = abs(2.0 * fract(x) - 1.0);
    return t * t * (6.0 - 4.0 * t) - 1.0;
}

// Soft patches on land and drifting ripples on water. Without them a walk over a lawn shows no motion.
void main()
{
    vec2 place = vFromEye.xz + uEye.xz;
    float water = step(vColor.g + 0.05, vColor.b);
    place += water * uRight.w * vec2(0.25, 0.12);
    vec2 wave = Wave((place + 0.9 * Wave(place.yx / 7.3)) / mix(vec2(4.6), vec2(3.4, 1.5), water));
    float blotch = smoothstep(0.3, 0.42, wave.x * wave.y);
    float nearness = 1.0 - smoothstep(25.0, 130.0, length(vFromEye));
    OutputHazed(mix(vColor.rgb, vec3(1.0), blotch * nearness * mix(0.09, 0.2, water)) * vLight, vColor.a);
}
