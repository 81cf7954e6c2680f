#pragma once
// The PC speaker of a Linux virtual console, where the console lets this
// process sound it.

#include <cstdint>

bool SpeakerAvailable(int ttyFd);

// Sounds at 1,193,182 / divisor Hz; 0 silences it.
void SoundSpeaker(int ttyFd, std::uint32_t divisor);
