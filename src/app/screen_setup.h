#pragma once
// Saves the cursor and the whole screen, loads the system's font, switches
// blinking off and clears the desktop.

void SetUpScreen();
