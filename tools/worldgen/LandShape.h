#pragma once
// The land of the world square, made from the world map's places: one island around each
// place tagged "Location" in the content, with a wavy coast, the place on its shore; sea
// elsewhere. Its level is what the shore map's green channel holds (above 0.48 is land).
#include <filesystem>
#include <vector>

struct Place {
    int area = 0;
    int size = 0;
    double x = 0, y = 0;  // map units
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
    static constexpr double kLeft = -17.685, kBottom = -13.355, kSide = 32.62;
    // How far the coast passes from each place: 800 scene units.
    static constexpr double kOffshore = 0.04;

private:
    struct Blob {
        double cx, cy, radius, phase1, phase2;
    };
    // The distance from the island's middle to its coast in a direction (radians).
    static double Coast(const Blob& b, double angle);
    std::vector<Blob> blobs_;
};
