/*
 * Helpers that fill the screens' sprites and sounds from the pack.
 */
#include "app/screens/screen.h"

#include "resources/assets.h"

void showPicture(PackSprite& sprite, const char* fileName, float x, float y)
{
    sprite.setPicture(getPicture(fileName), true);
    sprite.setPosition(x, y);
}

void useSound(sf::Sound& sound, const char* fileName)
{
    // Without a buffer the sound is left as it was.
    if (const sf::SoundBuffer* buffer = getSoundBuffer(fileName))
        sound.setBuffer(*buffer);
}
