#include "Surface.glsl"

void main()
{
    Output(Fogged(vColor.rgb), vColor.a);
}
