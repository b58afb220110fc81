// Palms: each palm is a thin upright quad whose vertex colours say how to widen it (red: the
// half width times two, alpha: 1 on the right edge, 0 on the left, one half for the ground
// shadow, which stays put); the quad opens along the camera's right ("_CameraRight"), so
// every palm faces the camera. The sprite is alpha-tested and lit by "_PalmLight".
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _CameraRight = vec4(1.0, 0.0, 0.0, 0.0);
uniform vec4 _PalmLight = vec4(1.0);
uniform float _Cutoff = 0.5;

#ifdef VERTEX
out vec2 vUv;
void main() {
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    float side = aColor.a * 2.0 - 1.0;
    vec3 p = aPosition + _CameraRight.xyz * side * aColor.r * 0.5;
    gl_Position = ObjectToClip(p);
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 t = texture(_MainTex, vUv);
    if (t.a < _Cutoff) discard;
    fragColor = vec4(t.rgb * _Color.rgb * _PalmLight.rgb, 1.0);
}
#endif
