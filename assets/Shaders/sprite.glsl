// Interface pictures and bars: the main texture (with its scale and offset) times the
// material's colour and the vertex colours, blended. A bar shows the part of its width
// below "_ProgressPos" (or "_progress"), 1 showing all of it. A colour picker's channel
// track draws "_ColorStart" + "_ColorDelta" × u instead of its texture, and its gradient
// square (a "_ColorFull" set) white at the left through the full colour at the right,
// down to black at the bottom.
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform float _ProgressPos = 1.0;
uniform float _progress = 1.0;
uniform vec4 _ColorStart = vec4(0.0);
uniform vec4 _ColorDelta = vec4(0.0);
uniform vec4 _ColorFull = vec4(-1.0);

#ifdef VERTEX
out vec2 vUv; out vec2 vRaw; out vec4 vColor;
void main() {
    vRaw = aUv;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = ObjectToClip(aPosition);
}
#endif

#ifdef FRAGMENT
in vec2 vUv; in vec2 vRaw; in vec4 vColor;
out vec4 fragColor;
void main() {
    if (vRaw.x > min(_ProgressPos, _progress)) discard;
    vec4 picture = texture(_MainTex, vUv);
    if (_ColorDelta != vec4(0.0)) picture = vec4((_ColorStart + _ColorDelta * vRaw.x).rgb, 1.0);
    if (_ColorFull.x >= 0.0) {
        float whiteness = 1.0 - vRaw.x;
        picture = vec4((_ColorFull * vRaw.y + (1.0 - _ColorFull) * vRaw.y * whiteness).rgb, 1.0);
    }
    fragColor = _Color * vColor * picture;
}
#endif
