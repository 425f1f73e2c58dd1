#include "View.glsl"

in vec3 vDirection;
flat in vec3 vHorizon;
flat in vec3 vZenith;
flat in vec4 vCloud; // a: cover
flat in vec4 vSun;   // a: night
flat in vec3 vToSun;
out vec4 fragment;

const vec2 CloudDrift = vec2(0.012, 0.004);

float Hash(vec2 cell)
{
    vec3 p = fract(cell.xyx * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

float Noise(vec2 point)
{
    vec2 cell = floor(point), t = smoothstep(0.0, 1.0, point - cell);
    return mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), t.x), mix(Hash(cell + vec2(0, 1)), Hash(cell + 1.0), t.x), t.y);
}

vec3 WithSun(vec3 color, vec3 direction)
{
    float nearness = max(dot(direction, vToSun), 0.0);
    float light = smoothstep(0.9982, 0.9987, nearness) + 0.4 * pow(nearness, 48.0);
    return mix(color, vSun.rgb, min(light, 1.0) * (1.0 - vSun.a));
}

vec3 WithStars(vec3 color, vec3 direction)
{
    vec2 point = 70.0 * direction.xz / (1.0 + direction.y);
    float chance = Hash(floor(point));
    float star = step(0.95, chance) * (1.0 - smoothstep(0.03, 0.16, length(fract(point) - 0.5)));
    return color + star * vSun.a * vSun.a * (0.7 + 0.3 * sin(2.0 * uRight.w + 900.0 * chance));
}

// Flat, puffy clouds with a shaded heart.
vec3 WithClouds(vec3 color, vec3 direction)
{
    vec2 point = 2.6 * direction.xz / (direction.y + 0.22) + CloudDrift * uRight.w;
    float density = 0.62 * Noise(point) + 0.26 * Noise(2.3 * point + 7.0) + 0.12 * Noise(5.1 * point);
    float edge = mix(0.72, 0.22, vCloud.a);
    vec3 cloud = mix(vCloud.rgb, 0.95 * mix(vCloud.rgb, vHorizon, 0.35), smoothstep(edge + 0.08, edge + 0.35, density));
    return mix(color, cloud, 0.92 * smoothstep(edge, edge + 0.025, density) * smoothstep(0.01, 0.09, direction.y));
}

void main()
{
    vec3 direction = normalize(vDirection);
    direction.y = max(direction.y, 0.0);
    vec3 color = mix(vHorizon, vZenith, 1.0 - pow(1.0 - direction.y, 2.6));
    color = WithClouds(WithStars(WithSun(color, direction), direction), direction);

    // The horizon takes the fog's colour, into which the far ground fades.
    fragment = vec4(mix(color, uFogColor.rgb, uFogColor.a * (1.0 - smoothstep(0.0, 0.025, direction.y))), 1.0);
}
