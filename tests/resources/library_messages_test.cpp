// SFML's words about a file are caught on the thread that opened it, and only there.

#include "resources/library_messages.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#include <gtest/gtest.h>

#include <thread>

TEST(LibraryMessages, WhatSfmlSaysOnThisThreadIsCaughtAndWhatOtherThreadsSayIsNot)
{
    std::string said;
    std::string nested;
    {
        const LibraryMessages messages;
        // The other thread speaks and finishes while messages is already listening, so its absence
        // from the text shows that catching goes by thread and not by time.
        std::thread other([] { sf::err() << "another thread's trouble" << std::endl; });
        other.join();
        sf::Image image;
        EXPECT_FALSE(image.loadFromMemory("not a picture", 13));
        {
            // While the inner object lives it takes what is said, and the outer text below is free
            // of it.
            const LibraryMessages inner;
            sf::err() << "inner trouble" << std::endl;
            nested = inner.explain("cannot be decoded");
        }
        said = messages.explain("cannot be decoded");
    }
    // The caller's words come first, then a colon and SFML's text without its final line break.
    EXPECT_EQ(said, "cannot be decoded: Failed to load image from memory. Reason: Image not of any known type, "
                    "or corrupt");
    EXPECT_EQ(nested, "cannot be decoded: inner trouble");

    const LibraryMessages quiet;
    EXPECT_EQ(quiet.explain("cannot be decoded"), "cannot be decoded") << "nothing said, nothing added";
}
