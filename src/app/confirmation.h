#pragma once
// The YES/NO box that ends the form.

#include "app/batch_form.h"
#include "app/form_state.h"

FormOutcome RunConfirmation(const BatchForm& form, const FormState& state, bool sound);
