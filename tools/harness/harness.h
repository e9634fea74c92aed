// Runs the real game scene headless, as fast as the machine allows: for the replay
// checker, the autopilot, the demo maker, end-to-end tests and benchmarks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class scGame;
class Scene;

namespace harness {

// Starts the headless platform with drawing off, working in a fresh temporary folder that
// sees `gameDir`'s data/, graphic/ and sound/ (so nothing of the player's is touched), and
// loads pictures, sounds, key configuration and the score table as start-up does.
// False when gameDir has no data/ folder.
bool Boot(const std::string& gameDir);

// True when the game's pictures are loaded. Games measure some of them, so a game played
// without them is not the game a replay recorded.
bool PicturesLoaded();
// The temporary working folder made by Boot.
const std::string& WorkDir();

struct Summary {
  long frames = 0;  // frames of play (the replay read position)
  std::string score;
  int lives = 0;
  int bombs = 0;
  int misses = 0;
  int continues = 0;
  int stageState = 0;
  int gameMode = 0;
  bool endReached = false;
  uint64_t stateHash = 0;
};

// FNV-1a over the whole game state.
uint64_t HashWorld();
Summary Summarise(bool endReached);
std::string ToJson(const Summary& s);

// Reads a whole replay file into `bytes`. Returns why it cannot (a folder, a missing or
// unreadable file, one longer than any replay), or an empty string.
std::string ReadReplayInput(const std::string& path, std::vector<uint8_t>* bytes);
// Reads a replay file image (22-byte header, body, end marker). Returns an error message,
// or an empty string on success; on success the difficulty and body are filled in.
std::string ParseReplayFile(const std::vector<uint8_t>& file, int* difficulty,
                            std::vector<uint8_t>* body);
// The score a replay file's header says its game reached (12 digits), or "" when the header
// holds none.
std::string RecordedScore(const std::vector<uint8_t>& file);
// A replay file image of `body` (end marker added) for the given name, score and difficulty.
std::vector<uint8_t> BuildReplayFile(const char name[8], const std::string& score12,
                                     int difficulty, const std::vector<uint8_t>& body);

// One game scene driven frame by frame.
class Game {
 public:
  // playMode 0: live play (input from Step's buttons, recorded); 1: replay playback of
  // `body`; 2: demo playback of `body`.
  Game(int playMode, int difficulty, const std::vector<uint8_t>& body = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // One frame with the given joypad bits held (the button layout of the game's input).
  void Step(uint32_t padBits);
  // True once the scene has asked to end (title, retry).
  bool Ended() const;
  long FramesStepped() const { return frames_; }

  // Live play: the recorded bytes so far.
  std::vector<uint8_t> Recording() const;

 private:
  std::unique_ptr<scGame> scene_;
  long frames_ = 0;
};

// The whole program from the title, scene after scene, as the scene loop runs it but
// without pacing: each Step is one frame of the current scene.
class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // One frame with the given joypad bits held. False once the program has quit.
  bool Step(uint32_t padBits);
  // The scene number running now (0 title, 1 game, 2 option, 3 pass-through), -1 after quit.
  int SceneNumber() const { return number_; }

 private:
  void Build();
  Scene* scene_ = nullptr;
  int number_ = 0;
};

// Plays a replay body to its end marker (game mode 2000) or `maxFrames` scene frames.
Summary PlayReplay(int difficulty, const std::vector<uint8_t>& body, long maxFrames);

}  // namespace harness
