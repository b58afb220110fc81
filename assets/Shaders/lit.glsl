// Lit opaque surfaces (hulls, decks, masts, sails, anything without a shader of its own):
// the sun as a directional light, the ambient light, the fog of the sea, the material's
// colour and main texture, "_HP" darkening a hull as it loses condition, and a sail's
// painted symbol: "_SymTex" covers its first colour "_ColorS1" with its red channel and
// its second "_ColorS2" with its green one (a colour left unset paints nothing).
// Ship paint: a material that sets any of "_Color1".."_Color4" (the deck, hull, rim and side
// colours of the paint presets and the repaint) colours the mesh by the zone weights in its
// vertex colours (red deck, green hull, blue rim, alpha side) in place of its main colour; a
// mesh without vertex colours (all white) wears the hull colour, a zone whose colour is
// unset the main one. Unset, they keep their default below zero.
// Sky light: with the blurred sky cube ("_CubeL") the ambient light takes the sky's tint in
// the direction the surface faces (darker facing down, where the cube holds no sky).
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;      // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFog;                // 1 when the scene's fog is drawn
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform float _HP = 1.0;
uniform sampler2D _SymTex;
uniform vec4 _SymTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _ColorS1 = vec4(0.0);
uniform vec4 _ColorS2 = vec4(0.0);
uniform vec4 _Color1 = vec4(-1.0);
uniform vec4 _Color2 = vec4(-1.0);
uniform vec4 _Color3 = vec4(-1.0);
uniform vec4 _Color4 = vec4(-1.0);
uniform vec4 _ColorFog;
uniform float _FogStart = 400.0;
uniform float _FogLength = 750.0;
uniform samplerCube _CubeL;
uniform float _CubeLOn;            // 1 when "_CubeL" holds the blurred sky

#ifdef VERTEX
out vec3 vNormal; out vec2 vUv; out vec2 vSymUv; out vec4 vColor; out vec3 vWorld;
void main() {
    vec4 world = ObjectToWorld(aPosition);
    vWorld = world.xyz;
    vNormal = NormalToWorld(aNormal);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vSymUv = aUv * _SymTex_ST.xy + _SymTex_ST.zw;
    vColor = aColor;
    gl_Position = uProjection * uView * world;
}
#endif

#ifdef FRAGMENT
in vec3 vNormal; in vec2 vUv; in vec2 vSymUv; in vec4 vColor; in vec3 vWorld;
out vec4 fragColor;
vec3 Zone(vec4 paint) { return paint.r < 0.0 ? _Color.rgb : paint.rgb; }
void main() {
    vec4 texel = texture(_MainTex, vUv);
    vec4 albedo = _Color * vColor * texel;
    if (max(max(_Color1.r, _Color2.r), max(_Color3.r, _Color4.r)) >= 0.0) {
        vec3 paint = dot(vColor, vec4(1.0)) > 3.5
            ? Zone(_Color2)
            : vColor.r * Zone(_Color1) + vColor.g * Zone(_Color2) + vColor.b * Zone(_Color3) + vColor.a * Zone(_Color4);
        albedo = vec4(paint * texel.rgb, _Color.a * texel.a);
    }
    if (_ColorS1.a > 0.0 || _ColorS2.a > 0.0) {
        vec4 symbol = texture(_SymTex, vSymUv);
        albedo.rgb = mix(albedo.rgb, _ColorS1.rgb, clamp(symbol.r * _ColorS1.a, 0.0, 1.0));
        albedo.rgb = mix(albedo.rgb, _ColorS2.rgb, clamp(symbol.g * _ColorS2.a, 0.0, 1.0));
    }
    albedo.rgb *= mix(0.35, 1.0, clamp(_HP, 0.0, 1.0));
    vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);
    float diffuse = abs(dot(n, uLightDirection)) * 0.25 + max(dot(n, uLightDirection), 0.0) * 0.75;
    vec3 ambient = uAmbient;
    if (_CubeLOn > 0.5) {
        vec3 sky = texture(_CubeL, n).rgb;
        ambient *= mix(vec3(1.0), sky / max(max(sky.r, max(sky.g, sky.b)), 0.05), 0.3);
    }
    vec3 rgb = albedo.rgb * (ambient + uLightColor * diffuse);
    if (uFog > 0.5 || _ColorFog.a > 0.0) {
        float d = length(vWorld - uCameraPosition);
        float f = clamp((d - _FogStart) / max(_FogLength, 1.0), 0.0, 1.0);
        rgb = mix(rgb, _ColorFog.rgb, f * _ColorFog.a);
    }
    fragColor = vec4(rgb, albedo.a);
}
#endif
