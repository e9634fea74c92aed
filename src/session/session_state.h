// Game mode, stage state, counters, the talk and menu controller and the ending viewer of
// one game session.
#pragma once

// Game modes.
constexpr int kModePlay = 0;
constexpr int kModeTalkBeforeFirstBoss = 10;
constexpr int kModeTalkAfterFirstBoss = 11;
constexpr int kModeTalkAfterSecondBoss = 22;
constexpr int kModeTalkBeforeThirdBoss = 33;
constexpr int kModeThirdBossBeaten = 36;
constexpr int kModeExtraBossBeaten = 46;
constexpr int kModePause = 100;
constexpr int kModeContinuePrompt = 200;
constexpr int kModeContinueAccepted = 201;
constexpr int kModeTally = 1000;
constexpr int kModeNameEntry = 1001;
constexpr int kModeReplaySavePrompt = 1002;
constexpr int kModeReplayEnded = 2000;
constexpr int kModeReplayPause = 2001;
constexpr int kModeReplaySlots = 2002;
constexpr int kModeUnlockNotice = 2500;
constexpr int kModeEnding = 5000;
constexpr int kModeStaffRoll = 5001;

// Exit requests of the talk and menu controller.
constexpr int kExitNone = 0;
constexpr int kExitRetry = 2;
constexpr int kExitEnd = 3;
constexpr int kExitGameOverShown = 4;
constexpr int kExitNameAfterGameOverFirst = 5;
constexpr int kExitNameAfterGameOver = 6;

// What the scene does after this frame.
constexpr int kLeaveNone = 0;
constexpr int kLeaveToTitle = 1;
constexpr int kLeaveRetry = 2;

constexpr int kTalkTextSize = 256;
// A talk or ending line after conversion to UTF-8 (a two-byte character may take three).
constexpr int kTalkUtf8Size = kTalkTextSize * 3 / 2 + 4;
constexpr int kEndingLineSize = 128;
constexpr int kStaffRollPictures = 9;

// Talk playback (the talk part of the talk and menu controller).
struct TalkState {
  int file;        // open script, 0 when none
  int lineCount;   // lines to play
  int linesRead;
  int currentLine;
  int speaker;
  int faceCode;  // speaker * 10 + expression
  char text[kTalkUtf8Size];        // first line, UTF-8
  char secondLine[kTalkUtf8Size];  // UTF-8, empty when the text fits on one line
  int splitDone;
  int framesShown;
  int faceFrame;  // 0..58
};

// The ending pages and the staff roll.
struct EndingState {
  int file;       // open page, 0 when none
  int page;       // 1..
  int screensShown;
  int screensConfirmed;
  int linesOnScreen;
  int pageEnded;  // the last read met the end of the page
  char lines[4][kEndingLineSize * 3 / 2 + 4];  // UTF-8
  int staffFrame;
  int staffY[kStaffRollPictures];
  int staffReady;  // picture positions computed
};

struct SessionState {
  int gameMode;
  int stageState;
  int stageFrame;
  int continuesUsed;
  int pausedMusic;  // 0 none, else the stage music's number
  int endingIndex;  // 0 none, 1..4 ending A..D
  int stage1End;
  int stage3End;
  int bossHpSnapshot;
  int bossHitFlag;
  int activeObjects;  // moving pool records this frame
  int pauseMarker;    // the frame play was paused or resumed: no menu keys, no recording
  int leave;          // kLeave*
  int frozen;
  int demoBlink;  // "DEMO PLAY" shows on every other frame

  // Talk and menu controller.
  int menuCursor;
  int exitRequest;
  int keyRepeat;
  int nameCursor;    // row * 10 + column
  int namePosition;  // 0..8
  int nameFirstFrame;
  int tallyMultiplier;
  int tallyStarted;
  int tallyDone;
  int gameOverSlide;
  TalkState talk;
  EndingState ending;

  void Reset() { *this = SessionState{}; }
};
