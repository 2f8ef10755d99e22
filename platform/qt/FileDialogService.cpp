#include "platform/qt/FileDialogService.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/qt/QtText.h"

namespace {

class QtFileDialogs final : public FileDialogService {
 public:
  bool OpenFile(QWidget* parent, const FileDialogRequest& request, VxString& path) override {
    QFileDialog dialog(parent, ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(ToQString(QtFileFilter(request.filter)));
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.initialName.empty()) dialog.selectFile(ToQString(request.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = FromQString(dialog.selectedFiles().first());
    return true;
  }
};

QString QtPattern(const QString& pattern) { return pattern == "*.*" ? QStringLiteral("*") : pattern; }

}  // namespace

FileDialogService& FileDialogService::Default() {
  static QtFileDialogs dialogs;
  return dialogs;
}

VxString QtFileFilter(VxStringView filter) {
  const QStringList parts = ToQString(filter).split('|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) pattern = QtPattern(pattern.trimmed());
    QString label = parts[i];
    const qsizetype open = label.lastIndexOf('(');
    if (open > 0) label = label.left(open).trimmed();
    entries << QStringLiteral("%1 (%2)").arg(label, patterns.join(' '));
  }
  return FromQString(entries.join(";;"));
}
