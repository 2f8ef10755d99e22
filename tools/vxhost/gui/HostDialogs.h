#pragma once
// The host's message and question boxes. Each runs through the modal run service
// (platform/qt/ModalRunService.h), so a test answers it without a person.
#include <QString>
#include <cstdint>

class QWidget;

namespace vxhost {

// The window a box the add-in raises sits over: the active modal window (the settings sheet,
// a link test, a progress), else the add-in's window.
QWidget* DialogParent(QWidget* window);

// ShowMessage: a box with the icon of the severity (0 and 1 error, 2 warning, 3 information).
void ShowMessageBox(QWidget* parent, int32_t severity, const QString& text);
// AskQuestion: a Yes / No box; answers 1 for Yes and 2 for No (also when it was closed).
int32_t AskYesNo(QWidget* parent, const QString& text);

}  // namespace vxhost
