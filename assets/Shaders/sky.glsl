// The sky behind everything, drawn where a camera clears to its sky: a full-screen
// triangle whose colour follows the view direction, from the horizon's colour
// ("_ColorFog", towards the sun "_ColorFogSun") up to the sky's ("_ColorSky", towards the
// sun "_ColorSkySun"), with the sun's disc; below the horizon the water's colour.
uniform mat4 uInverseViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec4 _ColorSky = vec4(0.3, 0.55, 0.9, 1.0);
uniform vec4 _ColorSkySun = vec4(0.85, 0.9, 1.0, 1.0);
uniform vec4 _ColorFog = vec4(0.7, 0.8, 0.9, 1.0);
uniform vec4 _ColorFogSun = vec4(0.9, 0.85, 0.8, 1.0);
uniform vec4 _ColorWater = vec4(0.05, 0.22, 0.32, 1.0);

#ifdef VERTEX
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float towardsSun = max(dot(dir, uLightDirection), 0.0);
    vec3 rgb;
    if (dir.y >= 0.0) {
        vec3 horizon = mix(_ColorFog.rgb, _ColorFogSun.rgb, towardsSun);
        vec3 zenith = mix(_ColorSky.rgb, _ColorSkySun.rgb, pow(towardsSun, 4.0));
        rgb = mix(horizon, zenith, pow(clamp(dir.y * 3.0, 0.0, 1.0), 0.6));
        rgb += uLightColor * smoothstep(0.9992, 0.9997, towardsSun);
    } else {
        rgb = mix(_ColorFog.rgb, _ColorWater.rgb, clamp(-dir.y * 8.0, 0.0, 1.0));
    }
    fragColor = vec4(rgb, 1.0);
}
#endif
