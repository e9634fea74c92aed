/*
 * Replaces the ranking with its default table before each test game.
 */
#include "persistence/score_file.h"

namespace session_test {

void ResetRanking() { scores.Reset(); }

}  // namespace session_test
