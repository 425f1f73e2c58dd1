// The inputs of a mesh (see Vertex) and of one instance of it (see ShaderValues).
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTint;
layout(location = 4) in vec3 iAxisX;
layout(location = 5) in vec3 iAxisY;
layout(location = 6) in vec3 iAxisZ;
layout(location = 7) in vec3 iOrigin;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
layout(location = 10) in vec4 iShade;
layout(location = 11) in vec4 iOutline; // w: width
layout(location = 12) in vec4 iEffects; // opacity, hit flash, emission boost, shimmer time
