#include "session/talk.h"

#include <cstdio>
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

void CopyText(char* dst, size_t size, const char* text, size_t length) {
  size_t n = length < size - 1 ? length : size - 1;
  std::memcpy(dst, text, n);
  dst[n] = '\0';
}

void CopyUtf8(char* dst, size_t size, const char* sjis, size_t length) {
  std::string utf8 = SjisToUtf8(std::string_view(sjis, length));
  CopyText(dst, size, utf8.data(), utf8.size());
}

const char* TalkScriptName(int gameMode) {
  switch (gameMode) {
    case kModeTalkBeforeFirstBoss: return "1-1.txt";
    case kModeTalkAfterFirstBoss: return "1-2.txt";
    case kModeTalkAfterSecondBoss: return "2-1.txt";
    case kModeTalkBeforeThirdBoss: return "3-1.txt";
    case kModeThirdBossBeaten:
    case kModeExtraBossBeaten: return "3-2.txt";
    default: return nullptr;
  }
}

int OpenTalkScript(int gameMode) {
  const char* name = TalkScriptName(gameMode);
  if (name == nullptr) return 0;
  return OpenStoryFile(name);
}

// Advance widths in pixels of the printable ASCII characters (from the space) in the story's
// Latin face (DejaVu Sans) at its size. Breaks are decided from this table, not from the font
// the machine happens to draw with, so a line splits the same way on every machine and in
// the browser, and a replay's talk state does too.
constexpr unsigned char kLatinAdvance[95] = {
    5,  6,  7,  13, 10, 15, 12, 4,  6,  6,  8,  13, 5,  6,  5,  5,   //  !"#$%&'()*+,-./
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 5,  5,  13, 13, 13, 9,   // 0-9 :;<=>?
    16, 11, 11, 11, 12, 10, 9,  12, 12, 5,  5,  11, 9,  14, 12, 13,  // @A-O
    10, 13, 11, 10, 10, 12, 11, 16, 11, 10, 11, 6,  5,  6,  13, 8,   // P-Z [ backslash ] ^ _
    8,  10, 10, 9,  10, 10, 6,  10, 10, 4,  4,  9,  4,  16, 10, 10,  // `a-o
    10, 10, 7,  8,  6,  10, 9,  13, 9,  9,  8,  10, 5,  10, 13,      // p-z { | } ~
};
constexpr int kOtherAdvance = 16;  // any other character: an em, the widest there is

}  // namespace

int StoryLineWidth(const char* utf8, size_t length) {
  if (length == 0) return 0;
  int width = 1;  // the last glyph may reach a pixel past its advance
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 32 && c < 127) {
      width += kLatinAdvance[c - 32];
    } else if (c >= 0xC0) {  // the first byte of a character beyond ASCII
      width += kOtherAdvance;
    }
  }
  return width;
}

namespace {

// English lines break at the last space that lets the first line fit the window.
void SplitWords(TalkState& t, const char* sjis, size_t length) {
  const std::string utf8 = SjisToUtf8(std::string_view(sjis, length));
  const char* text = utf8.c_str();
  size_t split = WordWrapPoint(text, utf8.size(), TalkTextWidth(t.speaker));
  size_t rest = split;
  while (rest < utf8.size() && text[rest] == ' ') ++rest;
  CopyText(t.text, sizeof t.text, text, split);
  CopyText(t.secondLine, sizeof t.secondLine, text + rest, utf8.size() - rest);
}

bool IsClosingTalk(int gameMode) {
  return gameMode == kModeThirdBossBeaten || gameMode == kModeExtraBossBeaten;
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

  if (program.english != 0) {
    SplitWords(t, raw, length);
  } else {
    size_t split = TalkSplitPoint(raw, length);
    CopyUtf8(t.text, sizeof t.text, raw, split);
    CopyUtf8(t.secondLine, sizeof t.secondLine, raw + split, length - split);
  }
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

int TalkTextWidth(int speaker) {
  // Speaker 0's face is on the left of the window, the others' on the right.
  return speaker == 0 ? 305 : 272;
}

size_t WordWrapPoint(const char* utf8, size_t length, int width) {
  if (StoryLineWidth(utf8, length) <= width) return length;
  size_t best = 0;
  for (size_t i = 1; i < length; ++i) {
    if (utf8[i] != ' ' || utf8[i - 1] == ' ') continue;
    if (StoryLineWidth(utf8, i) > width) break;
    best = i;
  }
  if (best > 0) return best;
  // One word wider than the window: cut it after the last whole character that fits.
  size_t cut = 0;
  for (size_t i = 1; i <= length; ++i) {
    if (i < length && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (StoryLineWidth(utf8, i) > width) break;
    cut = i;
  }
  return cut > 0 ? cut : length;
}

int OpenStoryFile(const char* name) {
  char path[64];
  // A missing English file falls back to the Japanese one, so the story keeps its length
  // and recorded replays still play back as they were recorded.
  if (program.english != 0) {
    std::snprintf(path, sizeof path, "data\\en\\%s", name);
    if (int file = OpenFile(path); file != 0) return file;
  }
  std::snprintf(path, sizeof path, "data\\%s", name);
  return OpenFile(path);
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
    t.file = OpenTalkScript(s.gameMode);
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
  DrawStoryText(layout.textX, 368, t.text, white);
  if (t.secondLine[0] != '\0') DrawStoryText(layout.textX, 368 + 15, t.secondLine, white);
  t.faceFrame += 1;
  if (t.faceFrame > 58) t.faceFrame = 0;
}
