#include "services/HelpDisplay.h"

#include "platform/Files.h"
#include "platform/Format.h"
#include "services/RegistryLookup.h"

VxString HelpTopicArgument(const VxString& helpFile, const VxString& topic) {
  return FormatText(u"%s::/%s", helpFile, topic);
}

bool ShowHelp(CvxProbeAddInBase& addIn, const GUID& classId, const VxString& topic) {
  const VxString path = HelpFilePath(FormatClassId(classId));
  if (path.empty()) {
    addIn.ShowMessage(MessageSeverity::Error,
                      u"Help file information not found in registry\nCan not display help\n");
    return false;
  }
  if (!platform::FileExists(path)) {
    addIn.ShowMessage(MessageSeverity::Error, u"Help file not found, can not display help\n\n");
    return false;
  }
  return addIn.RunSystemCommand(u"DisplayHelp", HelpTopicArgument(path, topic));
}
