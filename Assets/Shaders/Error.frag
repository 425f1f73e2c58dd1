#include "Surface.glsl"

void main()
{
    Output(vec3(1.0, 0.0, 1.0), 1.0);
}
