// What every shader begins with (GlProgram puts it in front of each): the object's and
// the camera's matrices, the mesh's vertex layout, and the step from object to clip space.
uniform mat4 uModel, uView, uProjection;

#ifdef VERTEX
in vec3 aPosition; in vec3 aNormal; in vec2 aUv; in vec4 aColor;
vec4 ObjectToClip(vec3 position) { return uProjection * uView * uModel * vec4(position, 1.0); }
#endif
