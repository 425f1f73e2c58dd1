// Bright scenes roll off just above 1 instead of clipping, so pastel colours keep their hue at noon.
vec3 RollOff(vec3 light)
{
    const float knee = 0.8, headroom = 0.24;
    return min(light, knee) + headroom * (1.0 - exp(-max(light - knee, 0.0) / headroom));
}

vec3 SkyAndSunlight(vec3 normal)
{
    vec3 light = 0.68 * mix(uAmbient[1].rgb, normal.y > 0.0 ? uAmbient[0].rgb : uAmbient[2].rgb, abs(normal.y));
    for (int i = 0; i < 3; ++i)
        light += 0.45 * uLightColor[i].rgb * max(0.8 * dot(normal, uToLight[i].xyz) + 0.2, 0.0);
    return RollOff(light);
}

vec3 PointLight(vec3 position, vec3 normal)
{
    vec3 light = vec3(0.0);
    for (int i = 0; i < 4; ++i)
    {
        vec3 toLight = uPointPosition[i].xyz - position;
        float metres = max(length(toLight), 0.001);
        float reach = max(1.0 - metres * uPointPosition[i].w, 0.0);
        light += 0.5 * uPointColor[i].rgb * reach * reach * max(0.7 * dot(normal, toLight) / metres + 0.3, 0.0);
    }
    return light;
}
