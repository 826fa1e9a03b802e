// The program: parses the options, builds the engine with its layers, opens the first scene
// and runs frames — in a window, or headless as fast as it can — with an optional script.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/check_data.hpp"
#include "app/options.hpp"
#include "app/run.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "platformer: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    if (options->version) {
        std::cout << "platformer " << PLATFORMER_VERSION << "\n";
        return 0;
    }
    if (options->assets.empty()) options->assets = app::defaultAssetsDir(argv[0]);
    if (options->checkData) return app::checkData(options->assets, std::cout) == 0 ? 0 : 1;
    return app::run(*options);
}
