#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Where a job writes: the asset folder, a folder for review pictures (contact sheets),
// and the desktop icon theme folder (<n>x<n>/apps, scalable/apps) that is installed, not loaded.
struct OutputDirs {
    std::filesystem::path assets;
    std::filesystem::path preview;
    std::filesystem::path icons;
};

using JobFunction = void (*)(const OutputDirs&);

struct Job {
    std::string name;
    JobFunction run;
};

// Jobs register themselves at start-up; main runs them sorted by name.
std::vector<Job>& jobs();

struct JobRegistration {
    JobRegistration(const char* name, JobFunction run) { jobs().push_back({name, run}); }
};

} // namespace assetgen

// One per sheet, screen or group of sounds: ASSETGEN_JOB(mushroom_planet) { ... uses `out` ... }
#define ASSETGEN_JOB(name)                                                                         \
    static void assetgenJob_##name(const ::assetgen::OutputDirs& out);                            \
    static const ::assetgen::JobRegistration assetgenRegistration_##name{#name, &assetgenJob_##name}; \
    static void assetgenJob_##name(const ::assetgen::OutputDirs& out)
