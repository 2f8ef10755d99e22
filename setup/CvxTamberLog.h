#pragma once
// The trace of probe register traffic: an in-memory text, optionally mirrored line by line
// into a log file.
#include <cstddef>
#include <memory>

#include "platform/Files.h"
#include "platform/Text.h"
#include "setup/CvxModelBase.h"

class CvxTamberLog : public CvxModelBase {
 public:
  // A file line holds at most this many characters; the text keeps the whole line.
  static constexpr size_t kMaxFileLineLength = 2047;

  CvxTamberLog() = default;
  CvxTamberLog(const CvxTamberLog&) = delete;
  CvxTamberLog& operator=(const CvxTamberLog&) = delete;
  ~CvxTamberLog() override = default;

  // Creates path anew (emptied if it exists; anything but a regular file is refused), then
  // closes the file open before. On success the text is emptied and true; on failure the
  // file open before stays open and false. Notifies nobody.
  bool OpenLogFile(const VxString& path);
  // Appends line and a line feed to the text and, when a file is open, the line's low
  // bytes and a line feed to the file (flushed), each CR LF inside the line written as a
  // line feed; then notifies the views.
  void AppendLine(const VxString& line);
  VxString GetLogText() const { return record_.text; }
  // Empty when no file is open.
  const VxString& GetLogFileName() const { return record_.fileName; }

 private:
  struct Record {
    VxString fileName;
    VxString text;
    std::unique_ptr<platform::TextFileWriter> file;  // null: no file open
  };
  Record record_;
};
