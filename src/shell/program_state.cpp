/*
 * Defines the one ProgramState shared for the whole run.
 */
#include "shell/program_state.h"

ProgramState program;
