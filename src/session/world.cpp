/*
 * Defines the one global World that the game's systems share.
 */
#include "session/world.h"

World world;
