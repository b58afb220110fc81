// Text: glyph coverage from the font's atlas (one channel) as alpha, times the text's
// colour (in the vertex colours) and the material's colour.
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;

#ifdef VERTEX
out vec2 vUv; out vec4 vColor; out vec2 vWorld;
void main() {
    vUv = aUv;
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
    vec4 c = vColor * _Color;
    fragColor = vec4(c.rgb, c.a * texture(_MainTex, vUv).r);
}
#endif
