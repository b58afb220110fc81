// Unlit surfaces: the material's colour times its main texture and the vertex colours.
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);

#ifdef VERTEX
out vec2 vUv; out vec4 vColor; out vec2 vWorld;
void main() {
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    vWorld = ObjectToWorld(aPosition).xy;
    gl_Position = ObjectToClip(aPosition);
}
#endif

#ifdef FRAGMENT
in vec2 vUv; in vec4 vColor; in vec2 vWorld;
out vec4 fragColor;
void main() {
    if (OutsideClip(vWorld)) discard;
    fragColor = _Color * vColor * texture(_MainTex, vUv);
}
#endif
