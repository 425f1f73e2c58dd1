// What one camera's picture shares. ViewUniforms in the engine has the same layout.
layout(std140) uniform View
{
    mat4 uViewProjection;
    mat4 uClipToDirection;
    vec4 uEye;     // w: the size of a pixel at a distance of one metre
    vec4 uRight;   // w: seconds
    vec4 uAmbient[3]; // sky, equator, ground
    vec4 uToLight[3];
    vec4 uLightColor[3];
    vec4 uPointPosition[4]; // w: 1 / range
    vec4 uPointColor[4];
    vec4 uFogColor;
    vec4 uFog;     // x: exponential density; y and z: linear scale and offset
};

// How much of a colour is left after this many metres of fog.
float Clarity(float metres)
{
    float thickness = metres * uFog.x;
    return exp(-thickness * thickness) * clamp(metres * uFog.y + uFog.z, 0.0, 1.0);
}
