// Writes the whole asset pack, the sharp 2x pictures into <asset folder>/2x:
// assetgen [--serial] [--1x] <asset folder> [<preview folder> [<icon folder>]]
#include "kit/pack_scale.h"
#include "parallel.h"
#include "registry.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <malloc.h>
#include <string>
#include <thread>
#include <vector>

namespace assetgen {
std::vector<Job>& jobs()
{
    static std::vector<Job> registered;
    return registered;
}
} // namespace assetgen

int main(int argc, char** argv)
{
    // --serial runs one job at a time on one thread: the reference the parallel run must match.
    // --1x leaves out the sharp pack: the reference the 1x files of a whole run must match.
    bool serial = false;
    bool onlyOneX = false;
    while (argc > 1 && (std::strcmp(argv[1], "--serial") == 0 || std::strcmp(argv[1], "--1x") == 0)) {
        (std::strcmp(argv[1], "--serial") == 0 ? serial : onlyOneX) = true;
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen [--serial] [--1x] <asset folder> [<preview folder> [<icon folder>]]\n");
        return 2;
    }
    // The audio jobs allocate and free buffers of several MiB again and again; kept on the heap
    // instead of mapped fresh each time, they spare the kernel zeroing new pages (a fifth of the run).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    assetgen::setThreadCount(serial ? 1u : std::max(1u, std::thread::hardware_concurrency()));
    assetgen::OutputDirs out;
    out.assets = argv[1];
    out.preview = argc > 2 ? std::filesystem::path(argv[2]) : out.assets.parent_path() / "asset-preview";
    out.icons = argc > 3 ? std::filesystem::path(argv[3]) : out.assets.parent_path() / "icons";
    assetgen::OutputDirs sharp = out;
    sharp.assets = out.assets / "2x";
    std::filesystem::create_directories(out.assets);
    std::filesystem::create_directories(out.preview);
    if (!onlyOneX)
        std::filesystem::create_directories(sharp.assets);

    struct Task {
        const assetgen::Job* job;
        int scale;
    };
    auto& all = assetgen::jobs();
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<Task> tasks;
    for (const assetgen::Job& job : all) {
        tasks.push_back({&job, 1});
        if (job.everyScale && !onlyOneX)
            tasks.push_back({&job, 2});
    }
    // The longest jobs start first, so no core is left with one of them at the end: the music,
    // then the sharp pictures with four times the pixels.
    const auto rank = [](const Task& task) { return task.job->name.rfind("music_", 0) == 0 ? 0 : task.scale == 2 ? 1 : 2; };
    std::stable_sort(tasks.begin(), tasks.end(), [&](const Task& a, const Task& b) { return rank(a) < rank(b); });
    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> failed{false};
    // Jobs share no state, so they run side by side; each writes only its own files.
    assetgen::parallelFor(tasks.size(), [&](std::size_t i) {
        const Task& task = tasks[i];
        const std::string name = task.job->name + (task.scale == 1 ? "" : "@" + std::to_string(task.scale) + "x");
        try {
            const auto begun = std::chrono::steady_clock::now();
            const assetgen::PackScale scale(task.scale);
            task.job->run(task.scale == 1 ? out : sharp);
            std::printf("assetgen: job %s done in %.2f s\n", name.c_str(),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: job %s failed: %s\n", name.c_str(), e.what());
            failed = true;
        }
    });
    if (failed)
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu jobs written to %s in %.2f s on %u threads\n", tasks.size(), out.assets.c_str(), seconds,
                assetgen::threadCount());
    return 0;
}
