layout(location = 0) in vec4 aPositionAndUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aOutlineColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in vec4 aStyle; // shading, texture slot, glyph weight, glyph outline
layout(location = 5) in vec4 aCorners; // the box of a clip with round corners
layout(location = 6) in float aCornerRadius;

uniform vec2 uScreenSize;

out vec4 vPositionAndUv;
out vec4 vColor;
flat out vec4 vOutlineColor;
flat out vec4 vClip;
flat out vec4 vStyle;
flat out vec4 vCorners;
flat out float vCornerRadius;

void main()
{
    vPositionAndUv = aPositionAndUv;
    vColor = aColor;
    vOutlineColor = vec4(aOutlineColor.rgb * aOutlineColor.a, aOutlineColor.a);
    vClip = aClip;
    vStyle = aStyle;
    vCorners = aCorners;
    vCornerRadius = aCornerRadius;
    gl_Position = vec4(aPositionAndUv.xy / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
