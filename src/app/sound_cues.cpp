#include "app/sound_cues.h"

#include <initializer_list>

#include "platform/console/console.h"

namespace {

// One tone and the ticks it lasts.
struct Note {
    std::uint8_t tone;
    std::int16_t ticks;
};

void Play(std::initializer_list<Note> notes)
{
    for (const Note& note : notes) {
        Tone(note.tone);
        WaitTicks(note.ticks);
    }
    // A tone lasts until the next one replaces it, so the last must be stopped here.
    NoSound();
}

} // namespace

void PlayCue(Cue cue, bool sound)
{
    if (!sound)
        return;
    switch (cue) {
    case Cue::Start:
    case Cue::EchoAccepted:
    case Cue::FileAccepted:
        Play({{8, 1}});
        break;
    case Cue::NoticeOpens:
        Play({{5, 2}, {3, 1}});
        break;
    case Cue::NoticeCloses:
    case Cue::ConfirmationEnds:
        Play({{1, 1}});
        break;
    case Cue::DescriptionDone:
        Play({{7, 1}, {5, 1}, {3, 1}});
        break;
    }
}
