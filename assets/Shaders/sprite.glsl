// Interface pictures and bars: the main texture (with its scale and offset) times the
// material's colour and the vertex colours, blended. A bar shows the part of its width
// below "_ProgressPos" (or "_progress"), 1 showing all of it. The colour picker's pieces go
// by the point's place on the object (its local x and y from -0.5 to 0.5, as the picker's
// clicks read them) rather than by the mesh's texture coordinates: a channel track draws
// "_ColorStart" + "_ColorDelta" x (x + 0.5), the gradient square (a "_ColorFull" set) white
// at the left through the full colour at the right down to black at the bottom, and with
// "_MainTexByPlace" 1 the palette's picture is laid out the same way.
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform float _ProgressPos = 1.0;
uniform float _progress = 1.0;
uniform vec4 _ColorStart = vec4(0.0);
uniform vec4 _ColorDelta = vec4(0.0);
uniform vec4 _ColorFull = vec4(-1.0);
uniform float _MainTexByPlace = 0.0;

#ifdef VERTEX
out vec2 vUv; out vec2 vRaw; out vec2 vPlace; out vec4 vColor; out vec2 vWorld;
void main() {
    vWorld = ObjectToWorld(aPosition).xy;
    vRaw = aUv;
    vPlace = aPosition.xy + 0.5;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = ObjectToClip(aPosition);
}
#endif

#ifdef FRAGMENT
in vec2 vUv; in vec2 vRaw; in vec2 vPlace; in vec4 vColor; in vec2 vWorld;
out vec4 fragColor;
void main() {
    if (OutsideClip(vWorld)) discard;
    if (vRaw.x > min(_ProgressPos, _progress)) discard;
    vec4 picture = texture(_MainTex, _MainTexByPlace > 0.5 ? vPlace * _MainTex_ST.xy + _MainTex_ST.zw : vUv);
    if (_ColorDelta != vec4(0.0)) picture = vec4((_ColorStart + _ColorDelta * vPlace.x).rgb, 1.0);
    if (_ColorFull.x >= 0.0) {
        float whiteness = 1.0 - vPlace.x;
        picture = vec4((_ColorFull * vPlace.y + (1.0 - _ColorFull) * vPlace.y * whiteness).rgb, 1.0);
    }
    fragColor = _Color * vColor * picture;
}
#endif
