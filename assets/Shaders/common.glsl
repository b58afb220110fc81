// What every shader begins with (GlProgram puts it in front of each): the object's and
// the camera's matrices, the mesh's vertex layout, and the steps from object to world and
// clip space. Compiled with PARTS for runs of parts drawn together: each vertex then names
// its part, whose matrices a buffer holds (six texels a part: the object's three rows, then
// those of its normal matrix); else the object's matrices are uniforms. Interface pieces
// inside a clipped scroll area are drawn only within its rectangle in world units
// ("_ClipMinX" to "_ClipMaxX", "_ClipMinY" to "_ClipMaxY"; by default everywhere).
uniform mat4 uModel, uView, uProjection;
uniform mat3 uNormalMatrix;        // the inverse transpose of the object's rotation and scale

#ifdef VERTEX
in vec3 aPosition; in vec3 aNormal; in vec2 aUv; in vec4 aColor;
#ifdef PARTS
in float aPart;
uniform samplerBuffer uParts;
vec4 ObjectToWorld(vec3 position) {
    int at = int(aPart) * 6;
    vec4 p = vec4(position, 1.0);
    return vec4(dot(texelFetch(uParts, at), p), dot(texelFetch(uParts, at + 1), p), dot(texelFetch(uParts, at + 2), p), 1.0);
}
vec3 NormalToWorld(vec3 normal) {
    int at = int(aPart) * 6 + 3;
    return vec3(dot(texelFetch(uParts, at).xyz, normal), dot(texelFetch(uParts, at + 1).xyz, normal),
                dot(texelFetch(uParts, at + 2).xyz, normal));
}
vec4 ObjectToClip(vec3 position) { return uProjection * uView * ObjectToWorld(position); }
#else
vec4 ObjectToWorld(vec3 position) { return uModel * vec4(position, 1.0); }
vec3 NormalToWorld(vec3 normal) { return uNormalMatrix * normal; }
vec4 ObjectToClip(vec3 position) { return uProjection * uView * uModel * vec4(position, 1.0); }
#endif
#endif

#ifdef FRAGMENT
uniform float _ClipMinX = -1e30, _ClipMaxX = 1e30, _ClipMinY = -1e30, _ClipMaxY = 1e30;
bool OutsideClip(vec2 world) {
    return world.x < _ClipMinX || world.x > _ClipMaxX || world.y < _ClipMinY || world.y > _ClipMaxY;
}
#endif
