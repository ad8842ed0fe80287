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
    // Pictures are drawn once per pack scale (the sharp pack into <assets>/2x); sounds and
    // the desktop icons, which keep their own sizes, are made once.
    bool everyScale = true;
};

// Jobs register themselves at start-up; main runs them sorted by name.
std::vector<Job>& jobs();

struct JobRegistration {
    JobRegistration(const char* name, JobFunction run, bool everyScale) { jobs().push_back({name, run, everyScale}); }
};

} // namespace assetgen

#define ASSETGEN_REGISTER_JOB(name, everyScale)                                                     \
    static void assetgenJob_##name(const ::assetgen::OutputDirs& out);                                 \
    static const ::assetgen::JobRegistration assetgenRegistration_##name{#name, &assetgenJob_##name,    \
                                                                         everyScale};                   \
    static void assetgenJob_##name(const ::assetgen::OutputDirs& out)

// One per sheet or screen, drawn at every pack scale: ASSETGEN_JOB(mushroom_planet) { ... uses `out` ... }
#define ASSETGEN_JOB(name) ASSETGEN_REGISTER_JOB(name, true)
// One per group of sounds, or anything else made once whatever the pack scale.
#define ASSETGEN_JOB_ONCE(name) ASSETGEN_REGISTER_JOB(name, false)
