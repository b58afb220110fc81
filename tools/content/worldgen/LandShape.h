#pragma once
// The land of the world square, made from the world map's places: one island around each
// place tagged "Location" in the content, with a wavy coast, the place on its shore; sea
// elsewhere. Its level is what the shore map's green channel holds (above 0.48 is land).
// A town that no mission place could reach in a straight line over water turns its island
// away from the nearest mission place that only that island blocks, so that fleets have a
// route to it.
#include <cstddef>
#include <filesystem>
#include <vector>

struct Place {
    int area = 0;
    int size = 0;
    double x = 0, y = 0;  // map units
    bool town = false;       // a town (Location type 1), else a mission place
    bool giverBase = false;  // a side-quest giver's base
};

// Every object tagged "Location" with a Location component in the JSON documents under
// the folder (its position is its map position), in file order then document order.
std::vector<Place> ReadPlaces(const std::filesystem::path& assets);

class LandShape {
public:
    explicit LandShape(const std::vector<Place>& places);
    // The land level at a map point: 0 in open sea, 0.48 at the coast, up to 0.98 inland.
    double Level(double x, double y) const;

    // The world square, map units.
    static constexpr double leftEdge = -17.685, bottomEdge = -13.355, sideLength = 32.62;
    // How far the coast passes from each place: 800 scene units.
    static constexpr double offshore = 0.04;
    // The shore map's pixels a side.
    static constexpr int shoreMapSize = 2048;
    // The chart background's pixels a side (the world-map screen places the picture over
    // the world square: the sea scene's chart background, MapMaterialPos).
    static constexpr int chartSize = 1024;

private:
    struct Blob {
        double cx, cy, radius, phase1, phase2;
    };
    // The distance from the island's middle to its coast in a direction (radians).
    static double Coast(const Blob& b, double angle);
    // The island of a place whose land lies in the direction `toward` (radians) from it.
    static Blob Island(const Place& p, double toward);
    static double BlobLevel(const Blob& b, double x, double y);
    // The level as the shore map holds it (blended from its pixel centres), leaving out
    // one island (none: an index past the islands).
    double SampledLevel(double x, double y, std::size_t skip) const;
    // The highest of it on the straight line from a to b, or a value of at least `enough`
    // as soon as one is met.
    double HighestOnLine(const Place& a, const Place& b, std::size_t skip, double enough) const;
    // The island comes within reach of the straight line between two places.
    static bool NearLine(const Blob& b, const Place& a, const Place& c);
    void OpenRoutesToTowns(const std::vector<Place>& kept);
    std::vector<Blob> blobs_;
};
