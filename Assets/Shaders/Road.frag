#include "Map.glsl"

void main()
{
    OutputHazed(vColor.rgb * vLight, vColor.a);
}
