/*
 * Starts the headless platform once per process and runs the game's full start-up drawing to the
 * headless surface. It also moves into a temporary working folder for one object's lifetime and
 * reads or writes whole files as raw bytes relative to the working folder.
 */
#include "support/headless_env.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/images.h"
#include "assets/sounds.h"
#include "persistence/score_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/program_state.h"

void StartHeadlessPlatform() {
  // The static flag turns later calls into no-ops, so every test and fixture may call this freely.
  static bool started = false;
  if (started) return;
  SelectBackend(BackendKind::Headless);
  PlatformInit();
  started = true;
}

void StartGameDrawingOnSurface() {
  StartHeadlessPlatform();
  headless::SetDrawMode(headless::DrawMode::Surface);
  program.Reset();
  ResetKeyConfiguration();
  SetUpArchiveAndLoadingPicture();
  LoadAllImages();
  LoadStartupMusic();
  LoadSoundEffects();
  LoadScoreFile();
}

TempWorkDir::TempWorkDir() {
  previous_ = std::filesystem::current_path().string();
  // mkdtemp replaces the six X's in place with a unique name and creates the folder. If it fails,
  // the whole test process aborts.
  std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
  std::filesystem::current_path(path_);
}

TempWorkDir::~TempWorkDir() {
  // The previous working folder is restored before the temporary one is removed, and errors from
  // the removal are ignored.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const char* path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
