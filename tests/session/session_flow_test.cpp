#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/ending.h"
#include "session/world.h"
#include "session/game_driver.h"

namespace {

using namespace session_test;

// The game modes a run went through, without repeats.
class ModeLog {
 public:
  void Note(int mode) {
    if (modes_.empty() || modes_.back() != mode) modes_.push_back(mode);
  }
  const std::vector<int>& modes() const { return modes_; }

 private:
  std::vector<int> modes_;
};

TEST(SessionFlowTest, PauseContinueRetryEndNameEntryAndReplayPrompt) {
  TempWorkDir dir;
  ResetGameWorld();
  GameDriver game;
  ModeLog log;
  auto step = [&](std::initializer_list<int> keys) {
    game.Step(keys);
    log.Note(game.mode());
  };
  auto tap = [&](int key) {
    step({key});
    step({});
  };

  for (int i = 0; i < 3; ++i) step({});
  EXPECT_EQ(world.session.stageState, 10);

  // Pausing neither records nor counts frames.
  size_t recorded = replay.replayLength;
  step({kEscape});
  step({});
  step({kEscape});
  EXPECT_EQ(world.session.gameMode, kModePlay);
  EXPECT_EQ(replay.replayLength, recorded);
  step({});
  EXPECT_EQ(replay.replayLength, recorded + 1);

  // The heroine's last life is gone: continue.
  world.session.gameMode = kModeContinuePrompt;
  step({});
  step({kZ});
  EXPECT_EQ(world.session.gameMode, kModeContinueAccepted);
  step({});
  EXPECT_EQ(world.session.continuesUsed, 1);

  // Retry from the pause menu restarts the scene through the pass-through scene.
  tap(kEscape);
  tap(kDown);
  step({kZ});
  EXPECT_TRUE(game.ended());
  EXPECT_EQ(program.nextScene, kSceneDummy);
  EXPECT_EQ(replay.replayLength, 0u);
  game.Finish();
  game.Restart();
  EXPECT_EQ(world.session.continuesUsed, 0);
  log.Note(game.mode());

  // Out of lives again: End shows the game-over picture, then the name entry.
  step({});
  world.session.gameMode = kModeContinuePrompt;
  step({});
  tap(kDown);
  tap(kDown);
  tap(kZ);
  EXPECT_EQ(world.session.exitRequest, kExitGameOverShown);
  tap(kZ);
  EXPECT_EQ(world.session.gameMode, kModeNameEntry);
  tap(kEscape);
  tap(kZ);  // empty name: the default one is filled in
  tap(kZ);  // and registered
  EXPECT_EQ(world.session.gameMode, kModeReplaySavePrompt);
  tap(kDown);
  step({kZ});  // do not save
  EXPECT_TRUE(game.ended());
  EXPECT_EQ(program.nextScene, kSceneTitle);
  EXPECT_TRUE(std::filesystem::exists("score.tav"));

  const std::vector<int> expected = {kModePlay,           kModePause,
                                     kModePlay,           kModeContinuePrompt,
                                     kModeContinueAccepted, kModePlay,
                                     kModePause,          kModePlay,
                                     kModeContinuePrompt, kModeNameEntry,
                                     kModeReplaySavePrompt};
  EXPECT_EQ(log.modes(), expected);
  game.Finish();
}

TEST(SessionFlowTest, ReplayPlaybackStopsAtTheEndMarker) {
  TempWorkDir dir;
  ResetGameWorld(1);
  const uint8_t body[] = {0, 0, 0, 0, 255};
  SetReplayBody(body, sizeof body);
  GameDriver game;
  for (int i = 0; i < 4; ++i) game.Step();
  EXPECT_EQ(game.mode(), kModePlay);
  game.Step();
  EXPECT_EQ(game.mode(), kModeReplayEnded);
  game.Step({kDown});
  game.Step({kZ});  // End
  game.Step();
  EXPECT_TRUE(game.ended());
  EXPECT_EQ(program.nextScene, kSceneTitle);
  game.Finish();
}

TEST(EndingTest, PagesShowFourLinesAtATimeThenTheStaffRoll) {
  TempWorkDir dir;
  ResetGameWorld();
  world.Reset();
  ResetEnding();
  std::filesystem::create_directories("data");
  WriteBytes("data/ENDA-1.txt", "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\n");
  SessionState& s = world.session;
  s.endingIndex = 1;
  s.gameMode = kModeEnding;
  HoldKeys({});
  RunEnding();
  EXPECT_EQ(s.ending.linesOnScreen, 4);
  EXPECT_STREQ(s.ending.lines[3], "l4");
  HoldKeys({kZ});
  RunEnding();
  HoldKeys({});
  RunEnding();
  EXPECT_EQ(s.ending.linesOnScreen, 2);
  EXPECT_STREQ(s.ending.lines[1], "l6");
  HoldKeys({kZ});
  RunEnding();  // next page: missing, so the ending is over
  HoldKeys({});
  RunEnding();
  EXPECT_EQ(s.gameMode, kModeStaffRoll);
  EXPECT_EQ(s.endingIndex, 0);

  // Confirm jumps to the last card; a second confirm leaves for the name entry.
  RunStaffRoll();
  HoldKeys({kZ});
  RunStaffRoll();
  EXPECT_EQ(s.ending.staffY[8], 150);
  DrawStaffRoll();
  HoldKeys({});
  RunStaffRoll();
  EXPECT_EQ(s.gameMode, kModeStaffRoll);
  HoldKeys({kZ});
  RunStaffRoll();
  EXPECT_EQ(s.gameMode, kModeNameEntry);
}

}  // namespace

namespace {

using namespace session_test;

struct Outcome {
  uint32_t rng;
  int stageFrame;
  double x, y;
  std::string score;
};

Outcome Now() {
  return {world.rng.state, world.session.stageFrame, world.player.playerX, world.player.playerY,
          world.score.score.digits};
}

// Left and right in turns, Shot on every third frame, a pause at frame 150.
void PlayScripted(GameDriver& game, int frame) {
  if (frame == 150) {
    game.Tap(kEscape);
    game.Step();
    game.Tap(kEscape);
  }
  int move = (frame / 40) % 2 == 0 ? kLeft : kRight;
  if (frame % 3 == 0) {
    game.Step({move, kZ});
  } else {
    game.Step({move});
  }
}

// A live game with a pause in the middle, then the same game watched from its recording.
TEST(SessionFlowTest, ARecordedGameWithAPausePlaysBackTheSame) {
  TempWorkDir dir;
  ResetGameWorld();
  std::vector<Outcome> live;
  std::vector<uint8_t> body;
  {
    GameDriver game;
    // One outcome per recorded frame of play.
    game.afterStep = [&] {
      if (replay.replayLength > live.size()) live.push_back(Now());
    };
    for (int i = 0; i < 400; ++i) PlayScripted(game, i);
    body.assign(replay.replayBuffer(), replay.replayBuffer() + replay.replayLength);
    game.Finish();
  }
  ASSERT_EQ(body.size(), live.size());
  EXPECT_EQ(body.size(), 401u);  // the frame after the resume's key release is play too
  body.push_back(255);

  ResetGameWorld(1);
  SetReplayBody(body.data(), body.size());
  GameDriver watched;
  for (size_t i = 0; i < live.size(); ++i) {
    watched.Step();
    SCOPED_TRACE(i);
    const Outcome& o = live[i];
    const Outcome n = Now();
    ASSERT_EQ(n.rng, o.rng);
    ASSERT_EQ(n.stageFrame, o.stageFrame);
    ASSERT_DOUBLE_EQ(n.x, o.x);
    ASSERT_DOUBLE_EQ(n.y, o.y);
    ASSERT_EQ(n.score, o.score);
  }
  watched.Step();
  EXPECT_EQ(watched.mode(), kModeReplayEnded);
  watched.Finish();
}

}  // namespace
