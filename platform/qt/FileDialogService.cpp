#include "platform/qt/FileDialogService.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QStringList>
#include <QTreeView>

#include "platform/Files.h"
#include "platform/qt/QtText.h"

namespace {

constexpr int kShownChars = 130;
constexpr int kShownLines = 30;

void StartWhereAsked(QFileDialog& dialog, const FileDialogRequest& request);

class QtFileDialogs final : public FileDialogService {
 public:
  bool OpenFile(QWidget* parent, const FileDialogRequest& request, VxString& path) override {
    QFileDialog dialog(parent, ToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(ToQString(QtFileFilter(request.filter)));
    dialog.setOption(QFileDialog::ReadOnly, false);
    StartWhereAsked(dialog, request);
    SizeFileDialog(dialog);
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

QString QtPattern(const QString& pattern) { return pattern == "*.*" ? QStringLiteral("*") : pattern; }

}  // namespace

// The detail view's size, type and date columns as wide as their texts, the name column
// taking the rest of a dialog wide enough for all four, yet no larger than the screen.
void SizeFileDialog(QFileDialog& dialog) {
  if (auto* view = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  const QFontMetrics metrics(dialog.font());
  QSize size = QSize(metrics.averageCharWidth() * kShownChars, metrics.lineSpacing() * kShownLines)
                   .expandedTo(dialog.sizeHint());
  if (const QScreen* screen = dialog.screen())
    size = size.boundedTo(screen->availableGeometry().size() - QSize(2, 4) * metrics.height());
  dialog.resize(size);
}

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
