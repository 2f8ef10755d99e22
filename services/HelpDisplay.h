#pragma once
// Shows one topic of the add-in's help file through the host, for every window with a
// Help button; a missing registry entry or help file is reported to the user instead.
#include "platform/Com.h"
#include "platform/Text.h"
#include "services/CvxProbeAddInBase.h"

// The help file path combined with a topic in the HTML Help form "file::/topic".
VxString HelpTopicArgument(const VxString& helpFile, const VxString& topic);

// True when the host accepted the "DisplayHelp" command.
bool ShowHelp(CvxProbeAddInBase& addIn, const GUID& classId, const VxString& topic);
