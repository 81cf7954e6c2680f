#pragma once
// The interactive form: echo name, file, description and YES/NO, taken only
// forwards. The values stay in Form for the exits and the batch file.

#include "app/batch_form.h"
#include "app/form_state.h"

FormEnd RunHatchForm(const BatchForm& form = DosBatchForm());
