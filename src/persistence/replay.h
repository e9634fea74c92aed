// The replay buffer (one input byte a frame), its playback, and the replay files
// "replay/replay1.rpy" .. "replay/replay10.rpy".
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kReplaySlots = 10;
constexpr int kReplayHeaderSize = 22;
constexpr uint8_t kReplayEndMarker = 255;
// Fixed storage, so recording never allocates: 2^22 frames is over 19 hours of play.
constexpr size_t kReplayCapacity = size_t{1} << 22;
// Added to each stored score digit: '0'..'9' become 80..89, clear of 10, 13 and 26,
// which a text-mode reader would change or stop at.
constexpr int kReplayScoreAddend = 32;

// Replay input byte bits.
constexpr int kReplayUp = 0x01;
constexpr int kReplayDown = 0x02;
constexpr int kReplayLeft = 0x04;
constexpr int kReplayRight = 0x08;
constexpr int kReplayShot = 0x10;   // in a talk: advance
constexpr int kReplayBomb = 0x20;   // in a talk: skip
constexpr int kReplayBoost = 0x40;
constexpr int kReplayLaser = 0x80;

struct ReplayListEntry {
  int exists = 0;
  char name[8] = {};
  char score[12] = {};
  int difficulty = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct ReplayState {
  // The whole replay file image: the 22-byte header, then the buffer (one byte a frame),
  // then room for the end marker, so a save writes it in one piece without allocating.
  uint8_t fileImage[kReplayHeaderSize + kReplayCapacity + 1];
  size_t replayLength = 0;     // bytes in the buffer
  int replayInputByte = 0;     // being recorded this frame (live play)
  int playbackInputByte = 0;   // played back this frame (replay and demo)
  int replayReadPosition = 0;  // index of this frame's byte
  int watchedReplay = 0;       // 1..10 while a saved replay plays, else 0
  int saveFailed = 0;          // the last SaveReplay could not write its file
  ReplayListEntry replayList[kReplaySlots];

  uint8_t* replayBuffer() { return fileImage + kReplayHeaderSize; }
  const uint8_t* replayBuffer() const { return fileImage + kReplayHeaderSize; }
};

extern ReplayState replay;

// Appends this frame's recorded byte (dropped once the buffer is full).
void RecordFrame();
// After a counted frame: the read position moves on, the recorded byte starts at 0.
void NextFrame();
// Sets this frame's played byte. Returns 1 when playback (playMode 1 or 2) has reached
// the end marker, else 0.
int PlaybackInput();
void ClearReplayBuffer();
// Replaces the buffer with `size` bytes (cut at the capacity).
void SetReplayBody(const uint8_t* bytes, size_t size);

// Writes the buffer with the name (entryName), the game's 12 score digits and
// program.difficulty into slot 1..10. 1 on success (the buffer is then emptied), 0 when
// the file cannot be written (the buffer stays).
int SaveReplay(int slot, const char score[12]);
// 1 on success (buffer and program.difficulty set), 0 when the file does not exist.
int LoadReplay(int slot);
void ReadReplayDates();
void ReadReplayList();
// "replay/replay%d.rpy" for slot 1..10.
void ReplayPath(int slot, char* out, size_t outSize);
