#define VARYING out
#include "Instance.glsl"
#include "View.glsl"
#include "Lighting.glsl"
#include "Varyings.glsl"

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
    vec3 position = mat3(iAxisX, iAxisY, iAxisZ) * aPosition + iOrigin;
    mat3 cofactors = mat3(cross(iAxisY, iAxisZ), cross(iAxisZ, iAxisX), cross(iAxisX, iAxisY));
    vNormal = Direction(cofactors * aNormal) * (dot(cofactors[0], iAxisX) < 0.0 ? -1.0 : 1.0);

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
