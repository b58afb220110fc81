#pragma once
// One cloud of the sky over the sea scene, kept in a slot of the CloudSystem: layers of
// camera-facing quads (its segments) drawn as one mesh, shaded toward the sun by its own
// segments. A storm cloud is larger, darker and darkens the scene around it
// (CloudSystem::StormIntensity). `sun_` is the transform whose forward direction lights the
// clouds; the time-of-day lighting sets it. A component on each cloud instance.
#include <cstdint>
#include <vector>

#include "looks/CloudSegment.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class GameObject;
class Transform;
template <class T> class TypeBuilder;

class Cloud : public Component {
public:
    static void Describe(TypeBuilder<Cloud>& type);

    // The number of segments of a cloud w wide with h layers: the sum of (w - i)² for
    // i = 0 .. h - 1.
    static int Num(int W, int H);
    // Builds the cloud: iw segments wide (at least 1), ih layers (1 .. w); a storm is
    // larger and keeps its rain.
    void Create(int iw, int ih, bool istorm);
    // Turns the segments to the camera again, shades them anew and rewrites the mesh's
    // vertices and colours.
    void UpdateCloud();

    // The cloud is a storm cloud.
    bool storm = false;
    // The location area the cloud belongs to; -1 for a random cloud.
    int32_t area = -1;
    int w = 1, h = 1;
    float spread = 0.7f;
    float sizeMul = 1.3f;
    // The holder of the segments' spheres, active only while shadows are cast.
    Ref<GameObject> root;
    // The rain below a storm cloud (the template's child "rain"); gone from a normal cloud.
    Ref<GameObject> rain;
    std::vector<CloudSegment> segments;
    int segmentsCount = 0;

    // The edge of one segment.
    static inline float size = 250;
    static inline Ref<Transform> sun_;

private:
    void ShadeSegments();
    // Vertices and colours of the mesh from the segments; sideScale widens the side corners.
    void WriteCorners(std::vector<Vector3>& vertices, std::vector<Color>& colors, float sideScale) const;
};
