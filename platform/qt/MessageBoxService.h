#pragma once
// The platform message box, for the few messages a window shows without the host (the
// host's ShowMessage is the usual way).
#include "platform/Text.h"
#include "platform/qt/ServiceSlot.h"

class QWidget;

class MessageBoxService {
 public:
  enum class Icon { Information, Exclamation, Error };

  virtual ~MessageBoxService() = default;
  virtual void Show(QWidget* parent, const VxString& title, const VxString& text, Icon icon) = 0;

  static MessageBoxService& Default();
};

using MessageBoxes = ServiceSlot<MessageBoxService>;
