// What Surface.vert hands to every fragment shader. VARYING is "out" there and "in" here.
VARYING vec3 vFromEye;
VARYING vec3 vNormal;
VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec3 vLight;
flat VARYING vec3 vGlow;
flat VARYING vec4 vShade;
flat VARYING float vFlash;
