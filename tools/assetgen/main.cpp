// Writes the whole asset pack: assetgen [--serial] <asset folder> [<preview folder> [<icon folder>]]
#include "parallel.h"
#include "registry.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <malloc.h>
#include <thread>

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
    const bool serial = argc > 1 && std::strcmp(argv[1], "--serial") == 0;
    if (serial) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen [--serial] <asset folder> [<preview folder> [<icon folder>]]\n");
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
    std::filesystem::create_directories(out.assets);
    std::filesystem::create_directories(out.preview);

    auto& all = assetgen::jobs();
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // The longest jobs start first, so no core is left with one of them at the end.
    const auto longest = [](const std::string& name) { return name.rfind("music_", 0) == 0; };
    std::stable_partition(all.begin(), all.end(), [&](const auto& job) { return longest(job.name); });
    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> failed{false};
    // Jobs share no state, so they run side by side; each writes only its own files.
    assetgen::parallelFor(all.size(), [&](std::size_t i) {
        try {
            const auto begun = std::chrono::steady_clock::now();
            all[i].run(out);
            std::printf("assetgen: job %s done in %.2f s\n", all[i].name.c_str(),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: job %s failed: %s\n", all[i].name.c_str(), e.what());
            failed = true;
        }
    });
    if (failed)
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu jobs written to %s in %.2f s on %u threads\n", all.size(), out.assets.c_str(), seconds,
                assetgen::threadCount());
    return 0;
}
