#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DealPrinter.h"
#include "app/DealSolver.h"
#include "app/GameApp.h"
#include "content/GameIcon.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The threads that paint at start-up would each keep an arena of their own, holding memory
    // freed long ago; one arena keeps the peak a few megabytes lower at no measurable cost.
    mallopt(M_ARENA_MAX, 1);
    // Pictures are given up as their textures are made, in the same sizes: kept in the heap
    // rather than handed back to the system, their memory makes the next textures without new
    // pages, and the first frame is drawn sooner (9-10 ms against 6-7 at 1080x1920).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // The heap grows in large steps: the painting threads then seldom wait for one another to
    // grow it (the card fronts at 1080x1920: 18.6 -> 14.9 ms). Pages not touched cost nothing.
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    App::CommandLine::Result parsed = App::CommandLine::Parse(arguments);
    if (!parsed.Error.empty()) {
        std::cerr << "tavorine: " << parsed.Error << " (see --help)\n";
        return 2;
    }
    const App::Options& options = parsed.Options;
    if (options.ShowHelp) {
        std::cout << App::CommandLine::Usage();
        return 0;
    }
    if (options.ShowVersion) {
        std::cout << "tavorine " << TAVORINE_VERSION << '\n';
        return 0;
    }
    if (options.DealSeed) {
        App::DealPrinter::Print(std::cout, options.DealSeed, options.HandicapLevel);
        return std::cout.good() ? 0 : 1;
    }
    if (options.WriteIconsDir) {
        return Content::GameIcon::WriteAll(*options.WriteIconsDir) ? 0 : 1;
    }
    if (options.SolveSeed) {
        App::DealSolver::Print(std::cout, *options.SolveSeed, options.HandicapLevel,
                               options.SolveBudgetMs.value_or(App::DealSolver::DEFAULT_BUDGET_MS));
        return std::cout.good() ? 0 : 1;
    }
    if (options.ShowReminders) {
        return App::GameApp::ShowReminders(options);
    }
    return App::GameApp::Run(options);
}
