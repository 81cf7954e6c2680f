#pragma once
// Saves the cursor and the whole screen, loads the system's font, switches
// blinking off and clears the desktop; sound: the settings' SOUND.

#include "app/run_state.h"

void SetUpScreen(RunRestore& restore, bool sound);
