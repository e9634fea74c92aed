#include "session/talk.h"

#include <cstring>
#include <string>

#include "assets/images.h"
#include "persistence/replay.h"
#include "platform/platform.h"
#include "session/controller.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace {

constexpr int kTalkLineWidth = 32;
constexpr int kAutoAdvanceFrames = 420;

const char* TalkScript(int gameMode) {
  switch (gameMode) {
    case kModeTalkBeforeFirstBoss: return "data\\1-1.txt";
    case kModeTalkAfterFirstBoss: return "data\\1-2.txt";
    case kModeTalkAfterSecondBoss: return "data\\2-1.txt";
    case kModeTalkBeforeThirdBoss: return "data\\3-1.txt";
    case kModeThirdBossBeaten:
    case kModeExtraBossBeaten: return "data\\3-2.txt";
    default: return nullptr;
  }
}

bool IsClosingTalk(int gameMode) {
  return gameMode == kModeThirdBossBeaten || gameMode == kModeExtraBossBeaten;
}

void CopyUtf8(char* dst, size_t size, const char* sjis, size_t length) {
  std::string utf8 = SjisToUtf8(std::string_view(sjis, length));
  size_t n = utf8.size() < size - 1 ? utf8.size() : size - 1;
  std::memcpy(dst, utf8.data(), n);
  dst[n] = '\0';
}

// Speaker byte, expression digit, then the text up to the line feed; the byte before the
// line feed (the carriage return) is dropped.
void ReadTalkLine(TalkState& t) {
  char raw[kTalkTextSize + 2];
  size_t length = 0;
  bool lineEnded = false;
  int c = ReadByte(t.file);
  if (c >= '0' && c <= '3') t.speaker = c - '0';
  if (c == '\n') lineEnded = true;
  int expression = 0;
  if (!lineEnded && c >= 0) {
    c = ReadByte(t.file);
    if (c >= '0' && c <= '9') expression = c - '0';
    if (c == '\n') lineEnded = true;
  }
  if (!lineEnded && c >= 0) {
    while (true) {
      c = ReadByte(t.file);
      if (c < 0) break;
      if (c == '\n') {
        if (length > 0) --length;
        break;
      }
      if (length < sizeof raw) raw[length++] = static_cast<char>(c);
    }
  }
  if (length > kTalkTextSize) length = kTalkTextSize;
  t.faceCode = t.speaker * 10 + expression;

  size_t split = TalkSplitPoint(raw, length);
  CopyUtf8(t.text, sizeof t.text, raw, split);
  CopyUtf8(t.secondLine, sizeof t.secondLine, raw + split, length - split);
  t.splitDone = 0;
}

void EndTalk() {
  SessionState& s = world.session;
  CloseTalk();
  if (IsClosingTalk(s.gameMode)) {
    FinishLastFight();
  } else {
    s.gameMode = kModePlay;
  }
}

// Returns true when the talk ended.
bool AdvanceLine() {
  TalkState& t = world.session.talk;
  t.currentLine += 1;
  t.framesShown = 0;
  if (t.currentLine >= t.lineCount) {
    EndTalk();
    return true;
  }
  return false;
}

bool TalkKey(uint32_t button, int replayBit) {
  if (program.playMode == 0) {
    if (!Pressed(button)) return false;
    replay.replayInputByte |= replayBit;
    return true;
  }
  return (replay.playbackInputByte & replayBit) != 0;
}

struct Speaker {
  const int* window;
  int faceX;
  int textX;
};

const Speaker& SpeakerLayout(int speaker) {
  static const Speaker layouts[] = {
      {&img.screen_playing_msg1, 131, 195},
      {&img.screen_playing_msg2_josh, 417, 140},
      {&img.screen_playing_msg2_lobe, 417, 140},
      {&img.screen_playing_msg2_un, 417, 140},
  };
  return layouts[speaker >= 0 && speaker <= 3 ? speaker : 0];
}

int FacePicture(int faceCode) {
  int speaker = faceCode / 10, expression = faceCode % 10;
  switch (speaker) {
    case 0: return img.faces_tav[expression];
    case 1: return expression <= 7 ? img.faces_joe[expression] : kInvalidImage;
    case 2: {
      const int rob[] = {kInvalidImage,       img.faces_rob_0101, img.faces_rob_0102,
                         img.faces_rob_0201,  img.faces_rob_0202, img.faces_rob_0203,
                         img.faces_rob_0301,  img.faces_rob_0302, kInvalidImage,
                         kInvalidImage};
      return rob[expression];
    }
    case 3: return expression <= 1 ? img.faces_rob_pair[expression] : kInvalidImage;
    default: return kInvalidImage;
  }
}

}  // namespace

bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

size_t TalkSplitPoint(const char* sjis, size_t length) {
  if (length <= kTalkLineWidth) return length;
  // Walk whole characters so a two-byte one is never cut in half.
  size_t i = 0;
  while (i < kTalkLineWidth) {
    size_t width = IsSjisLeadByte(static_cast<unsigned char>(sjis[i])) ? 2 : 1;
    if (i + width > kTalkLineWidth) return i;
    i += width;
  }
  return i;
}

int TalkLineCount(int gameMode) {
  switch (gameMode) {
    case kModeTalkBeforeFirstBoss: return 11;
    case kModeTalkAfterFirstBoss: return 3;
    case kModeTalkAfterSecondBoss: return 1;
    case kModeTalkBeforeThirdBoss: return 10;
    case kModeThirdBossBeaten:
    case kModeExtraBossBeaten: return 18;
    default: return 0;
  }
}

void CloseTalk() {
  TalkState& t = world.session.talk;
  if (t.file != 0) CloseFile(t.file);
  t.file = 0;
}

void PlayTalk() {
  SessionState& s = world.session;
  TalkState& t = s.talk;
  if (t.file == 0) {
    const char* script = TalkScript(s.gameMode);
    t.file = script != nullptr ? OpenFile(script) : 0;
    if (t.file == 0) {
      EndTalk();
      return;
    }
    t.lineCount = TalkLineCount(s.gameMode);
    t.linesRead = 0;
    t.currentLine = 0;
    t.framesShown = 0;
  }
  if (t.currentLine == t.linesRead) {
    ReadTalkLine(t);
    t.linesRead += 1;
  }
  if (TalkKey(kBtnShot, kReplayShot) && AdvanceLine()) return;
  if (TalkKey(kBtnBomb, kReplayBomb)) {
    EndTalk();
    return;
  }
  if (t.framesShown > kAutoAdvanceFrames && AdvanceLine()) return;
  t.framesShown += 1;
}

void DrawTalk() {
  TalkState& t = world.session.talk;
  int speaker = t.faceCode / 10;
  const Speaker& layout = SpeakerLayout(speaker);
  DrawImage(130, 350, *layout.window, true);
  DrawImage(layout.faceX, 351, FacePicture(t.faceCode), true);
  if (speaker >= 1) DrawImageMirrored(layout.faceX, 351, img.faces_effect_frame_png[t.faceFrame], true);
  t.splitDone = 1;
  uint32_t white = MakeColor(255, 255, 255);
  DrawText(layout.textX, 368, t.text, white);
  if (t.secondLine[0] != '\0') DrawText(layout.textX, 368 + 15, t.secondLine, white);
  t.faceFrame += 1;
  if (t.faceFrame > 58) t.faceFrame = 0;
}
