/*
 * Plays the ending after a finished game and then the staff roll, driven by world.session.gameMode
 * and world.session.ending. RunEnding opens one text file per page, named by ending letter and
 * page number, and shows it four lines at a time over the page picture. Shot confirms a screen or,
 * at the end of the file, turns the page. Bomb skips to the staff roll. The staff roll stacks its
 * pictures below the screen, scrolls them up, holds the last one and then hands over to name
 * entry; ResetEnding must run first so the page is 1 and no file is open.
 */
#include "session/ending.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "assets/images.h"
#include "assets/sounds.h"
#include "platform/platform.h"
#include "session/talk.h"
#include "session/world.h"
#include "shell/input.h"

namespace {

// Resting y of the last staff-roll picture, and the frame count after which the roll leaves by
// itself.
constexpr int kStaffRollRest = 150;
constexpr int kStaffRollLimit = 3600;

char EndingLetter(int endingIndex) { return static_cast<char>('A' + endingIndex - 1); }

// Pages count from 1; ending 2 opens on ending 1's last picture, then uses its own five pictures
// for pages 2 to 6.
int EndingPicture(int endingIndex, int page) {
  int i = page - 1;
  switch (endingIndex) {
    case 1: return i >= 0 && i < 5 ? img.ending_1[i] : kInvalidImage;
    case 2:
      if (page == 1) return img.ending_1[4];
      return i >= 1 && i <= 5 ? img.ending_2[i - 1] : kInvalidImage;
    case 3: return i >= 0 && i < 5 ? img.ending_3[i] : kInvalidImage;
    case 4: return i >= 0 && i < 6 ? img.ending_4[i] : kInvalidImage;
    default: return kInvalidImage;
  }
}

// Peeks one byte and steps back, so the next read still gets it.
bool AtEndOfFile(int file) {
  int c = ReadByte(file);
  if (c < 0) return true;
  SeekFile(file, -1, SEEK_CUR);
  return false;
}

// One line of at most 128 bytes; false when the file had ended before it.
bool ReadEndingLine(int file, char* out, size_t size) {
  char raw[kEndingLineSize + 2];
  size_t length = 0;
  int c = ReadByte(file);
  if (c < 0) return false;
  while (c >= 0 && c != '\n') {
    // Bytes beyond the buffer are read and dropped so the file still reaches the next line; an
    // empty line still returns true.
    if (length < sizeof raw) raw[length++] = static_cast<char>(c);
    c = ReadByte(file);
  }
  if (length > 0 && raw[length - 1] == '\r') --length;
  if (length > kEndingLineSize) length = kEndingLineSize;
  std::string utf8 = SjisToUtf8(std::string_view(raw, length));
  size_t n = utf8.size() < size - 1 ? utf8.size() : size - 1;
  std::memcpy(out, utf8.data(), n);
  out[n] = '\0';
  return true;
}

void ReadScreen(EndingState& e) {
  e.linesOnScreen = 0;
  for (auto& line : e.lines) line[0] = '\0';
  for (int k = 0; k < 4; ++k) {
    if (!ReadEndingLine(e.file, e.lines[k], sizeof e.lines[k])) break;
    e.linesOnScreen = k + 1;
  }
  // Tells RunEnding that the next Shot turns the page instead of showing more lines.
  e.pageEnded = AtEndOfFile(e.file) ? 1 : 0;
  e.screensShown += 1;
}

void CloseEndingFile(EndingState& e) {
  if (e.file != 0) CloseFile(e.file);
  e.file = 0;
}

void FinishEnding() {
  SessionState& s = world.session;
  CloseEndingFile(s.ending);
  SetDefaultFontType(0);
  s.endingIndex = 0;
  s.gameMode = kModeStaffRoll;
}

void PlaceStaffRoll(EndingState& e) {
  int y = 480;
  for (int i = 0; i < kStaffRollPictures; ++i) {
    // The first picture starts at y 480 and each next one h + 50 lower, e.g. a first picture 200
    // high puts the second at 730; the last gets 50 extra.
    if (i == kStaffRollPictures - 1) y += 50;
    e.staffY[i] = y;
    int w = 0, h = 0;
    GetImageSize(img.staffroll[i], &w, &h);
    y += h + 50;
  }
  e.staffReady = 1;
}

void LeaveStaffRoll() {
  StopSound(snd.bgm_summerspectrum_short);
  ReleaseEndingPictures();
  world.session.gameMode = kModeNameEntry;
}

}  // namespace

int EndingPageCount(int endingIndex) {
  switch (endingIndex) {
    case 1: return 5;
    case 2: return 6;
    case 3: return 5;
    case 4: return 6;
    default: return 0;
  }
}

void PrepareEndingPictures(int endingIndex) {
  constexpr int kMost = 6 + kStaffRollPictures;
  int wanted[kMost];
  int n = 0;
  for (int page = 1; page <= EndingPageCount(endingIndex) && n < kMost; ++page) {
    wanted[n++] = EndingPicture(endingIndex, page);
  }
  for (int i = 0; i < kStaffRollPictures && n < kMost; ++i) wanted[n++] = img.staffroll[i];
  PrepareImages(wanted, n);
}

void ReleaseEndingPictures() {
  for (const auto* set : {&img.ending_1, &img.ending_2, &img.ending_3}) {
    ReleaseImagePixels(*set, static_cast<int>(std::size(*set)));
  }
  ReleaseImagePixels(img.ending_4, static_cast<int>(std::size(img.ending_4)));
  ReleaseImagePixels(img.staffroll, static_cast<int>(std::size(img.staffroll)));
}

void ResetEnding() {
  ReleaseEndingPictures();
  EndingState& e = world.session.ending;
  CloseEndingFile(e);
  e = EndingState{};
  e.page = 1;
}

void RunEnding() {
  SessionState& s = world.session;
  EndingState& e = s.ending;
  if (e.page < 1) e.page = 1;
  if (e.file == 0) {
    int index = s.endingIndex;
    if (index >= 1 && index <= 4 && e.page <= EndingPageCount(index)) {
      char name[32];
      std::snprintf(name, sizeof name, "END%c-%d.txt", EndingLetter(index), e.page);
      e.file = OpenStoryFile(name);
    }
    if (e.file == 0) {
      FinishEnding();
      return;
    }
    e.screensShown = 0;
    e.screensConfirmed = 0;
  }
  // A new screen is read only after Shot confirmed the previous one, so each stays drawn until
  // then.
  if (e.screensShown == e.screensConfirmed) ReadScreen(e);
  if (Pressed(kBtnShot)) {
    if (e.pageEnded != 0) {
      CloseEndingFile(e);
      e.page += 1;
      // Past the last page the ending is over; otherwise the next frame opens the next page's
      // file.
      if (e.page > EndingPageCount(s.endingIndex)) {
        FinishEnding();
        return;
      }
    } else {
      e.screensConfirmed += 1;
    }
  }
  if (Pressed(kBtnBomb)) FinishEnding();
}

void DrawEnding() {
  const SessionState& s = world.session;
  const EndingState& e = s.ending;
  DrawImage(0, 0, EndingPicture(s.endingIndex, e.page), false);
  uint32_t colour = MakeColor(245, 245, 245);
  for (int k = 0; k < e.linesOnScreen; ++k) DrawStoryText(20, 300 + 20 * k, e.lines[k], colour);
}

void RunStaffRoll() {
  EndingState& e = world.session.ending;
  if (e.staffReady == 0) PlaceStaffRoll(e);
  // Bomb, or more than 3600 frames, leaves at once.
  if (Pressed(kBtnBomb) || e.staffFrame > kStaffRollLimit) {
    LeaveStaffRoll();
    // So the cancel press does not count again on the name entry.
    PollInput();
    return;
  }
  if (Pressed(kBtnShot)) {
    // The first Shot jumps the last picture to its resting place; a Shot once it rests leaves.
    if (e.staffY[kStaffRollPictures - 1] < kStaffRollRest) {
      LeaveStaffRoll();
      return;
    }
    e.staffY[kStaffRollPictures - 1] = kStaffRollRest;
  }
  e.staffFrame += 1;
}

void DrawStaffRoll() {
  EndingState& e = world.session.ending;
  if (e.staffReady == 0) PlaceStaffRoll(e);
  ClearScreen();
  const int last = kStaffRollPictures - 1;
  if (e.staffY[last] < kStaffRollRest) {
    DrawImage(0, kStaffRollRest, img.staffroll[last], false);
    return;
  }
  for (int i = 0; i < kStaffRollPictures; ++i) {
    // Positions move here in the draw pass, one pixel a frame, and a picture is drawn only while y
    // lies between -265 and 480.
    e.staffY[i] -= 1;
    if (e.staffY[i] > -265 && e.staffY[i] < 480) DrawImage(0, e.staffY[i], img.staffroll[i], false);
  }
}
