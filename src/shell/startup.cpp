#include "shell/startup.h"

#include <cstdio>

#include "assets/images.h"
#include "assets/sounds.h"
#include "persistence/score_file.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/language.h"
#include "shell/program_state.h"
#include "shell/scene.h"
#include "shell/settings.h"

namespace {

void ResetRunState() {
  program.switchedToFullScreen = 0;
  program.titleCursor = 0;
  scores.topEntry = 0;
  scores.maniacsUnlocked = 0;
  scores.unlockSeen = 0;
}

}  // namespace

void LoadPicturesAndSounds() {
  // The pictures decode on the other cores while the sounds decode here.
  BeginImageBatch();
  LoadAllImages();
  LoadStartupMusic();
  LoadSoundEffects();
  EndImageBatch();
}

int RunProgram(const LaunchOptions& options) {
  ResetRunState();
  SetWindowTitle("Quenmark");
  SetWindowIcon(102);
  SetFocusPause(options.focusPause);
  program.english = ChooseLanguage(options.language) == Language::English ? 1 : 0;
  SetStoryFontLatin(program.english != 0);

  int modeByte = ReadWindowModeByte();
  if (options.window != WindowChoice::FromSettings) {
    HoldStoredWindowMode(modeByte);
    modeByte = options.window == WindowChoice::FullScreen ? 'f' : 'w';
  }
  SetScreenMode(640, 480, 32, 60);
  if (modeByte == 'f') {
    program.windowed = 0;
    ChangeWindowMode(false);
  } else {
    ChangeWindowMode(true);
    program.windowed = 1;
  }

  if (PlatformInit() == -1) {
    std::fprintf(stderr, "ostrel: %s\n", PlatformInitFailure());
    return -1;
  }
  SetDrawTarget(kBackBuffer);

  SetUpArchiveAndLoadingPicture();
  DrawImage(0, 0, img.screen_loading, true);
  PresentFrame();

  ResetKeyConfiguration();
  PollInput();

  LoadPicturesAndSounds();
  // Shown only while loading: decoded again should anything draw it later.
  ReleaseImagePixels(&img.screen_loading, 1);

  MakeDirectory("replay");  // usually exists already
  LoadScoreFile();

  RunSceneLoop();

  PlatformEnd();
  return 0;
}

void SwitchWindowMode(int target, Scene* scene) {
  if (target == 0) {
    SetScreenMode(640, 480, 32, 60);
    ChangeWindowMode(false);
    program.windowed = 0;
    program.switchedToFullScreen = 1;
  } else if (target == 1) {
    SetScreenMode(640, 480, 32, 60);
    ChangeWindowMode(true);
    program.windowed = 1;
  }
  if (target == 0 || target == 1) {
    ReleaseStoredWindowMode();  // the player's own choice from now on
    SetDrawTarget(kBackBuffer);
    ReleaseAllImages();  // every picture is loaded again; the old ones would only pile up
    SetUpArchiveAndLoadingPicture();
    BeginImageBatch();
    LoadAllImages();
    EndImageBatch();
  }
  if (scene != nullptr) {
    DeleteFont(scene->fps.font);
    scene->fps.font = CreateFontToHandle(nullptr, 11, 0, 0);
  }
}

void ToggleWindowMode(Scene* scene) {
  SwitchWindowMode(program.windowed != 0 ? 0 : 1, scene);
  StoreWindowMode();  // a failed write says so itself
}
