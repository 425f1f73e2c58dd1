#include "Instance.glsl"
#include "View.glsl"

out vec3 vDirection;
flat out vec3 vHorizon;
flat out vec3 vZenith;
flat out vec4 vCloud; // a: cover
flat out vec4 vSun;   // a: night
flat out vec3 vToSun;

// The mesh is the unit quad, stretched over the view at the far plane.
void main()
{
    gl_Position = vec4(2.0 * aPosition.xy, 1.0, 1.0);
    vDirection = (uClipToDirection * gl_Position).xyz;
    vHorizon = iColor.rgb;
    vZenith = iEmission.rgb;
    vCloud = iShade;
    vSun = iOutline;
    vToSun = iEffects.xyz;
}
