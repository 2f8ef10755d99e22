#include "ui/CvxTamberStimulusTab.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <vector>

#include "model/ModelActivity.h"
#include "model/ProbeView.h"
#include "platform/qt/FileDialogService.h"
#include "platform/qt/QtText.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "ui/MuxLayout.h"

namespace {

constexpr char16_t kTextFiles[] = u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr char kGroupLetters[kGroupCount] = {'W', 'X', 'Y', 'Z'};

}  // namespace

struct CvxTamberStimulusTab::State {
  std::array<QPushButton*, kGroupCount> buttons{};
  std::array<QLineEdit*, kGroupCount> paths{};
  VxString lastFolder;  // where the page's next dialog starts
};

CvxTamberStimulusTab::CvxTamberStimulusTab(const PageContext& context)
    : SheetPage(dialog_template::kStimulusTab, context, PageHelp::Hidden), state_(std::make_unique<State>()) {
  BuildControls();
}

CvxTamberStimulusTab::~CvxTamberStimulusTab() = default;

void CvxTamberStimulusTab::BuildControls() {
  State& s = *state_;
  auto* layout = new QGridLayout(this);
  for (int group = 0; group < kGroupCount; ++group) {
    const QString text = QStringLiteral("Group %1...").arg(QChar(kGroupLetters[group]));
    s.buttons[group] = new QPushButton(text, this);
    s.buttons[group]->setObjectName(text);
    s.paths[group] = new QLineEdit(this);
    s.paths[group]->setObjectName(QStringLiteral("Group %1 file").arg(QChar(kGroupLetters[group])));
    s.paths[group]->setReadOnly(true);
    s.paths[group]->setMinimumWidth(s.paths[group]->fontMetrics().averageCharWidth() * 60);
    layout->addWidget(s.buttons[group], group, 0);
    layout->addWidget(s.paths[group], group, 1);
    connect(s.buttons[group], &QPushButton::clicked, this, [this, group] { ChooseFile(group); });
  }
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(kGroupCount, 1);
}

void CvxTamberStimulusTab::Refresh() {
  if (Setup() == nullptr) return;
  State& s = *state_;
  const std::vector<int> layout = GroupsOfLayout(Setup()->GetCableType(), Setup()->GetPhysMode());
  for (int group = 0; group < kGroupCount; ++group) {
    const bool inUse = std::find(layout.begin(), layout.end(), group) != layout.end();
    s.buttons[group]->setVisible(inUse);
    s.paths[group]->setVisible(inUse);
    if (!inUse) continue;
    const VxString path = Setup()->GetStimulusFile(group);
    s.paths[group]->setText(path.empty() ? QStringLiteral("Default") : ToQString(path));
  }
}

bool CvxTamberStimulusTab::ChooseFile(int group) {
  if (ProbeBusy()) return false;
  VxString path;
  const FileDialogRequest request{u"Select Stimulus (text) File", kTextFiles, VxString(), true,
                                  state_->lastFolder};
  if (!FileDialogs::Current().OpenFile(this, request, path)) return false;
  state_->lastFolder = FolderOfFile(path);
  state_->paths[group]->setText(ToQString(path));
  if (Setup() != nullptr) Setup()->SetStimulusFile(group, path);
  return true;
}
