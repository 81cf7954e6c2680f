#pragma once
// The interactive form: echo name, file, description and YES/NO, taken only
// forwards. The values stay in the run's form state for the exits and the
// batch file; the form reads the settings, and the start directory again
// at each Down in the file field.

#include "app/form_state.h"
#include "app/run_state.h"

FormEnd RunHatchForm(RunState& run);
