/*
 * Prepares the process state every fuzz target relies on and supplies their per-input helpers.
 * FuzzSetUp does its work once per process: it moves into a fresh temporary folder so relative
 * paths such as data/ and replay/ resolve there, then starts the headless backend. Targets then
 * write each input with FuzzWriteFile and drive scene code through FuzzHoldPad.
 */
#include "fuzz_common.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/input.h"

void FuzzSetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  std::filesystem::current_path(pattern);
  std::filesystem::create_directories("data/stage");
  std::filesystem::create_directories("replay");
  SelectBackend(BackendKind::Headless);
  if (PlatformInit() != 0) std::abort();
  headless::SetDrawMode(headless::DrawMode::Surface);
  ResetKeyConfiguration();
}

void FuzzWriteFile(const char* path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void FuzzHoldPad(uint32_t bits) {
  headless::SetPad(1, bits);
  PollInput();
}
