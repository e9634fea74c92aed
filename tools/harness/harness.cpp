/*
 * Drives the game headlessly for tools and tests. Boot prepares a temporary working folder linked
 * to the game's data, graphic and sound folders, starts the headless backend once, and resets
 * program, key, pad and score state before each run. Game runs the game scene alone from a play
 * mode, difficulty and replay body, one pad frame per Step, while Program walks the scene chain
 * from the title scene. Replay files are read, split and rebuilt here, and PlayReplay feeds a body
 * through a Game and reduces the shared world and replay state to a Summary, a JSON line and a
 * hash of the world's bytes.
 */
#include "harness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "assets/images.h"
#include "assets/sounds.h"
#include "persistence/replay.h"
#include "persistence/score_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "session/game_scene.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "shell/scene.h"

// The scene loop's own factory (shell/scene_factory.cpp).
Scene* CreateScene(int number);

namespace harness {

Scene* CreateSceneForHarness(int number) { return ::CreateScene(number); }

namespace {

// Stays empty until the first successful mkdtemp; later Boot calls reuse the same folder, so its
// links and replay folder are made once per process.
std::string workDir;

// Errors land in ec and are dropped, so a missing source folder or an existing link leaves things
// as they are.
void LinkInto(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (std::filesystem::exists(from, ec)) std::filesystem::create_directory_symlink(from, to, ec);
}

}  // namespace

bool Boot(const std::string& gameDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path game = fs::absolute(gameDir, ec);
  // Only the data folder is required; graphic and sound are linked only if present.
  if (!fs::is_directory(game / "data", ec)) return false;
  if (workDir.empty()) {
    // mkdtemp creates the folder and replaces the XXXXXX in place, which is why the writable
    // pattern buffer is passed.
    std::string pattern = (fs::temp_directory_path() / "ostrel-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    workDir = pattern;
    LinkInto(game / "data", fs::path(workDir) / "data");
    LinkInto(game / "graphic", fs::path(workDir) / "graphic");
    LinkInto(game / "sound", fs::path(workDir) / "sound");
    fs::create_directory(fs::path(workDir) / "replay", ec);
  }
  // The game opens its files by relative path, so they resolve inside the work folder. ec reflects
  // this call only.
  fs::current_path(workDir, ec);
  if (ec) return false;

  // The backend init and the full asset loads happen once per process; later Boots only reload
  // pictures if something released them.
  static bool started = false;
  if (!started) {
    SelectBackend(BackendKind::Headless);
    if (PlatformInit() != 0) return false;
    headless::SetDrawMode(headless::DrawMode::Off);
    SetUpArchiveAndLoadingPicture();
    LoadAllImages();
    LoadStartupMusic();
    LoadSoundEffects();
    started = true;
  } else if (!PicturesLoaded()) {
    // Something released the pictures since (a window-mode switch reloads them from its own
    // folder): games measure some of them, so load them again from this one.
    ReleaseAllImages();
    SetUpArchiveAndLoadingPicture();
    LoadAllImages();
  }
  program.Reset();
  ResetKeyConfiguration();
  headless::ReleaseAllKeys();
  // Zeroing every pad and polling once leaves no input held over from a previous run before the
  // first frame.
  for (int pad = 1; pad <= 4; ++pad) headless::SetPad(pad, 0);
  PollInput();
  LoadScoreFile();
  return true;
}

// A zero return from GetImageSize for the loading picture is taken as the sign that the pictures
// are loaded.
bool PicturesLoaded() { return GetImageSize(img.screen_loading, nullptr, nullptr) == 0; }

const std::string& WorkDir() { return workDir; }

// 64-bit FNV-1a over the raw bytes of world, padding included, so two runs match only if every
// byte matches.
uint64_t HashWorld() {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&world);
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < sizeof world; ++i) {
    h ^= bytes[i];
    h *= 1099511628211ull;
  }
  return h;
}

Summary Summarise(bool endReached) {
  Summary s;
  // Frames are counted by the replay read position, not by how many steps the Game took.
  s.frames = replay.replayReadPosition;
  s.score.assign(world.score.score.digits, kScoreDigits);
  s.lives = world.player.lives;
  s.bombs = world.player.bombs;
  s.misses = world.player.missCount;
  s.continues = world.session.continuesUsed;
  s.stageState = world.session.stageState;
  s.gameMode = world.session.gameMode;
  s.endReached = endReached;
  s.stateHash = HashWorld();
  return s;
}

std::string ToJson(const Summary& s) {
  char buffer[512];
  // Score and hash are written as strings, so leading zeros and all 64 bits survive readers that
  // treat JSON numbers as doubles.
  std::snprintf(buffer, sizeof buffer,
                "{\"frames\":%ld,\"score\":\"%s\",\"lives\":%d,\"bombs\":%d,\"misses\":%d,"
                "\"continues\":%d,\"stageState\":%d,\"gameMode\":%d,\"endReached\":%s,"
                "\"stateHash\":\"%016llx\"}",
                s.frames, s.score.c_str(), s.lives, s.bombs, s.misses, s.continues,
                s.stageState, s.gameMode, s.endReached ? "true" : "false",
                static_cast<unsigned long long>(s.stateHash));
  return buffer;
}

// Returns an empty string on success, otherwise the reason; bytes is empty after any failure.
std::string ReadReplayInput(const std::string& path, std::vector<uint8_t>* bytes) {
  bytes->clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st{};
  // When fstat fails, st is still zeroed, so folder is false and errno gives the reason.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    const std::string reason = folder ? "a folder, not a replay file" : std::strerror(errno);
    close(fd);
    return reason;
  }
  // Pipes are read too; anything past the largest replay is not one.
  constexpr size_t kLargest = kReplayHeaderSize + kReplayCapacity + 1;
  uint8_t chunk[65536];
  std::string reason;
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    // A read interrupted by a signal is retried rather than reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    // Checked before appending, so memory never grows past kLargest plus one chunk.
    if (bytes->size() + static_cast<size_t>(n) > kLargest) {
      reason = "longer than any replay";
      break;
    }
    bytes->insert(bytes->end(), chunk, chunk + n);
  }
  close(fd);
  if (!reason.empty()) bytes->clear();
  return reason;
}

std::string ParseReplayFile(const std::vector<uint8_t>& file, int* difficulty,
                            std::vector<uint8_t>* body) {
  if (file.size() < static_cast<size_t>(kReplayHeaderSize)) {
    return "not a replay file: " + std::to_string(file.size()) + " bytes, shorter than its " +
           std::to_string(kReplayHeaderSize) + "-byte header";
  }
  // Difficulty is header byte 21; values outside 4 to 7 fall back to 5, so a stored 9 becomes 5
  // and a stored 6 stays 6.
  const int stored = file[21];
  *difficulty = stored < 4 || stored > 7 ? 5 : stored;
  body->assign(file.begin() + kReplayHeaderSize, file.end());
  return {};
}

std::string RecordedScore(const std::vector<uint8_t>& file) {
  if (file.size() < static_cast<size_t>(kReplayHeaderSize)) return {};
  std::string score;
  // Score digits are bytes 8 to 19, each offset by kReplayScoreAddend; any byte that does not
  // decode to '0'..'9' yields an empty result.
  for (int i = 0; i < 12; ++i) {
    const int digit = file[static_cast<size_t>(8 + i)] - kReplayScoreAddend;
    if (digit < '0' || digit > '9') return {};
    score += static_cast<char>(digit);
  }
  return score;
}

// Layout: 8 name bytes, 12 offset score digits (a short score is padded with '0' on the right, a
// longer one cut to 12), a zero byte, the difficulty byte, the body, then the end marker.
std::vector<uint8_t> BuildReplayFile(const char name[8], const std::string& score12,
                                     int difficulty, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> file;
  file.reserve(kReplayHeaderSize + body.size() + 1);
  for (int i = 0; i < 8; ++i) file.push_back(static_cast<uint8_t>(name[i]));
  for (int i = 0; i < 12; ++i) {
    const char digit = i < static_cast<int>(score12.size()) ? score12[i] : '0';
    file.push_back(static_cast<uint8_t>(digit + kReplayScoreAddend));
  }
  file.push_back(0);
  file.push_back(static_cast<uint8_t>(difficulty));
  file.insert(file.end(), body.begin(), body.end());
  file.push_back(kReplayEndMarker);
  return file;
}

// Play mode 0 leaves the replay buffer empty; any other mode loads body for playback before the
// scene starts.
Game::Game(int playMode, int difficulty, const std::vector<uint8_t>& body) {
  program.playMode = playMode;
  program.difficulty = difficulty;
  ClearReplayBuffer();
  if (playMode != 0) SetReplayBody(body.data(), body.size());
  scene_ = std::make_unique<scGame>();
  scene_->init();
  scene_->start();
}

Game::~Game() {
  if (scene_) scene_->finish();
}

void Game::Step(uint32_t padBits) {
  headless::SetPad(1, padBits);
  PollInput();
  // Unlike Program::Step, the frame runs even after endFlag is set.
  scene_->frame();
  ++frames_;
}

bool Game::Ended() const { return scene_->endFlag; }

std::vector<uint8_t> Game::Recording() const {
  return std::vector<uint8_t>(replay.replayBuffer(), replay.replayBuffer() + replay.replayLength);
}

Program::Program() {
  program.nextScene = kSceneTitle;
  Build();
}

Program::~Program() {
  if (scene_ != nullptr) {
    scene_->finish();
    delete scene_;
  }
}

// A null scene from the factory marks the program as quit and leaves scene_ null, so Step returns
// false from then on.
void Program::Build() {
  number_ = program.nextScene;
  scene_ = CreateSceneForHarness(number_);
  if (scene_ == nullptr) {
    number_ = kSceneQuit;
    return;
  }
  scene_->init();
  scene_->start();
}

// Returns whether a scene is still live. An ended scene is finished and deleted in the same call;
// the next one is built and started at once, but its first frame runs on the following Step.
bool Program::Step(uint32_t padBits) {
  if (scene_ == nullptr) return false;
  headless::SetPad(1, padBits);
  PollInput();
  if (!scene_->endFlag) scene_->frame();
  if (scene_->endFlag) {
    scene_->finish();
    delete scene_;
    scene_ = nullptr;
    if (program.nextScene == kSceneQuit) {
      number_ = kSceneQuit;
      return false;
    }
    Build();
  }
  return scene_ != nullptr;
}

// Pad bits are 0 every frame. The loop stops at maxFrames, at the scene's end, or when the world
// reports the replay-ended mode.
Summary PlayReplay(int difficulty, const std::vector<uint8_t>& body, long maxFrames) {
  Game game(1, difficulty, body);
  bool endReached = false;
  while (game.FramesStepped() < maxFrames && !game.Ended()) {
    game.Step(0);
    if (world.session.gameMode == kModeReplayEnded) {
      // Mode 2000 also follows a continue prompt; only the marker itself is an end.
      const size_t at = static_cast<size_t>(replay.replayReadPosition);
      endReached = at < replay.replayLength && replay.replayBuffer()[at] == kReplayEndMarker;
      break;
    }
  }
  return Summarise(endReached);
}

}  // namespace harness
