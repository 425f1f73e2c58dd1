#define VARYING out
#include "Instance.glsl"
#include "View.glsl"
#include "Lighting.glsl"
#include "Varyings.glsl"

#ifdef POOLED
// A pooled mesh's vertices carry the number of its place, whose matrix lies in four texels of uPlaces, a column each.
layout(location = 13) in float aPlace;
uniform highp sampler2D uPlaces;
const int PlacesPerRow = 256;

vec3 PlaceColumn(ivec2 first, int column)
{
    return texelFetch(uPlaces, first + ivec2(column, 0), 0).xyz;
}
#endif

vec3 Direction(vec3 v)
{
    return v * inversesqrt(max(dot(v, v), 1e-30));
}

// Inflates the hull in world space, so that no scale changes the width. Far away the line is held at about a pixel
// for a while, since a thinner one breaks up.
vec3 OutlineOffset(vec3 position, vec3 normal)
{
    float pixel = uEye.w * distance(position, uEye.xyz);
    float width = clamp(0.9 * pixel, iOutline.w, 4.0 * iOutline.w);
    mat3 axes = mat3(Direction(iAxisX), Direction(iAxisY), Direction(iAxisZ));
    return width * (normal + axes * round(aTint.rgb * 2.0 - 1.0));
}

void main()
{
#ifdef POOLED
    int place = int(aPlace);
    ivec2 first = ivec2(place % PlacesPerRow * 4, place / PlacesPerRow);
    vec3 axisX = PlaceColumn(first, 0), axisY = PlaceColumn(first, 1), axisZ = PlaceColumn(first, 2);
    vec3 origin = PlaceColumn(first, 3);
#else
    vec3 axisX = iAxisX, axisY = iAxisY, axisZ = iAxisZ, origin = iOrigin;
#endif
    vec3 position = mat3(axisX, axisY, axisZ) * aPosition + origin;
    mat3 cofactors = mat3(cross(axisY, axisZ), cross(axisZ, axisX), cross(axisX, axisY));
    vNormal = Direction(cofactors * aNormal) * (dot(cofactors[0], axisX) < 0.0 ? -1.0 : 1.0);

#ifdef OUTLINE
    position += OutlineOffset(position, vNormal);
    vColor = vec4(iOutline.rgb, iColor.a);
#else
    vColor = iColor * aTint;
#endif
#ifndef BLENDED
    vColor.a = 1.0;
#endif
    vColor.a = clamp(vColor.a * iEffects.x, 0.0, 1.0);

#ifdef LIT
    vLight = SkyAndSunlight(vNormal) + PointLight(position, vNormal);
#else
    // A toon figure takes only the mood of the light, and stays readable at night.
    vLight = min(0.52 + 0.6 * SkyAndSunlight(vec3(0.0, 1.0, 0.0)), 1.0) + 0.6 * PointLight(position, vNormal);
#endif

    vGlow = iEmission.rgb * (1.0 + 2.0 * iEffects.z + 0.15 * sin(6.0 * iEffects.w));
    vShade = iShade.a > 0.0 ? iShade : vec4(mix(0.62 * iColor.rgb, vec3(0.24, 0.30, 0.52), 0.35), 1.0);
    vFlash = clamp(iEffects.y, 0.0, 1.0);
    vUv = aUv;
    vFromEye = position - uEye.xyz;
    gl_Position = uViewProjection * vec4(position, 1.0);
}
