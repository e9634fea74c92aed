// Which named moment the game is at, read from the game state alone.
#include <string>

#include "bosses/boss_framework.h"
#include "bosses/boss_state.h"
#include "bosses/first_boss.h"
#include "bosses/second_boss.h"
#include "gallery.h"
#include "session/background.h"
#include "session/session_state.h"
#include "session/world.h"

namespace gallery {

namespace {

// A boss phase is shot once its first pattern has filled the field, and again well into it.
constexpr int kPhaseDelay = 120;
constexpr int kPhaseAgain = 600;
constexpr int kScreenDelay = 12;  // menus and talks: once the text is up

// The third boss's phase by its body's health (the thresholds its phase scripts follow),
// the extra boss's by the hit points where its second phase starts.
int ThirdBossPhase(const Enemy& body) {
  const double h = body.hp, m = body.maxHp;
  if (h <= 0.1 * m) return 4;
  if (h <= 0.55 * m) return 3;
  if (h <= 0.8 * m) return 2;
  return 1;
}
constexpr int kExtraBossPhase2Hp = 45000;

std::string BossPhaseName(int boss, int phase) {
  return "boss" + std::to_string(boss) + "-phase" + std::to_string(phase);
}

// Early, middle and late in a stage of `length` frames.
Moment StageMoment(const char* stage, int frame, int length) {
  const char* part = nullptr;
  if (frame >= length - 150) {
    part = "late";
  } else if (frame >= length / 2) {
    part = "middle";
  } else if (frame >= 240) {
    part = "early";
  }
  if (part == nullptr) return {};
  return {std::string(stage) + "-" + part, 0};
}

Moment PlayMoment() {
  const SessionState& s = world.session;
  const Enemy& body = world.enemies.records[kBossBody];
  switch (s.stageState) {
    case 10: return StageMoment("stage1", s.stageFrame, s.stage1End);
    case 20: return StageMoment("stage2", s.stageFrame, StageTwoEnd());
    case 30:
      // The tunnel lies between the early and the middle shot.
      if (world.background.stage3Phase == 1 && s.stageFrame >= 2400 && s.stageFrame < 4200) {
        return {"stage3-tunnel", 0};
      }
      return StageMoment("stage3", s.stageFrame, s.stage3End);
    case 15:
      if (world.firstBoss.phase == kFirstBossDying) return {"boss1-dying", 30};
      return {BossPhaseName(1, world.firstBoss.phase), kPhaseDelay, Hold::None, kPhaseAgain};
    case 25:
      if (world.secondBoss.phase == kSecondBossDying) return {"boss2-dying", 30};
      return {BossPhaseName(2, world.secondBoss.phase), kPhaseDelay, Hold::None, kPhaseAgain};
    case 35:
      if (world.boss.defeatState >= kBossDefeated) return {"boss3-defeated", 30};
      if (body.state < 1) return {};
      return {BossPhaseName(3, ThirdBossPhase(body)), kPhaseDelay, Hold::None, kPhaseAgain};
    case 45:
      if (world.boss.defeatState >= kBossDefeated) return {"extra-boss-defeated", 30};
      if (body.state < 1) return {};
      // She glides in from above the field and opens her wings before the first pattern.
      if (body.hp > kExtraBossPhase2Hp) return {"extra-boss-phase1", 420, Hold::None, 900};
      return {"extra-boss-phase2", kPhaseDelay, Hold::None, kPhaseAgain};
    default: return {};
  }
}

const char* TalkName(int gameMode) {
  switch (gameMode) {
    case kModeTalkBeforeFirstBoss: return "talk-before-boss1";
    case kModeTalkAfterFirstBoss: return "talk-after-boss1";
    case kModeTalkAfterSecondBoss: return "talk-after-boss2";
    case kModeTalkBeforeThirdBoss: return "talk-before-boss3";
    default: return nullptr;
  }
}

}  // namespace

Moment GameMoment() {
  const SessionState& s = world.session;
  if (const char* talk = TalkName(s.gameMode)) {
    if (s.talk.file == 0) return {};  // its first line is not read yet: the speaker is stale
    // One shot per speaker of each talk: every portrait is seen.
    return {std::string(talk) + "-speaker" + std::to_string(s.talk.faceCode / 10), kScreenDelay,
            Hold::UntilShot};
  }
  switch (s.gameMode) {
    case kModePlay: return PlayMoment();
    case kModeEnding: {
      const char letter = static_cast<char>('A' + s.endingIndex - 1);
      if (s.endingIndex < 1 || s.endingIndex > 4) return {};
      return {std::string("ending-") + letter + "-" + std::to_string(s.ending.page), kScreenDelay,
              Hold::UntilShot};
    }
    // The roll starts below the screen: once its first pictures are up, and once well on
    // (a confirm would skip to its last picture in between).
    case kModeStaffRoll:
      if (s.ending.staffFrame < 1300) return {"staff-roll-1", 420, Hold::Always};
      return {"staff-roll-2", 0, Hold::UntilShot};
    case kModePause: return {"pause", kScreenDelay, Hold::UntilShot};
    case kModeTally: return {"tally", 90, Hold::UntilShot};
    case kModeNameEntry: return {"name-entry", 30, Hold::UntilShot};
    case kModeReplaySavePrompt: return {"replay-prompt", kScreenDelay, Hold::UntilShot};
    case kModeReplaySlots: return {"replay-slots", kScreenDelay, Hold::UntilShot};
    case kModeUnlockNotice: return {"unlock-notice", kScreenDelay, Hold::UntilShot};
    case kModeContinuePrompt:
      // Once its picture has slid in (240 frames).
      if (s.exitRequest == kExitGameOverShown) return {"game-over", 250, Hold::UntilShot};
      return {"continue-prompt", kScreenDelay, Hold::UntilShot};
    default: return {};
  }
}

}  // namespace gallery
