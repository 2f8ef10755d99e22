#pragma once
// The tool tip control of a page: each tool is a child window of the page, watched through
// an event filter so that the page needs to do nothing when the pointer rests on it. A tool
// carries a fixed text or asks for its text when the tip is about to show.
#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QWidget;

class CvxTamberToolTip : public QObject {
 public:
  using TextRequest = std::function<QString(const QWidget* tool)>;

  explicit CvxTamberToolTip(QObject* owner);

  void AddTool(QWidget* tool, const QString& text);
  void AddTool(QWidget* tool, TextRequest request);
  // The text the tool would show now; empty for a widget that is no tool.
  QString TextFor(const QWidget* tool) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::map<const QObject*, TextRequest> tools_;
};
