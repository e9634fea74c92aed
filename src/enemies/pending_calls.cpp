/*
 * Defines the shared PendingState and empty weak score and item hooks.
 */
#include "enemies/pending_calls.h"

PendingState pending;

// Any strong definition linked elsewhere replaces these empty bodies.
__attribute__((weak)) void AddScore(int) {}
__attribute__((weak)) void CollectItem(int) {}
