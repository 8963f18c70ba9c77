// velmora: the game on the desktop, or headless for scripted runs.
#include <cstdio>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/Allocator.h"

int main(int argc, char** argv) {
    engine::setUpAllocator();
    app::Options opt;
    std::string err;
    if (!app::parseOptions(argc, argv, opt, err)) {
        if (err == "help") {
            std::fputs(app::usage(), stdout);
            return 0;
        }
        // What is wrong, where a mistyped option cannot scroll it away.
        std::fprintf(stderr, "velmora: %s\n(velmora --help lists the options)\n", err.c_str());
        return 2;
    }
    if (!opt.list_images.empty()) return app::listImages(opt.list_images, stdout);
    app::Runner runner(std::move(opt));
    return runner.run();
}
