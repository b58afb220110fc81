// The sea's surface: the water colour of the time of day ("_ColorWater"), a little of the
// sky and the sun's glitter where the surface mirrors them, fading into the horizon's
// colour ("_ColorFog") with distance ("_FogStart", "_FogLength"). The low-quality material
// calms the small waves ("_Waves") and drops the glitter ("_Glitter"). Once the sky has
// been rendered into the reflection cube ("_Cube"), the surface mirrors it in place of the
// plain sky colour.
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uTime;
uniform vec4 _Color = vec4(1.0);
uniform vec4 _ColorWater = vec4(0.05, 0.22, 0.32, 1.0);
uniform vec4 _ColorSky = vec4(0.3, 0.55, 0.9, 1.0);
uniform vec4 _ColorFog = vec4(0.7, 0.8, 0.9, 1.0);
uniform float _FogStart = 400.0;
uniform float _FogLength = 750.0;
uniform float _Waves = 1.0;
uniform float _Glitter = 1.0;
uniform samplerCube _Cube;
uniform float _CubeOn;             // 1 when "_Cube" holds the rendered sky

#ifdef VERTEX
out vec3 vWorld;
void main() {
    vec4 world = ObjectToWorld(aPosition);
    vWorld = world.xyz;
    gl_Position = uProjection * uView * world;
}
#endif

#ifdef FRAGMENT
in vec3 vWorld;
out vec4 fragColor;
void main() {
    vec3 toEye = normalize(uCameraPosition - vWorld);
    // Small waves: a normal that wanders a little across the surface.
    vec2 p = vWorld.xz * 0.05;
    vec3 n = normalize(vec3(_Waves * (0.06 * sin(p.x * 3.1 + uTime * 0.9) + 0.04 * sin(p.y * 4.3 - uTime * 1.3)), 1.0,
                            _Waves * (0.06 * cos(p.y * 2.7 + uTime * 1.1) + 0.04 * cos(p.x * 3.7 - uTime * 0.7))));
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
    vec3 mirrored = reflect(-toEye, n);
    // The cube's downward face is never rendered: the mirror looks up.
    vec3 sky = _CubeOn > 0.5 ? texture(_Cube, vec3(mirrored.x, abs(mirrored.y), mirrored.z)).rgb : _ColorSky.rgb;
    vec3 rgb = mix(_ColorWater.rgb * _Color.rgb, sky, fresnel * 0.5);
    rgb += _Glitter * uLightColor * pow(max(dot(mirrored, uLightDirection), 0.0), 180.0) * 0.8;
    float d = length(vWorld - uCameraPosition);
    float f = clamp((d - _FogStart) / max(_FogLength, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(rgb, _ColorFog.rgb, f * _ColorFog.a), 1.0);
}
#endif
