#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/program_state.h"
#include "shell/scene.h"
#include "support/headless_env.h"

namespace {

class LimitFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    headless::SetClock(1'000'000);
    f_.lastFrameTime = NowMicroseconds();
  }
  // Lets `busy` microseconds pass as frame work, then runs the limiter; returns the wait.
  int64_t Frame(int64_t busy) {
    headless::AdvanceClock(busy);
    const int64_t before = NowMicroseconds();
    LimitFrame(f_);
    return NowMicroseconds() - before;
  }
  FPS f_;
};

TEST_F(LimitFrameTest, TargetsRunSeventeenSeventeenSixteen) {
  // With no work the waits are the targets themselves.
  const std::vector<int64_t> expected = {17000, 17000, 16000, 17000, 17000, 16000};
  for (int64_t want : expected) EXPECT_EQ(Frame(0), want);
}

TEST_F(LimitFrameTest, CarriesTheSubMillisecondRest) {
  EXPECT_EQ(Frame(4500), 12000);  // 17000 - 4500 = 12500: wait 12 ms, carry 500
  EXPECT_EQ(f_.limiterCarry, 500);
  EXPECT_EQ(Frame(4000), 13000);  // 500 + 13000 = 13500: wait 13 ms, carry 500
  EXPECT_EQ(f_.limiterCarry, 500);
}

TEST_F(LimitFrameTest, SlowFrameWaitsNothingAndDropsTheCarry) {
  Frame(4500);
  EXPECT_EQ(Frame(20000), 0);
  EXPECT_EQ(f_.limiterCarry, 0);
}

TEST_F(LimitFrameTest, LongRunRateIsSixtyPerSecond) {
  const int64_t start = NowMicroseconds();
  for (int i = 0; i < 600; ++i) Frame(3333);
  // Ten seconds, less the sub-millisecond rest still carried.
  EXPECT_EQ(NowMicroseconds() - start + f_.limiterCarry, 10'000'000);
}

// A scene that records what the frame loop did to it.
class ProbeScene : public Scene {
 public:
  void init() override { calls.push_back('i'); }
  void start() override { calls.push_back('s'); }
  void finish() override {
    calls.push_back('f');
    program.nextScene = kSceneOption;
  }
  void frame() override {
    ++frames;
    fpsSeen.push_back(fps.fps);
    headless::AdvanceClock(16667);
    if (quitAt == frames) headless::RequestQuit();
    if (frames == endAt) endFlag = true;
  }
  std::vector<char> calls;
  std::vector<float> fpsSeen;
  int frames = 0;
  int endAt = 100;
  int quitAt = -1;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    program.Reset();
  }
};

TEST_F(SceneTest, FrameRateExistsFromTheSixtyFirstFrame) {
  ProbeScene scene;
  scene.run();
  ASSERT_EQ(scene.fpsSeen.size(), 100u);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(scene.fpsSeen[i], 0.0f) << i;
  EXPECT_NEAR(scene.fpsSeen[60], 60.0f, 0.1f);
  EXPECT_EQ(scene.calls, (std::vector<char>{'i', 's', 'f'}));
  EXPECT_EQ(program.nextScene, kSceneOption);
}

TEST_F(SceneTest, QuitRequestStillRunsFinishAndEndsTheProgram) {
  ProbeScene scene;
  scene.quitAt = 3;
  scene.run();
  EXPECT_EQ(scene.frames, 3);
  EXPECT_EQ(scene.calls.back(), 'f');
  EXPECT_EQ(program.nextScene, kSceneQuit);  // whatever finish chose
  PumpMessages();  // the quit request has been seen; later scenes in this process run
}

TEST_F(SceneTest, PassThroughSceneLeadsToAFreshGame) {
  scDummy dummy;
  const int before = headless::PresentCount();
  dummy.run();
  EXPECT_EQ(headless::PresentCount(), before);  // one frame, nothing presented
  EXPECT_EQ(program.nextScene, kSceneGame);
}

}  // namespace
