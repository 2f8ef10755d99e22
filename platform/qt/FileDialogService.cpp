#include "platform/qt/FileDialogService.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QStringList>

#include "platform/Files.h"
#include "platform/qt/QtText.h"

namespace {

constexpr int kNameColumnChars = 16;
constexpr int kColumnPadding = 24;
constexpr int kSideBarWidth = 170;
constexpr int kShownRows = 28;

void StartWhereAsked(QFileDialog& dialog, const FileDialogRequest& request);
QSize SizeShowingColumns(const QFileDialog& dialog);

class QtFileDialogs final : public FileDialogService {
 public:
  bool OpenFile(QWidget* parent, const FileDialogRequest& request, VxString& path) override {
    QFileDialog dialog(parent, ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(ToQString(QtFileFilter(request.filter)));
    dialog.setOption(QFileDialog::ReadOnly, false);
    StartWhereAsked(dialog, request);
    dialog.resize(SizeShowingColumns(dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = FromQString(dialog.selectedFiles().first());
    return true;
  }
};

// A folder is shown as the folder itself: handed to selectFile, one without a trailing
// separator would open its parent with its own name in the name box.
void StartWhereAsked(QFileDialog& dialog, const FileDialogRequest& request) {
  if (!request.initialName.empty()) {
    const QString name = QString::fromStdString(platform::NativePath(request.initialName));
    if (QFileInfo(name).isDir())
      dialog.setDirectory(name);
    else
      dialog.selectFile(name);
  } else if (!request.folder.empty()) {
    dialog.setDirectory(QString::fromStdString(platform::NativePath(request.folder)));
  }
}

// Room for the name, size, type and date columns of the detail view in the dialog's font.
QSize SizeShowingColumns(const QFileDialog& dialog) {
  const QFontMetrics metrics(dialog.font());
  const int columns = metrics.horizontalAdvance(QStringLiteral("M").repeated(kNameColumnChars)) +
                      metrics.horizontalAdvance(QStringLiteral("1,023.9 KiB bytes")) +
                      metrics.horizontalAdvance(QStringLiteral("Folder File")) +
                      metrics.horizontalAdvance(QStringLiteral("22 Dec 2026 18:38:08")) + 4 * kColumnPadding;
  return QSize(columns + kSideBarWidth, metrics.lineSpacing() * kShownRows).expandedTo(dialog.sizeHint());
}

QString QtPattern(const QString& pattern) { return pattern == "*.*" ? QStringLiteral("*") : pattern; }

}  // namespace

FileDialogService& FileDialogService::Default() {
  static QtFileDialogs dialogs;
  return dialogs;
}

VxString FolderOfFile(const VxString& path) {
  return FromQString(QFileInfo(QString::fromStdString(platform::NativePath(path))).absolutePath());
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
