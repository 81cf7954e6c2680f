#pragma once
// The panels of the hatch form and the lines of its information panel.

#include "app/batch_form.h"
#include "app/form_state.h"

void DrawEchoPanelActive();
void DrawEchoPanelDone();
void DrawFilePanelWaiting();
void DrawFilePanelActive();
void DrawFilePanelDone(const BatchForm& form, const FormState& state);
void DrawDescriptionPanel();
void DrawInfoPanel();

void WriteAreaLines(const BatchForm& form, const FormState& state);
// The file lines; a file that arrives in the echo under another name than
// its host name gets a line with that name.
void WriteFileLines(const BatchForm& form, const FormState& state, const std::string& nameInEcho,
                    const std::string& hostName);

// Day-month-year and hour:minute:second of a packed DOS time, without leading zeros.
ShortText DateText(std::uint32_t packed);
