// kavelo-run: runs a saved Kavelo query from the command line.

#include <iostream>

#include "cli/batch_runner.h"
#include "cli/run_options.h"

int main(int argc, char* argv[]) {
    // Results may be long: standard output keeps its own buffer instead of going through C's.
    std::ios::sync_with_stdio(false);
    std::string error;
    const auto options = kavelo::cli::ParseRunOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "kavelo-run: " << error << "\n\n" << kavelo::cli::RunUsage();
        return 2;
    }
    if (options->help) {
        std::cout << kavelo::cli::RunUsage();
        return 0;
    }
    return kavelo::cli::RunBatch(*options, std::cout);
}
