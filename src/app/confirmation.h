#pragma once
// The YES/NO box that ends the form.

#include "app/form_state.h"

FormOutcome RunConfirmation();
