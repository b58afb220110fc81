// shipgen: writes one glTF model per ship class (ShipClasses.cpp) and the sea monster's
// and the figureheads' models, and the seagull's with its clips, into a folder, or checks that the models there are what it would write.
//
//     shipgen [--out DIR]           writes <class>.gltf for every class into DIR (by
//                                   default assets/ships/models)
//     shipgen [--out DIR] --check   exit status 1 and the stale files named when any
//                                   differs from what would be written
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GalionBuilder.h"
#include "GeneratorArgs.h"
#include "GltfWriter.h"
#include "KrakenBuilder.h"
#include "ModelFiles.h"
#include "SeagullBuilder.h"
#include "ShipBuilder.h"
#include "ShipClass.h"

int main(int argc, char** argv) {
    const std::optional<GeneratorArgs> args = ParseGeneratorArgs(argc, argv, "shipgen", "ships/models");
    if (!args) return 2;
    const bool check = args->check;
    const std::filesystem::path& dir = args->out;
    int stale = 0;
    std::vector<GenModel> models;
    for (const ShipClass& ship : ShipClasses()) models.push_back(BuildShip(ship));
    models.push_back(BuildKraken());
    models.push_back(BuildGalions());
    models.push_back(BuildSeagull());
    for (const GenModel& model : models) {
        if (!WriteOrCheck("shipgen", check, dir, model.name + ".gltf", WriteGltf(model))) {
            if (!check) return 1;
            ++stale;
        }
    }
    for (const auto& [name, text] : SeagullClips()) {
        if (!WriteOrCheck("shipgen", check, dir, name, text)) {
            if (!check) return 1;
            ++stale;
        }
    }
    if (check && stale == 0) std::cout << "shipgen: " << models.size() << " models and their clips are current\n";
    return stale ? 1 : 0;
}
