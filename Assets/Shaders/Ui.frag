in vec4 vPositionAndUv;
in vec4 vColor;
flat in vec4 vOutlineColor;
flat in vec4 vClip;
flat in vec4 vStyle;

uniform sampler2D uTexture0, uTexture1, uTexture2, uTexture3, uTexture4, uTexture5, uTexture6, uTexture7;

out vec4 fragColor;

// The slot is the same across a triangle, so these branches leave derivatives intact.
vec4 Sample(int slot, vec2 uv)
{
#ifdef TWO_TEXTURES
    if (slot == 1) return texture(uTexture1, uv);
#endif
#ifdef FOUR_TEXTURES
    if (slot == 2) return texture(uTexture2, uv);
    if (slot == 3) return texture(uTexture3, uv);
#endif
#ifdef EIGHT_TEXTURES
    if (slot == 4) return texture(uTexture4, uv);
    if (slot == 5) return texture(uTexture5, uv);
    if (slot == 6) return texture(uTexture6, uv);
    if (slot == 7) return texture(uTexture7, uv);
#endif
    return texture(uTexture0, uv);
}

vec4 Glyph(float field, vec4 color)
{
    float perPixel = max(length(vec2(dFdx(field), dFdy(field))), 0.0001);
    float inside = field - 0.5 + vStyle.z;
    float face = clamp(inside / perPixel + 0.5, 0.0, 1.0);
    float outlined = clamp((inside + vStyle.w) / perPixel + 0.5, 0.0, 1.0);
    return color * face + vOutlineColor * (outlined - face);
}

void main()
{
    vec4 texel = Sample(int(vStyle.y), vPositionAndUv.zw);
    vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vStyle.x > 1.5)
        color = Glyph(texel.r, color);
    else if (vStyle.x > 0.5)
        color *= texel;
    vec2 inClip = step(vClip.xy, vPositionAndUv.xy) * step(vPositionAndUv.xy, vClip.zw);
    fragColor = color * (inClip.x * inClip.y);
}
