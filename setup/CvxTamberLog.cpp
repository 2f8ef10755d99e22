#include "setup/CvxTamberLog.h"

#include <algorithm>

bool CvxTamberLog::OpenLogFile(const VxString& path) {
  record_.file.Close();
  if (!record_.file.Open(path, false)) {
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
    record_.file.WriteLine(fileLine);
  }
  UpdateAllViews();
}
