/*
 * Probes and drives the speaker through the KIOCSOUND ioctl.
 */
#include "platform/terminal/speaker.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

bool SpeakerAvailable(int ttyFd)
{
    // Probing with 0 makes no sound.
    return ioctl(ttyFd, KIOCSOUND, 0) == 0;
}

void SoundSpeaker(int ttyFd, std::uint32_t divisor)
{
    ioctl(ttyFd, KIOCSOUND, static_cast<unsigned long>(divisor));
}
