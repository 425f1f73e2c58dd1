#include "Map.glsl"

const float SlabMeters = 1.1;

// A smooth wave between -1 and 1 with a period of 1, far cheaper than a sine without a GPU.
vec2 Wave(vec2 x)
{
    vec2 t = abs(2.0 * fract(x) - 1.0);
    return t * t * (6.0 - 4.0 * t) - 1.0;
}

// Flat colour would show no motion during a walk. So what is blue ripples, what is warm is paved with slabs, and the
// rest has soft patches. The patterns lie in world space, where overlapping shapes agree on them.
void main()
{
    float isWater = step(vColor.r + 0.3, vColor.b);
    float isPaved = step(vColor.g + 0.02, vColor.r);
    vec2 place = vFromEye.xz + uEye.xz + isWater * uRight.w * vec2(0.25, 0.12);

    vec2 wave = Wave((place + 0.7 * Wave(place.yx / 5.9)) / mix(vec2(3.1), vec2(3.4, 1.5), isWater));
    float patches = smoothstep(0.3, 0.42, wave.x * wave.y) * mix(0.4 * max(vColor.g - 0.62, 0.0), 0.2, isWater);

    vec2 slab = Wave(vec2(place.x + place.y, place.x - place.y) / (2.83 * SlabMeters));
    float slabs = clamp(0.5 + 9.0 * slab.x * slab.y, 0.0, 1.0) * -0.035;

    float nearness = 1.0 - smoothstep(20.0, mix(130.0, 60.0, isPaved), length(vFromEye));
    vec3 change = mix(patches * (1.0 - vColor.rgb) * 1.6, slabs * vec3(0.6, 0.9, 1.3), isPaved);
    OutputHazed((vColor.rgb + change * nearness) * vLight, vColor.a);
}
