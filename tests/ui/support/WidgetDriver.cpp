#include "tests/ui/support/WidgetDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHelpEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QtTest/QTest>
#include <algorithm>

#include "platform/qt/Mnemonics.h"

void WhenModalRuns(std::function<void(QDialog&)> steps) {
  QTimer::singleShot(0, [steps = std::move(steps)] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no modal dialog is running";
      return;
    }
    steps(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

void WatchForModal(bool* opened) {
  *opened = false;
  QTimer::singleShot(0, [opened] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      *opened = true;
      dialog->reject();
    }
  });
}

void WhenFileDialogOpens(const QString& path, QString* title, std::function<void(QFileDialog&)> look) {
  QTimer::singleShot(0, [path, title, look = std::move(look)] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no file dialog is open";
      return;
    }
    if (title != nullptr) *title = dialog->windowTitle();
    if (look) look(*dialog);
    if (path.isEmpty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept");
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the file dialog refused " << path.toStdString();
      dialog->reject();
    }
  });
}

void FinishWatch() { QApplication::processEvents(); }

void Click(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  const QPoint where(std::min(8, button->width() / 2), button->height() / 2);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                    button->text().isEmpty() ? button->rect().center() : where);
}

bool ChooseEntry(QComboBox* list, const QString& text) {
  if (list == nullptr || list->findText(text) < 0) return false;
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Home);
  for (int step = 0; step < list->count() && list->currentText() != text; ++step)
    QTest::keyClick(list, Qt::Key_Down);
  return list->currentText() == text;
}

bool PickEntry(QComboBox* list, const QString& text) {
  if (list == nullptr) return false;
  const int position = list->findText(text);
  if (position < 0) return false;
  list->showPopup();
  QAbstractItemView* view = list->view();
  const QRect entry = view->visualRect(view->model()->index(position, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
  // A pick closes the list; what the list shows afterwards is the page's business.
  if (!view->isVisible()) return true;
  list->hidePopup();
  return false;
}

QStringList Entries(const QComboBox* list) {
  QStringList entries;
  if (list == nullptr) return entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  return entries;
}

QString ToolTipOf(QWidget* widget) {
  if (widget == nullptr) return QString();
  const QPoint local = widget->rect().center();
  QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
  QApplication::sendEvent(widget, &event);
  const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return text;
}

namespace {
QTabWidget* PagesOf(QDialog& sheet) { return sheet.findChild<QTabWidget*>("pages"); }
}  // namespace

bool SelectPage(QDialog& sheet, const QString& title) {
  QTabWidget* pages = PagesOf(sheet);
  if (pages == nullptr) return false;
  for (int i = 0; i < pages->count(); ++i) {
    if (WithoutMnemonic(pages->tabText(i)) != title) continue;
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
    return pages->currentIndex() == i;
  }
  return false;
}

QStringList PageTitles(QDialog& sheet) {
  QStringList titles;
  if (QTabWidget* pages = PagesOf(sheet)) {
    for (int i = 0; i < pages->count(); ++i) titles << WithoutMnemonic(pages->tabText(i));
  }
  return titles;
}

bool Shown(const QWidget* widget) { return widget != nullptr && widget->isVisible(); }
