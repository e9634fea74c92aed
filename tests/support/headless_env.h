// Shared test helpers: the headless platform, started once per test process, and a
// temporary working directory for tests that read and write the player's files.
#pragma once

#include <string>

// Selects the headless back end and initialises it (once). Draw mode stays Off unless a
// test asks for the surface.
void StartHeadlessPlatform();

// Changes into a fresh empty directory for the object's lifetime.
class TempWorkDir {
 public:
  TempWorkDir();
  ~TempWorkDir();
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string previous_;
  std::string path_;
};

// Start-up as the game does it from the working folder (pictures, sounds, key configuration,
// score file), with the pictures decoded for drawing on the headless surface.
void StartGameDrawingOnSurface();

// Writes bytes to a file in the working directory.
void WriteBytes(const char* path, const std::string& bytes);
std::string ReadBytes(const char* path);
