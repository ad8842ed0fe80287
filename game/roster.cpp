#include "game/roster.h"

#include "levels/cat_planet.h"
#include "levels/gaia_planet.h"
#include "levels/lava_planet.h"
#include "levels/metal_planet.h"
#include "levels/mushroom_planet.h"
#include "levels/tree_planet.h"

std::vector<std::unique_ptr<Level>> makeRosterPlanets()
{
    // The scenes' class names follow the order they were made in, not the order they are played.
    std::vector<std::unique_ptr<Level>> planets;
    planets.push_back(std::make_unique<Level1>());
    planets.push_back(std::make_unique<Level2>());
    planets.push_back(std::make_unique<Level4>());
    planets.push_back(std::make_unique<Level6>());
    planets.push_back(std::make_unique<Level3>());
    planets.push_back(std::make_unique<Level5>());
    return planets;
}
