/*
 * Turns a scene number into a newly allocated scene for the scene loop. The title, game and option
 * scenes exist only when their headers are found, and a number with no scene built gives nullptr.
 */
#include "shell/program_state.h"
#include "shell/scene.h"

#if __has_include("menus/title_scene.h")
#include "menus/title_scene.h"
#define OSTREL_HAVE_TITLE 1
#endif
#if __has_include("menus/option_scene.h")
#include "menus/option_scene.h"
#define OSTREL_HAVE_OPTION 1
#endif
#if __has_include("session/game_scene.h")
#include "session/game_scene.h"
#define OSTREL_HAVE_GAME 1
#endif

Scene* CreateScene(int number) {
  switch (number) {
#ifdef OSTREL_HAVE_TITLE
    case kSceneTitle:
      return new scTitle();
#endif
#ifdef OSTREL_HAVE_GAME
    case kSceneGame:
      return new scGame();
#endif
#ifdef OSTREL_HAVE_OPTION
    case kSceneOption:
      return new scOption();
#endif
    case kSceneDummy:
      return new scDummy();
    default:
      return nullptr;
  }
}
