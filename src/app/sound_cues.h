#pragma once
// The form's short speaker signals; silent unless the settings switch sound
// on (SOUND).

enum class Cue { Start, NoticeOpens, NoticeCloses, EchoAccepted, FileAccepted, DescriptionDone, ConfirmationEnds };

void PlayCue(Cue cue, bool sound);
