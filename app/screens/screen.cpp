#include "app/screens/screen.h"

#include "resources/assets.h"

void showPicture(sf::Sprite& sprite, const char* fileName, float x, float y)
{
    if (const sf::Texture* texture = getTexture(fileName))
        sprite.setTexture(*texture, true);
    sprite.setPosition(x, y);
}

void useSound(sf::Sound& sound, const char* fileName)
{
    if (const sf::SoundBuffer* buffer = getSoundBuffer(fileName))
        sound.setBuffer(*buffer);
}
