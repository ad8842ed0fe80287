// Writes the whole asset pack: assetgen <asset folder> [<preview folder> [<icon folder>]]
#include "registry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

namespace assetgen {
std::vector<Job>& jobs()
{
    static std::vector<Job> registered;
    return registered;
}
} // namespace assetgen

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen <asset folder> [<preview folder> [<icon folder>]]\n");
        return 2;
    }
    assetgen::OutputDirs out;
    out.assets = argv[1];
    out.preview = argc > 2 ? std::filesystem::path(argv[2]) : out.assets.parent_path() / "asset-preview";
    out.icons = argc > 3 ? std::filesystem::path(argv[3]) : out.assets.parent_path() / "icons";
    std::filesystem::create_directories(out.assets);
    std::filesystem::create_directories(out.preview);

    auto& all = assetgen::jobs();
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    const auto start = std::chrono::steady_clock::now();
    for (const auto& job : all) {
        try {
            job.run(out);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: job %s failed: %s\n", job.name.c_str(), e.what());
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu jobs written to %s in %.2f s\n", all.size(), out.assets.c_str(), seconds);
    return 0;
}
