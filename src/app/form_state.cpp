/*
 * Defines the single Form object that the form's steps fill and share.
 */
#include "app/form_state.h"

FormState Form;
