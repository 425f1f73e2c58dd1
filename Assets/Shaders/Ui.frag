in vec4 vPositionAndUv;
in vec4 vColor;
flat in vec4 vOutlineColor;
flat in vec4 vClip;
flat in vec4 vStyle;
flat in vec4 vCorners;
flat in float vCornerRadius;

uniform sampler2D uTexture0, uTexture1, uTexture2, uTexture3, uTexture4, uTexture5, uTexture6, uTexture7;

out vec4 fragColor;

// The slot is the same across a triangle, so these branches leave derivatives intact.
vec4 Sample(int slot, vec2 uv)
{
#ifndef SAMPLERS_1
    if (slot == 1) return texture(uTexture1, uv);
#endif
#if defined(SAMPLERS_4) || defined(SAMPLERS_8)
    if (slot == 2) return texture(uTexture2, uv);
    if (slot == 3) return texture(uTexture3, uv);
#endif
#ifdef SAMPLERS_8
    if (slot == 4) return texture(uTexture4, uv);
    if (slot == 5) return texture(uTexture5, uv);
    if (slot == 6) return texture(uTexture6, uv);
    if (slot == 7) return texture(uTexture7, uv);
#endif
    return texture(uTexture0, uv);
}

// An atlas page is 1024 texels wide, and its field runs from 0 to 1 over 16 texels.
const float FieldPerUv = 1024.0 / 16.0;

vec4 Glyph(float field, vec2 uv, vec4 color)
{
    // From the coordinates, not from the field, whose slope vanishes inside the thin strokes of small text.
    float perPixel = clamp(0.5 * (length(dFdx(uv)) + length(dFdy(uv))) * FieldPerUv, 0.0001, 0.9);
    float inside = field - 0.5 + vStyle.z;
    float face = clamp(inside / perPixel + 0.5, 0.0, 1.0);
    float outlined = clamp((inside + vStyle.w) / perPixel + 0.5, 0.0, 1.0);
    return color * face + vOutlineColor * (outlined - face);
}

// How much of the pixel lies inside the rounded clip: 1 well inside, fading over one pixel at its edge.
float InCorners(vec2 position)
{
    if (vCornerRadius <= 0.0)
        return 1.0;
    vec2 halfSize = 0.5 * (vCorners.zw - vCorners.xy);
    float radius = min(vCornerRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(position - 0.5 * (vCorners.xy + vCorners.zw)) - halfSize + radius;
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    return clamp(0.5 - outside, 0.0, 1.0);
}

void main()
{
    vec4 texel = Sample(int(vStyle.y), vPositionAndUv.zw);
    vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vStyle.x > 1.5)
        color = Glyph(texel.r, vPositionAndUv.zw, color);
    else if (vStyle.x > 0.5)
        color *= texel;
    vec2 inClip = step(vClip.xy, vPositionAndUv.xy) * step(vPositionAndUv.xy, vClip.zw);
    fragColor = color * (inClip.x * inClip.y * InCorners(vPositionAndUv.xy));
}
