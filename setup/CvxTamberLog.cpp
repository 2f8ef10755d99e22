#include "setup/CvxTamberLog.h"

#include <algorithm>

namespace {

// The trace's pieces carry CR LF inside ("Peek 18\r\n@  = 00"); the file ends every line
// with a line feed alone, so that it has one line ending throughout.
VxString WithLineFeeds(VxStringView line) {
  VxString text;
  text.reserve(line.size() + 1);
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == u'\r' && i + 1 < line.size() && line[i + 1] == u'\n') continue;
    text += line[i];
  }
  return text;
}

}  // namespace

bool CvxTamberLog::OpenLogFile(const VxString& path) {
  record_.file.Close();
  if (!platform::IsRegularFileOrAbsent(path) || !record_.file.Open(path, false)) {
    record_.fileName.clear();
    return false;
  }
  record_.fileName = path;
  record_.text.clear();
  return true;
}

void CvxTamberLog::AppendLine(const VxString& line) {
  record_.text += line;
  record_.text += u'\n';
  if (record_.file.IsOpen()) {
    // A file line is limited to the conversion buffer; the text above keeps it whole.
    const VxStringView fileLine(line.data(), std::min(line.size(), kMaxFileLineLength));
    record_.file.WriteLine(WithLineFeeds(fileLine));
  }
  UpdateAllViews();
}
