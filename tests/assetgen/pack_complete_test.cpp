// The game loads every manifest file from assets/: each must exist and decode.
#include "generated_pack.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <gtest/gtest.h>

using namespace packtest;

TEST(GeneratedPack, EveryManifestImageDecodes)
{
    for (const std::string& name : kImages) {
        sf::Image image;
        // ASSERT ends the whole test at the first picture that fails to decode, while the size
        // checks below let the loop go on.
        ASSERT_TRUE(image.loadFromFile((packDir() / name).string())) << name;
        EXPECT_GT(image.getSize().x, 0u) << name;
        EXPECT_GT(image.getSize().y, 0u) << name;
    }
}

TEST(GeneratedPack, EveryManifestDescriptionParses)
{
    for (const std::string& name : kSheets) {
        std::string error;
        const picojson::value description = readJson(packDir() / name, error);
        EXPECT_TRUE(error.empty()) << name << ": " << error;
        // After a failed read the description is null and framesOf gives an empty map, so both
        // expectations report the sheet and the loop moves on.
        EXPECT_FALSE(framesOf(description).empty()) << name << " has no frames";
    }
}

TEST(GeneratedPack, EveryManifestSoundDecodes)
{
    // kSounds joins soundFiles and cueSoundFiles, so cues are decoded here too.
    for (const std::string& name : kSounds) {
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile((packDir() / name).string())) << name;
        EXPECT_GT(buffer.getSampleCount(), 0u) << name;
    }
}
