#pragma once
// The open-file dialog of the pages. Filters come in the add-in's own form, pairs of label
// and pattern separated by '|' and closed by "||" ("Text Files (*.txt)|*.txt|All Files
// (*.*)|*.*||"); the read-only check box is never shown.
#include "platform/Text.h"
#include "platform/qt/ServiceSlot.h"

class QFileDialog;
class QWidget;

struct FileDialogRequest {
  VxString title;
  VxString filter;
  VxString initialName;   // a file or folder to start in
  bool mustExist = true;  // only an existing file can be chosen
  VxString folder;        // without an initial name, the folder to show; empty: the working folder
};

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // False when the user cancelled; else path is the chosen file's full path.
  virtual bool OpenFile(QWidget* parent, const FileDialogRequest& request, VxString& path) = 0;

  static FileDialogService& Default();
};

using FileDialogs = ServiceSlot<FileDialogService>;

// The folder a chosen file lies in, for the next dialog of the same page.
VxString FolderOfFile(const VxString& path);

// The filter in Qt's form: "Label (patterns)" entries joined by ";;". "*.*" means every
// file, with or without a dot in its name.
VxString QtFileFilter(VxStringView filter);

// The size and columns of every file dialog, the add-in's and its host's.
void SizeFileDialog(QFileDialog& dialog);
