/*
 * Holds the menus' notes in both languages, each with where it is drawn and its right edge, and
 * lists them all for fit checks. GameText::Get reads program.english each time a note is drawn, so
 * a language switch takes effect on the next draw.
 */
#include "shell/game_texts.h"

#include <array>

#include "platform/platform.h"

// The right edge of every note except the quit hint, which reaches 636.
constexpr int kScreenRight = 630;

// Rows follow DifficultyLevel order, Easy to Maniacs. Each row's three lines stack 20 pixels
// apart, starting at y 180.
const GameText kDifficultyNotes[4][3] = {
    {{200, 180, kScreenRight, "易しめの難易度です。", "The gentlest difficulty."},
     {200, 200, kScreenRight, "初めてプレイされる方はまずこの難易度から",
      "New to the game? Start here"},
     {200, 220, kScreenRight, "システムに慣れていきましょう", "and get to know how it plays."}},
    {{200, 180, kScreenRight, "標準的な難易度です。", "The standard difficulty."},
     {200, 200, kScreenRight, "STGに慣れた人向け。", "For players used to shooters."},
     {200, 220, kScreenRight, "ノーミスでクリアすると何かいいことがあるかも？",
      "Clear it without a miss for a surprise?"}},
    {{200, 180, kScreenRight, "高難易度です。", "A hard difficulty."},
     {200, 200, kScreenRight, "シューター向け", "For seasoned shooters."},
     {200, 220, kScreenRight, "あなたの挑戦お待ちしております", "We await your challenge."}},
    {{200, 180, kScreenRight, "超高難易度です。", "The hardest difficulty."},
     {200, 200, kScreenRight, "これまでの難易度に満足出来ない上級者向け",
      "For experts the others no longer satisfy."},
     {200, 220, kScreenRight, "もちろん最後に待ち受けるのは……",
      "And of course, waiting at the very end..."}},
};

// Two lines in the save question's place (165, 90), 20 pixels apart.
const GameText kContinuedNotice[2] = {
    {165, 90, kScreenRight, "コンテニューしているので、", "You used a continue, so"},
    {165, 110, kScreenRight, "リプレイは保存出来ません。", "this replay cannot be saved."},
};
const GameText kReplaySaveQuestion = {165, 90, kScreenRight, "リプレイを保存しますか？",
                                      "Save a replay of this game?"};
// Yes and No sit 30 pixels apart below the question.
const GameText kReplaySaveYes = {165, 150, kScreenRight, "保存する", "Save"};
const GameText kReplaySaveNo = {165, 180, kScreenRight, "保存しない", "Don't save"};
// Under the entries, clear of the frame counter in the corner below it.
const GameText kOptionsQuitHint = {400, 440, 636, "(強制終了：alt+F4)", "(Quit: Alt+F4)"};

std::span<const GameText* const> AllGameTexts() {
  // Lists 12 difficulty lines, 2 notice lines and 4 single notes, 18 in all; a note added above
  // must also be added here to be checked.
  static const std::array<const GameText*, 18> all = {
      &kDifficultyNotes[0][0], &kDifficultyNotes[0][1], &kDifficultyNotes[0][2],
      &kDifficultyNotes[1][0], &kDifficultyNotes[1][1], &kDifficultyNotes[1][2],
      &kDifficultyNotes[2][0], &kDifficultyNotes[2][1], &kDifficultyNotes[2][2],
      &kDifficultyNotes[3][0], &kDifficultyNotes[3][1], &kDifficultyNotes[3][2],
      &kContinuedNotice[0],    &kContinuedNotice[1],    &kReplaySaveQuestion,
      &kReplaySaveYes,         &kReplaySaveNo,          &kOptionsQuitHint};
  return all;
}

int DrawGameText(const GameText& text, uint32_t color) {
  // Returns what DrawStoryText returns; the note's right edge is not used when drawing.
  return DrawStoryText(text.x, text.y, text.Get(), color);
}
