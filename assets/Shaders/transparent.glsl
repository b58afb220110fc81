// Blended surfaces (effects, glows, the sun's glitter on the sea): the main texture times
// twice "_TintColor" (grey 0.5 leaves it as it is) and the material's colour, alpha-blended
// after the opaque geometry.
uniform mat4 uModel, uView, uProjection;
uniform vec4 _Color = vec4(1.0);
uniform vec4 _TintColor = vec4(0.5);
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);

#ifdef VERTEX
in vec3 aPosition; in vec2 aUv; in vec4 aColor;
out vec2 vUv; out vec4 vColor;
void main() {
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uProjection * uView * uModel * vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 vUv; in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = 2.0 * _TintColor * _Color * vColor * texture(_MainTex, vUv); }
#endif
