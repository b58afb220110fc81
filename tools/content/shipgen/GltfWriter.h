#pragma once
// Writes a generated model as glTF 2.0 text with its buffer embedded: one buffer, one
// primitive a mesh (positions, normals, 32-bit indices), the nodes with translation and
// rotation, their extras as given. Our axes become glTF's by mirroring x, the inverse of
// what the engine's loader does (platform/render/Models.h).
#include <string>

struct GenModel;

std::string WriteGltf(const GenModel& model);
