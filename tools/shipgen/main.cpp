// shipgen: writes one glTF model per ship class (ShipClasses.cpp) and the sea monster's
// model into a folder, or checks that the models there are what it would write.
//
//     shipgen --out assets/ships/models     writes <class>.gltf for every class
//     shipgen --check assets/ships/models   exit status 1 and the stale files named when
//                                           any differs from what would be written
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GltfWriter.h"
#include "KrakenBuilder.h"
#include "ShipBuilder.h"
#include "ShipClass.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "--out" && std::string(argv[1]) != "--check")) {
        std::cerr << "usage: shipgen --out DIR | --check DIR\n";
        return 2;
    }
    const bool check = std::string(argv[1]) == "--check";
    const std::filesystem::path dir = argv[2];
    int stale = 0;
    std::vector<GenModel> models;
    for (const ShipClass& ship : ShipClasses()) models.push_back(BuildShip(ship));
    models.push_back(BuildKraken());
    for (const GenModel& model : models) {
        const std::string text = WriteGltf(model);
        const std::filesystem::path file = dir / (model.name + ".gltf");
        if (check) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream have;
            have << in.rdbuf();
            if (!in || have.str() != text) {
                std::cerr << "shipgen: " << file.string() << " is not current (run shipgen --out)\n";
                ++stale;
            }
            continue;
        }
        std::filesystem::create_directories(dir);
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out) {
            std::cerr << "shipgen: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    if (check && stale == 0) std::cout << "shipgen: " << models.size() << " models are current\n";
    return stale ? 1 : 0;
}
