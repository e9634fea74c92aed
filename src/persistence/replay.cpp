/*
 * Records and plays back game input, one byte per frame, in a fixed buffer inside the file image.
 * A save can then write the header, body and end marker in one write. Live play calls RecordFrame
 * and then NextFrame for each counted frame; playback reads the byte at replayReadPosition through
 * PlaybackInput. LoadReplay and the demo loader fill the same buffer. ReadReplayList fills the ten
 * list rows from each file's header (8 name bytes, 12 shifted score digits, one skipped byte, the
 * difficulty byte) and its modification date.
 */
#include "persistence/replay.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "persistence/score_file.h"
#include "platform/platform.h"
#include "shell/program_state.h"

ReplayState replay;

namespace {

// The difficulty byte is the last of the 22 header bytes.
constexpr int kDifficultyOffset = 21;

// The list reader names the files with backslashes; both spellings are one file.
void ListPath(int slot, char* out, size_t outSize) {
  std::snprintf(out, outSize, "replay\\replay%d.rpy", slot);
}

// Any byte outside kEasy..kManiacs becomes kNormal, including the EOF (-1) returned for a file
// that is too short.
int ValidDifficulty(int difficulty) {
  return (difficulty < kEasy || difficulty > kManiacs) ? kNormal : difficulty;
}

}  // namespace

void ReplayPath(int slot, char* out, size_t outSize) {
  std::snprintf(out, outSize, "replay/replay%d.rpy", slot);
}

void RecordFrame() {
  // Frames past the capacity are dropped. The extra byte in fileImage is kept free for the end
  // marker.
  if (replay.replayLength >= kReplayCapacity) return;
  replay.replayBuffer()[replay.replayLength++] = static_cast<uint8_t>(replay.replayInputByte);
}

void NextFrame() {
  ++replay.replayReadPosition;
  replay.replayInputByte = 0;
}

int PlaybackInput() {
  replay.playbackInputByte = 0;
  // Live play always gets a played byte of 0.
  if (program.playMode != 1 && program.playMode != 2) return 0;
  // Reading past the buffer without finding a marker plays as no input but does not report the
  // end.
  if (replay.replayReadPosition < 0 ||
      static_cast<size_t>(replay.replayReadPosition) >= replay.replayLength) {
    return 0;
  }
  uint8_t byte = replay.replayBuffer()[replay.replayReadPosition];
  // At the end marker, playbackInputByte stays 0 for this frame.
  if (byte == kReplayEndMarker) return 1;
  replay.playbackInputByte = byte;
  return 0;
}

void ClearReplayBuffer() { replay.replayLength = 0; }

void SetReplayBody(const uint8_t* bytes, size_t size) {
  if (size > kReplayCapacity) size = kReplayCapacity;
  std::memcpy(replay.replayBuffer(), bytes, size);
  replay.replayLength = size;
}

int SaveReplay(int slot, const char score[kScoreDigits]) {
  uint8_t* header = replay.fileImage;
  std::memcpy(header, scores.entryName, kNameLength);
  for (int i = 0; i < kScoreDigits; ++i) {
    // For example, '0' (48) is stored as 80.
    header[kNameLength + i] = static_cast<uint8_t>(score[i] + kReplayScoreAddend);
  }
  header[20] = 0;
  header[kDifficultyOffset] = static_cast<uint8_t>(program.difficulty);
  size_t length = replay.replayLength;
  // The marker goes just after the body; it fits even at full capacity because fileImage has one
  // extra byte.
  replay.replayBuffer()[length] = kReplayEndMarker;

  char path[32];
  ReplayPath(slot, path, sizeof path);
  // The file is 22 + length + 1 bytes: header, body, end marker.
  if (!WriteFileAtomic(path, replay.fileImage, kReplayHeaderSize + length + 1)) {
    replay.saveFailed = 1;
    return 0;
  }
  replay.saveFailed = 0;
  // A second save of the same game therefore stores an empty body.
  ClearReplayBuffer();
  return 1;
}

int LoadReplay(int slot) {
  char path[32];
  ReplayPath(slot, path, sizeof path);
  std::FILE* file = OpenLocalFile(path, "rb");
  if (file == nullptr) return 0;
  long size = -1;
  // If the seek fails, size stays -1 and the body is read as empty.
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::rewind(file);

  for (int i = 0; i < kDifficultyOffset; ++i) std::fgetc(file);
  program.difficulty = ValidDifficulty(std::fgetc(file));

  // A file too short for its header has no body at all.
  ClearReplayBuffer();
  // The marker byte counts as body: a saved file of 22 + n + 1 bytes loads n + 1 bytes, so
  // playback finds the marker at position n.
  size_t body = size > kReplayHeaderSize ? static_cast<size_t>(size - kReplayHeaderSize) : 0;
  if (body > kReplayCapacity) body = kReplayCapacity;
  replay.replayLength = std::fread(replay.replayBuffer(), 1, body, file);
  std::fclose(file);
  return 1;
}

// Dates are zeroed first, so a slot with no file shows all zeros.
void ReadReplayDates() {
  for (int slot = 1; slot <= kReplaySlots; ++slot) {
    ReplayListEntry& entry = replay.replayList[slot - 1];
    entry.year = entry.month = entry.day = 0;
    entry.hour = entry.minute = entry.second = 0;
    char path[32];
    ListPath(slot, path, sizeof path);
    std::tm time{};
    if (!FileModifiedLocalTime(path, &time)) continue;
    // tm_year counts from 1900 and tm_mon from 0.
    entry.year = time.tm_year + 1900;
    entry.month = time.tm_mon + 1;
    entry.day = time.tm_mday;
    entry.hour = time.tm_hour;
    entry.minute = time.tm_min;
    entry.second = time.tm_sec;
  }
}

void ReadReplayList() {
  ReadReplayDates();
  for (int slot = 1; slot <= kReplaySlots; ++slot) {
    ReplayListEntry& entry = replay.replayList[slot - 1];
    char path[32];
    ListPath(slot, path, sizeof path);
    // The file is opened in text mode, which is why the score digits are stored shifted.
    std::FILE* file = OpenLocalFile(path, "r");
    if (file == nullptr) {
      entry.exists = 0;
      std::memset(entry.name, '-', sizeof entry.name);
      std::memset(entry.score, '-', sizeof entry.score);
      entry.difficulty = 0;
      continue;
    }
    // A header cut short shows '-' where its bytes are missing.
    entry.exists = 1;
    for (char& c : entry.name) {
      int byte = std::fgetc(file);
      c = byte == EOF ? '-' : static_cast<char>(byte);
    }
    for (char& c : entry.score) {
      int byte = std::fgetc(file);
      c = byte == EOF ? '-' : static_cast<char>(byte - kReplayScoreAddend);
    }
    // Skips the zero byte at offset 20.
    std::fgetc(file);
    int difficulty = std::fgetc(file);
    // A missing difficulty byte gives 0, for which DifficultyName returns no name.
    entry.difficulty = difficulty == EOF ? 0 : difficulty;
    std::fclose(file);
  }
}
