#pragma once
// The global land mask "Shoreline": a raster of land coverage over longitude and latitude
// (one byte a cell, 0 water to 255 land) stored sparsely in two levels of chunks, where
// chunks wholly land or water take no storage. The reader is process-wide (loaded once);
// the component shows a region of it on a renderer of its own and renders again when its
// longitude, latitude or size change. A component of a scene object.
//
// Layout (32-bit little-endian integers, offsets from the start of the resource): width,
// height, first-level chunk side c1, second-level block side c2, 16 reserved bytes, then
// from offset 32 one entry per first-level chunk, row-major. An entry is the offset of a
// second-level table of (c1 / c2)^2 entries, -1 for all land, any other negative value
// for all water; second-level entries likewise give a block of c2 x c2 bytes, row-major.
// Row 0 is latitude +90, column 0 longitude 0, growing east over 360 degrees.
//
// A damaged resource never makes the reader leave its bytes: a header with sizes that are
// not positive (or c1 smaller than c2) is logged once and the mask reads as water; an
// offset outside the resource reads as water and is logged once.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Renderer;
class Texture2D;
template <class T> class TypeBuilder;

class Shoreline : public Component {
public:
    // Loads the resource and its header once; later calls do nothing.
    static void Initialize();
    // The integer at that byte offset; -2 (water) for an offset outside the resource.
    static int32_t ReadInt(int64_t offset);
    static int32_t GetDataSizeX();
    static int32_t GetDataSizeY();
    // The coverage of cell (x, y), 0 (water) to 1 (land); 0 outside the raster.
    static float GetColor01(int x, int y);
    // The region of `size` degrees around longitude x and latitude y.
    static std::shared_ptr<Texture2D> RenderToTexture(float x, float y, float size);
    // The cell range, wrapped once around the raster's edges. The same target is reused.
    static std::shared_ptr<Texture2D> RenderToTexture(int fromX, int toX, int fromY, int toY);

    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<Shoreline>& type);

    Ref<Renderer> testRenderer;
    float x = 20, y = 50, size = 20;
    float lastx = 0, lasty = 0, lastsize = 0;

    static inline std::optional<std::vector<std::uint8_t>> data;
    static inline int32_t inputsizex = 0, inputsizey = 0;
    static inline int32_t outchunksize1 = 0, outchunksize2 = 0;
    static inline int32_t headersize = 32;
    static inline int32_t chunksx1 = 0, chunks2 = 0;
    static inline std::shared_ptr<Texture2D> renderToTexture;
    static inline int32_t renderToTextureSizeX = 1024, renderToTextureSizeY = 1024;

    // Forgets the loaded resource, so the next use reads it again.
    static void ResetForTests();

private:
    void Show();
    static inline bool valid_ = false;
    static inline bool reportedOutside_ = false;
};
