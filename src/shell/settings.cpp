#include "shell/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "assets/sounds.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace {

constexpr const char* kSettingsFile = "qmk.txt";
constexpr int kEnd = -1;

// The window-mode byte the file keeps while a command-line choice is in force; 0 when none.
int heldWindowByte = 0;

int WindowModeByte() {
  if (heldWindowByte != 0) return heldWindowByte;
  return program.windowed != 0 ? 'w' : 'f';
}

// The old file stays intact when the write fails: stderr says why, and the title, which
// reads the file again, says that what the player chose was not kept.
bool SaveSettingsBytes(const unsigned char* bytes, size_t size) {
  const bool written = WriteFileAtomic(kSettingsFile, bytes, size);
  program.settingsSaveFailed = written ? 0 : 1;
  if (!written) std::fprintf(stderr, "ostrel: could not save %s: %s\n", kSettingsFile, std::strerror(errno));
  return written;
}

// Reads the file as the C library's text mode did where it was first written:
// a CR LF pair reads as one LF, so a volume byte of 10 stored as 13 10 reads back as 10.
class SettingsReader {
 public:
  SettingsReader() : file_(OpenLocalFile(kSettingsFile, "rb")) {}
  ~SettingsReader() {
    if (file_ != nullptr) std::fclose(file_);
  }
  SettingsReader(const SettingsReader&) = delete;
  SettingsReader& operator=(const SettingsReader&) = delete;

  bool opened() const { return file_ != nullptr; }

  int next() {
    if (file_ == nullptr) return kEnd;
    const int c = std::fgetc(file_);
    if (c == EOF) return kEnd;
    if (c == 13) {
      const int following = std::fgetc(file_);
      if (following == 10) return 10;
      if (following != EOF) std::ungetc(following, file_);
    }
    return c;
  }

 private:
  std::FILE* file_;
};

bool IsVolumeSetting(int value) { return value >= 0 && value <= 100 && value % 5 == 0; }

// Screen rows are in display order (Shot, Laser, Bomb, Boost, Start); the file
// stores Shot, Bomb, Boost, Laser, Start.
constexpr int kRowOfFileSlot[5] = {0, 2, 3, 1, 4};

}  // namespace

int VolumeCurve(int setting) {
  if (setting == 5) return 2;  // keeps the quietest step audible
  return setting * setting * 255 / 10000;
}

int ReadWindowModeByte() {
  SettingsReader reader;
  if (!reader.opened()) return 'w';
  return reader.next();
}

void ApplySettings() {
  program.musicVolume = VolumeCurve(50);
  SetEffectVolume(50);

  SettingsReader reader;
  if (!reader.opened()) return;

  const int mode = reader.next();
  if (mode != kEnd && mode != 255) {
    for (int f = 0; f < 5; ++f) {
      const int letter = reader.next();
      if (letter == kEnd || letter == 255) {
        ResetKeyConfiguration();
        return;
      }
      if (!SetPadLetter(static_cast<PadFunction>(f), letter)) ResetKeyConfiguration();
    }
  }

  const int music = reader.next();
  if (IsVolumeSetting(music)) {
    SetMusicVolume(music);
    SetSoundVolume(program.musicVolume, snd.bgm_deru_dazav);
  }
  const int effects = reader.next();
  if (IsVolumeSetting(effects)) SetEffectVolume(effects);
}

void ReadOptionSettings(int* musicSetting, int* effectSetting) {
  *musicSetting = 50;
  *effectSetting = 50;
  SettingsReader reader;
  if (!reader.opened()) return;
  int count = 0;
  while (count < 6) {
    const int c = reader.next();
    if (c == kEnd || c == 0) break;
    ++count;
  }
  if (count < 6) return;
  const int music = reader.next();
  if (IsVolumeSetting(music)) *musicSetting = music;
  const int effects = reader.next();
  if (IsVolumeSetting(effects)) *effectSetting = effects;
}

void ReadKeyLetters(int rows[5]) {
  // The buttons in force, not the file: the title applied the file (or the defaults when
  // it is missing or damaged), and leaving Options stores what is shown here.
  for (int slot = 0; slot < 5; ++slot) {
    rows[kRowOfFileSlot[slot]] = PadNumberOfFunction(static_cast<PadFunction>(slot));
  }
}

bool WriteSettings(const int rows[5], int musicSetting, int effectSetting) {
  unsigned char bytes[8];
  bytes[0] = static_cast<unsigned char>(WindowModeByte());
  for (int slot = 0; slot < 5; ++slot) {
    const int letter = PadLetterOfNumber(rows[kRowOfFileSlot[slot]]);
    bytes[1 + slot] = static_cast<unsigned char>(letter > 0 ? letter : 'a');
  }
  bytes[6] = static_cast<unsigned char>(musicSetting);
  bytes[7] = static_cast<unsigned char>(effectSetting);
  return SaveSettingsBytes(bytes, sizeof bytes);
}

void HoldStoredWindowMode(int storedByte) { heldWindowByte = storedByte == 'f' ? 'f' : 'w'; }

void ReleaseStoredWindowMode() { heldWindowByte = 0; }

bool StoreWindowMode() {
  // The file is a handful of bytes; anything longer is not ours to keep.
  unsigned char bytes[64] = {'w'};
  size_t size = 0;
  if (std::FILE* file = OpenLocalFile(kSettingsFile, "rb")) {
    size = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
  }
  bytes[0] = static_cast<unsigned char>(WindowModeByte());
  return SaveSettingsBytes(bytes, size > 0 ? size : 1);
}
