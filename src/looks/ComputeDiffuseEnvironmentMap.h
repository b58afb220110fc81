#pragma once
// Derives the diffuse sky light from a sky cube texture: every output texel is the
// cosine-weighted mean of the sky seen from its direction, the sun's white texels (all
// channels 253 or more) weighing 20 times as much, and hands it to materials as
// "_CubeL". The mean varies slowly over the sphere, so it is computed on cubes of at
// most `diffuseEdge` texels per edge: a larger source is first averaged down (its sun
// texels keeping their weight), which keeps the work to a few million texel visits
// instead of 36 × edge⁴ (about 10¹⁰ at 128).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

class Cubemap;
class Material;
struct Vector3;
template <class T> class TypeBuilder;

class ComputeDiffuseEnvironmentMap : public Component {
public:
    void OnDisable() override { filteredCubeMap.reset(); }
    static void Describe(TypeBuilder<ComputeDiffuseEnvironmentMap>& type);

    static constexpr int diffuseEdge = 16;
    static constexpr float sunWeight = 20;

    void ComputeConvolution(const std::shared_ptr<Cubemap>& source);
    // The diffuse cube of a source (edge min(source edge, diffuseEdge)).
    static std::shared_ptr<Cubemap> Convolve(const Cubemap& source);
    // The direction of texel (i, j) of face f on a cube of half-size 0.5 with n texels
    // per edge.
    static Vector3 TexelDirection(int face, int i, int j, int n);
    // A texel's weight factor: the sun's white texels weigh 20 times as much.
    static float TexelWeight(std::array<uint8_t, 3> rgb);

    std::vector<std::shared_ptr<Material>> mat;
    std::shared_ptr<Cubemap> filteredCubeMap;
};
