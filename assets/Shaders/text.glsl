// Text: glyph coverage from the font's atlas (one channel) as alpha, times the text's
// colour (in the vertex colours) and the material's colour.
uniform mat4 uModel, uView, uProjection;
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;

#ifdef VERTEX
in vec3 aPosition; in vec2 aUv; in vec4 aColor;
out vec2 vUv; out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * uView * uModel * vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 vUv; in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor * _Color;
    fragColor = vec4(c.rgb, c.a * texture(_MainTex, vUv).r);
}
#endif
