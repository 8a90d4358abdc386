/*
 * Starts a headless engine, runs the generator on the given root and exits with 0, 1 on failure or
 * 2 on wrong usage.
 */
#include "AssetMapGenerator.h"

#include "engine/host/HeadlessHost.h"

#include <iostream>

// asset_maps <asset root>: writes <root>/Resources/{SceneMap,SubmoduleMap,ResourceMap}.settings.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: asset_maps <asset root>\n";
        return 2;
    }
    Engine::HeadlessHost host;
    return Tools::AssetMapGenerator(argv[1]).Run() ? 0 : 1;
}
