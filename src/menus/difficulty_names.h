// Difficulty names as the ranking and the replay list show them.
#pragma once

// "Easy", "Normal", "Hard", "Maniacs" for 4..7; nullptr for anything else.
inline const char* DifficultyName(int difficulty) {
  switch (difficulty) {
    case 4: return "Easy";
    case 5: return "Normal";
    case 6: return "Hard";
    case 7: return "Maniacs";
    default: return nullptr;
  }
}
