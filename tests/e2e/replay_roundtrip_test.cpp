// Whole games headless: a recorded game plays back identically, and every shipped demo
// plays back to its end marker with the summary it was recorded with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "autopilot.h"
#include "harness.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

bool BootGame() {
  if (!std::filesystem::exists(std::string(OSTREL_GAME_DIR) + "/graphic")) return false;
  return harness::Boot(OSTREL_GAME_DIR);
}

struct Outcome {
  std::string score;
  int lives, bombs, misses, continues, stageState;
  bool operator==(const Outcome&) const = default;
};

std::string WithoutHash(const std::string& json) {
  const size_t at = json.find(",\"stateHash\"");
  return at == std::string::npos ? json : json.substr(0, at);
}

Outcome OutcomeOf(const harness::Summary& s) {
  return {s.score, s.lives, s.bombs, s.misses, s.continues, s.stageState};
}

TEST(ReplayRoundTrip, RecordedGamePlaysBackIdentically) {
  if (!BootGame()) GTEST_SKIP() << "no generated assets in the game folder";
  const struct {
    int difficulty;
    long frames;
  } cases[] = {{kEasy, 1800}, {kManiacs, 2400}};
  for (const auto& c : cases) {
    std::vector<uint8_t> body;
    Outcome live;
    {
      harness::Game game(0, c.difficulty);
      autopilot::Pilot pilot;
      while (game.FramesStepped() < c.frames && world.session.gameMode < kModePause) {
        game.Step(pilot.Next());
      }
      body = game.Recording();
      live = OutcomeOf(harness::Summarise(false));
    }
    ASSERT_GT(body.size(), 1000u);
    body.push_back(255);
    const harness::Summary played = harness::PlayReplay(c.difficulty, body, c.frames * 2);
    EXPECT_TRUE(played.endReached);
    EXPECT_EQ(played.frames, static_cast<long>(body.size()) - 1);
    EXPECT_EQ(OutcomeOf(played), live) << "difficulty " << c.difficulty;
  }
}

TEST(ReplayRoundTrip, LostGamePlaysBackToItsLastFrame) {
  if (!BootGame()) GTEST_SKIP() << "no generated assets in the game folder";
  // A heroine who never moves or fires loses every life; the frame that takes the last one
  // (and adds its point) belongs to the recording.
  std::vector<uint8_t> body;
  Outcome live;
  {
    harness::Game game(0, kManiacs);
    while (game.FramesStepped() < 30000 && world.session.gameMode < kModePause) game.Step(0);
    ASSERT_EQ(world.session.gameMode, kModeContinuePrompt);
    body = game.Recording();
    live = OutcomeOf(harness::Summarise(false));
  }
  EXPECT_EQ(live.lives, 0);
  body.push_back(255);
  const harness::Summary played = harness::PlayReplay(kManiacs, body, 60000);
  EXPECT_TRUE(played.endReached);
  EXPECT_EQ(played.frames, static_cast<long>(body.size()) - 1);
  EXPECT_EQ(OutcomeOf(played), live);
}

TEST(ReplayRoundTrip, DemosPlayBackToTheirRecordedSummary) {
  if (!BootGame()) GTEST_SKIP() << "no generated assets in the game folder";
  int found = 0;
  for (int n = 1; n <= 9; ++n) {
    const std::string base = std::string(OSTREL_GAME_DIR) + "/data/demo" + std::to_string(n);
    std::ifstream rpy(base + ".rpy", std::ios::binary);
    std::ifstream json(base + ".json");
    if (!rpy || !json) continue;
    ++found;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(rpy)),
                                     std::istreambuf_iterator<char>());
    std::string expected;
    std::getline(json, expected);
    int difficulty = 0;
    std::vector<uint8_t> body;
    ASSERT_EQ(harness::ParseReplayFile(bytes, &difficulty, &body), "");
    const harness::Summary s = harness::PlayReplay(difficulty, body, 100000);
    EXPECT_TRUE(s.endReached) << "demo " << n;
    // The hash covers padding bytes too, whose contents depend on what ran before in the
    // process; the outcome fields must match exactly.
    EXPECT_EQ(WithoutHash(harness::ToJson(s)), WithoutHash(expected)) << "demo " << n;
  }
  if (found == 0) GTEST_SKIP() << "no demos recorded";
}

}  // namespace
