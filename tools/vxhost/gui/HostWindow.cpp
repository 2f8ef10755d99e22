#include "tools/vxhost/gui/HostWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <fstream>

#include "platform/qt/ModalRunService.h"
#include "sim/capture/CaptureFile.h"
#include "tools/common/InputFile.h"
#include "tools/vxhost/gui/HostDialogs.h"
#include "tools/vxhost/gui/PageTabs.h"

namespace vxhost {
namespace {

constexpr size_t kMaxDocumentBytes = size_t{16} << 20;
constexpr char kConfigurationFilter[] = "Host Configurations (*.cfg);;All Files (*)";
constexpr char kPropertiesFilter[] = "Properties Documents (*.xml);;All Files (*)";
constexpr char kCaptureFilter[] = "Value Change Dumps (*.vcd);;sigrok Sessions (*.sr);;All Files (*)";

QString Q(const std::string& text) { return QString::fromStdString(text); }

QFont FixedFont() {
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::Monospace);
  return font;
}

// A file to read or write, through the modal run service; empty when cancelled.
QString ChooseFile(QWidget* parent, const QString& title, const char* filter, bool save) {
  QFileDialog dialog(parent, title, QString(), filter);
  dialog.setObjectName("file dialog");
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (ModalRuns::Current().Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().front();
}

// The Properties document indented for reading; a text that is not well formed stays as it is.
QString Reformatted(const QString& xml) {
  QXmlStreamReader reader(xml);
  QString out;
  QXmlStreamWriter writer(&out);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(2);
  while (!reader.atEnd()) {
    reader.readNext();
    // No declaration of the writer's own: the document shows as the add-in wrote it.
    if (reader.isWhitespace() || reader.isStartDocument() || reader.isEndDocument()) continue;
    writer.writeCurrentToken(reader);
  }
  return reader.hasError() ? xml : out.trimmed();
}

std::string OutcomeText(const sim::AddInInstance::Outcome& outcome) {
  return outcome.Ok() ? "done" : "failed (result " + std::to_string(outcome.result) + ")";
}

QLabel* ValueLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

HostWindow::HostWindow(HostSession& session, bool askQuestions)
    : session_(session), services_(std::make_unique<DialogHostServices>(this, askQuestions)) {
  setObjectName("host window");
  setWindowTitle(kHostWindowTitle);
  services_->SetOnChange([this](DialogHostServices::Change change) { OnServiceChange(change); });
  session_.Host().SetListener(services_.get());

  auto* top = new QWidget(this);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->addWidget(BuildModules(), 1);
  topLayout->addWidget(BuildProbePanel(), 0, Qt::AlignTop);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(top);
  split->addWidget(BuildLog());
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  split->setSizes({330, 230});
  split->setContentsMargins(8, 8, 8, 8);
  setCentralWidget(split);
  BuildMenus();
  statusBar()->showMessage("No add-in instance yet");
  resize(1060, 640);
  Refresh();
}

HostWindow::~HostWindow() { session_.Host().SetListener(nullptr); }

QWidget* HostWindow::BuildModules() {
  auto* area = new QWidget(this);
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  int index = 0;
  for (const ModuleView& module : ModuleViews(session_)) {
    auto* box = new QGroupBox(area);
    box->setObjectName(Q("module " + module.name));
    auto* pods = new QTreeWidget(box);
    pods->setObjectName("pods");
    pods->setRootIsDecorated(false);
    pods->setHeaderLabels({"Pod", "Label 1", "Label 2", "Label 3", "Label 4"});
    pods->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pods->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(pods);
    grid->addWidget(box, index / 2, index % 2);
    modules_.push_back({module.handle, box, pods});
    ++index;
  }
  return area;
}

QWidget* HostWindow::BuildProbePanel() {
  auto* box = new QGroupBox("Probe", this);
  box->setObjectName("probe");
  auto* form = new QFormLayout;
  state_ = ValueLabel("state", box);
  probeId_ = ValueLabel("probe id", box);
  boardRevision_ = ValueLabel("board revision", box);
  fpgaVersion_ = ValueLabel("FPGA version", box);
  cable_ = ValueLabel("cable", box);
  answering_ = ValueLabel("bench probe", box);
  form->addRow("State:", state_);
  form->addRow("Probe ID:", probeId_);
  form->addRow("Board revision:", boardRevision_);
  form->addRow("FPGA bits:", fpgaVersion_);
  form->addRow("Cable:", cable_);
  form->addRow("Simulated probe:", answering_);
  auto* find = new QPushButton("Find Probe", box);
  find->setObjectName("Find Probe");
  connect(find, &QPushButton::clicked, this, [this] { FindProbe(); });
  auto* layout = new QVBoxLayout(box);
  layout->addLayout(form);
  layout->addWidget(find, 0, Qt::AlignLeft);
  box->setMinimumWidth(260);
  return box;
}

QWidget* HostWindow::BuildLog() {
  auto* box = new QGroupBox("Messages", this);
  log_ = new QPlainTextEdit(box);
  log_->setObjectName("message log");
  log_->setReadOnly(true);
  log_->setFont(FixedFont());
  auto* copy = new QPushButton("Copy Log", box);
  copy->setObjectName("Copy Log");
  connect(copy, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Q(services_->Log().Text())); });
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(log_);
  layout->addWidget(copy, 0, Qt::AlignLeft);
  return box;
}

void HostWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("Save Configuration...", this, [this] { SaveConfiguration(); });
  file->addAction("Restore Configuration...", this, [this] { RestoreConfiguration(); });
  file->addSeparator();
  file->addAction("Load Properties...", this, [this] { LoadProperties(); });
  file->addAction("Save Properties...", this, [this] { SaveProperties(); });
  file->addSeparator();
  file->addAction("Export Capture...", this, [this] { ExportCapture(); });
  file->addSeparator();
  file->addAction("Quit", QKeySequence::Quit, this, [this] { close(); });

  QMenu* view = menuBar()->addMenu("&View");
  view->addAction("Properties Document", this, [this] { ViewProperties(); });
  view->addAction("Refresh", QKeySequence::Refresh, this, [this] { Refresh(); });

  addInMenu_ = menuBar()->addMenu("&Add-in");
  addInMenu_->addAction("Settings...", this, [this] { ShowSettings(nullptr); });
  addInMenu_->addSeparator();
  windowsEnd_ = addInMenu_->addSeparator();
  addInMenu_->addAction("Debug", this, [this] { ShowSettings("Debug"); });
  addInMenu_->addAction("Stimulus", this, [this] { ShowSettings("Stimulus"); });
  addInMenu_->addSeparator();
  addInMenu_->addAction("Find Probe", this, [this] { FindProbe(); });

  QMenu* bench = menuBar()->addMenu("&Bench");
  bench->setToolTipsVisible(true);
  bench->addSection("Simulated probe");
  bench->addAction("Unplug Probe", this, [this] { UnplugProbe(); });
  bench->addAction("Replug Probe", this, [this] { ReplugProbe(); });
  QMenu* cable = bench->addMenu("Cable");
  for (uint8_t code = 0; code < 8; ++code)
    cable->addAction(QString("Cable %1").arg(code), this, [this, code] { SenseCable(code); });
  cable->addAction("No Cable", this, [this] { SenseCable(sim::kNoCable); });
  bench->addAction("Fail Transfers From...", this, [this] { FailTransfersFrom(); });
  bench->addAction("Clear Faults", this, [this] {
    session_.Probe().ClearFaults();
    Report("The simulated probe's faults are cleared");
  });
}

bool HostWindow::Start() {
  std::string error;
  if (!session_.NewInstance(error)) {
    Problem(error);
    return false;
  }
  sim::AddInInstance& instance = *session_.Instance();
  const std::vector<sim::AnalyzerModule>& modules = session_.Host().Modules();
  std::string text = "Initialize " + OutcomeText(instance.Initialize(modules.front().handle));
  for (size_t i = 1; i < modules.size(); ++i)
    text += ", AddConnection " + OutcomeText(instance.AddConnection(modules[i].handle));
  Report(text);
  return true;
}

void HostWindow::Refresh() {
  RefreshModules();
  RefreshProbe();
  RefreshLog();
  RefreshWindowActions();
}

void HostWindow::RefreshModules() {
  const std::vector<ModuleView> views = ModuleViews(session_);
  for (const ModulePanel& panel : modules_) {
    for (const ModuleView& view : views) {
      if (view.handle != panel.handle) continue;
      panel.box->setTitle(Q(view.name + " - probe group " + GroupName(view.group)));
      panel.pods->clear();
      for (const PodView& pod : view.pods) {
        QStringList columns{Q(pod.name)};
        for (const std::string& label : pod.labels) columns << Q(label);
        auto* item = new QTreeWidgetItem(panel.pods, columns);
        item->setToolTip(0, pod.attached ? "attached by the add-in" : "not attached");
      }
    }
  }
}

void HostWindow::RefreshProbe() {
  const ProbeView view = ProbeViewOf(session_);
  state_->setText(session_.Instance() == nullptr ? "no add-in instance" : view.online ? "online" : "offline");
  state_->setStyleSheet(view.online ? "color: #1a7f37; font-weight: bold;"
                                    : "color: #b42318; font-weight: bold;");
  probeId_->setText(view.probeId.empty() ? "-" : Q(view.probeId));
  boardRevision_->setText(QString::number(view.boardRevision));
  fpgaVersion_->setText(Q(view.fpgaVersion));
  cable_->setText(Q(view.cable));
  answering_->setText(view.answering ? "answering" : "not answering (unplugged or failing)");
}

void HostWindow::RefreshLog() {
  const std::vector<LogLine>& lines = services_->Log().Lines();
  for (; logLinesShown_ < lines.size(); ++logLinesShown_)
    log_->appendPlainText(Q(MessageLog::Format(lines[logLinesShown_])));
}

void HostWindow::RefreshWindowActions() {
  for (QAction* action : windowActions_) delete action;
  windowActions_.clear();
  // In the order the add-in registered them, as a host lists an add-in's windows.
  for (const DialogHostServices::Window& window : services_->Windows()) {
    auto* action = new QAction(Q(window.title), addInMenu_);
    connect(action, &QAction::triggered, this,
            [this, title = window.title, handle = window.handle] { OpenAddInWindow(title, handle); });
    addInMenu_->insertAction(windowsEnd_, action);
    windowActions_.push_back(action);
  }
}

void HostWindow::OnServiceChange(DialogHostServices::Change change) {
  // Only the host's own state is read here: the add-in is in the middle of a call.
  switch (change) {
    case DialogHostServices::Change::Pods:
      return RefreshModules();
    case DialogHostServices::Change::Log:
      return RefreshLog();
    case DialogHostServices::Change::Windows:
      return RefreshWindowActions();
  }
}

sim::AddInInstance* HostWindow::NeedInstance() {
  sim::AddInInstance* instance = session_.Instance();
  if (instance == nullptr) Problem("There is no add-in instance.");
  return instance;
}

void HostWindow::OpenAddInWindow(const std::string& title, int32_t handle) {
  sim::AddInInstance* instance = NeedInstance();
  if (instance == nullptr) return;
  const HRESULT hr = instance->OpenWindow(handle);
  Report("OpenWindow \"" + title + "\" (handle " + std::to_string(handle) + ") " +
         (SUCCEEDED(hr) ? "done" : "failed"));
  Refresh();
}

void HostWindow::ShowSettings(const char* tab) {
  sim::AddInInstance* instance = NeedInstance();
  if (instance == nullptr) return;
  std::shared_ptr<bool> found;
  if (tab != nullptr) found = SelectTabWhenShown(tab);
  const HRESULT hr = instance->ShowDialog(0);
  Report(std::string("ShowDialog ") + (SUCCEEDED(hr) ? "done" : "failed"));
  if (found && !*found) Problem(std::string("The settings window had no ") + tab + " page.");
  Refresh();
}

void HostWindow::FindProbe() {
  sim::AddInInstance* instance = NeedInstance();
  if (instance == nullptr) return;
  Report("FindProbe " + OutcomeText(instance->ExecuteCommand(u"FindProbe", u"")));
  Refresh();
}

void HostWindow::SaveConfiguration() {
  sim::AddInInstance* instance = NeedInstance();
  if (instance == nullptr) return;
  const sim::AddInInstance::Outcome saved = instance->SaveConfiguration();
  if (!saved.Ok()) return Problem("SaveConfiguration " + OutcomeText(saved));
  const QString path = ChooseFile(this, "Save the Host Configuration", kConfigurationFilter, true);
  if (path.isEmpty()) return Report("SaveConfiguration done; the store is kept in the host");
  std::string error;
  if (!session_.SaveStore(path.toStdString(), error)) return Problem(error);
  Report("SaveConfiguration done; the host configuration is written to " + path.toStdString());
}

void HostWindow::RestoreConfiguration() {
  const QString path = ChooseFile(this, "Restore a Host Configuration", kConfigurationFilter, false);
  if (path.isEmpty()) return;
  std::string error;
  if (!session_.LoadStore(path.toStdString(), error)) return Problem(error);
  // A restored add-in is a new instance that reads everything back from the store.
  session_.EndInstance();
  if (!session_.NewInstance(error)) return Problem(error);
  Report("RestoreConfiguration " + OutcomeText(session_.Instance()->RestoreConfiguration()) + " from " +
         path.toStdString());
  Refresh();
}

void HostWindow::ViewProperties() {
  sim::AddInInstance* instance = NeedInstance();
  if (instance == nullptr) return;
  const sim::AddInInstance::QueryOutcome document = instance->Query(u"GetProperties");
  if (!document.Ok()) return Problem("GetProperties " + OutcomeText(document));
  QDialog viewer(this);
  viewer.setObjectName("properties");
  viewer.setWindowTitle("Properties Document");
  auto* text = new QPlainTextEdit(Reformatted(QString::fromStdU16String(document.answer)), &viewer);
  text->setObjectName("document");
  text->setReadOnly(true);
  text->setFont(FixedFont());
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &viewer);
  connect(buttons, &QDialogButtonBox::rejected, &viewer, &QDialog::reject);
  auto* layout = new QVBoxLayout(&viewer);
  layout->addWidget(text);
  layout->addWidget(buttons);
  viewer.resize(720, 640);
  ModalRuns::Current().Run(viewer);
}

void HostWindow::LoadProperties() {
  sim::AddInInstance* instance = NeedInstance();
  if (instance == nullptr) return;
  const QString path = ChooseFile(this, "Load a Properties Document", kPropertiesFilter, false);
  if (path.isEmpty()) return;
  std::string text, error;
  if (!vxtools::ReadInputFile(path.toStdString(), {kMaxDocumentBytes}, text, error)) return Problem(error);
  Report("SetProperties " + OutcomeText(instance->SetProperties(Utf8ToText(text))) + " from " +
         path.toStdString());
  Refresh();
}

void HostWindow::SaveProperties() {
  sim::AddInInstance* instance = NeedInstance();
  if (instance == nullptr) return;
  const sim::AddInInstance::QueryOutcome document = instance->Query(u"GetProperties");
  if (!document.Ok()) return Problem("GetProperties " + OutcomeText(document));
  const QString path = ChooseFile(this, "Save the Properties Document", kPropertiesFilter, true);
  if (path.isEmpty()) return;
  std::ofstream file(path.toStdString(), std::ios::binary | std::ios::trunc);
  file << TextToUtf8(document.answer) << "\n";
  file.close();
  if (!file) return Problem("cannot write '" + path.toStdString() + "'");
  Report("The Properties document is written to " + path.toStdString());
}

void HostWindow::ExportCapture() {
  const QString path = ChooseFile(this, "Export the Probe's I2C Traffic as a Capture", kCaptureFilter, true);
  if (path.isEmpty()) return;
  std::string error;
  if (!sim::SaveCapture(session_.Probe().log(), path.toStdString(), sim::CaptureOptions{}, error))
    return Problem(error);
  Report("The probe's I2C traffic is written to " + path.toStdString() +
         "; in PulseView, stack the V7108 decoder on the I2C decoder to read it as the probe's operations");
}

void HostWindow::UnplugProbe() {
  session_.Probe().Unplug();
  // A host notices a lost probe when it next reads the probe's link state: the add-in then
  // goes offline and says so.
  if (sim::AddInInstance* instance = session_.Instance()) instance->Query(u"ReadRefClkLos");
  Report("The simulated probe is unplugged");
  Refresh();
}

void HostWindow::ReplugProbe() {
  session_.Probe().Replug();
  Report("The simulated probe is plugged in again; Find Probe finds it");
  Refresh();
}

void HostWindow::SenseCable(uint8_t code) {
  session_.Probe().config().cable = code;
  Report(code == sim::kNoCable ? std::string("The simulated probe senses no cable")
                               : "The simulated probe senses cable " + std::to_string(code));
  Refresh();
}

void HostWindow::FailTransfersFrom() {
  QInputDialog ask(this);
  ask.setObjectName("fail transfers");
  ask.setWindowTitle("Fail Transfers");
  ask.setLabelText("Every transfer of the simulated probe from this one on fails (1 = the next):");
  ask.setInputMode(QInputDialog::IntInput);
  ask.setIntRange(1, 1000000);
  ask.setIntValue(1);
  if (ModalRuns::Current().Run(ask) != QDialog::Accepted) return;
  session_.Probe().FailFromNthTransfer(static_cast<uint64_t>(ask.intValue()));
  Report("Transfer " + std::to_string(ask.intValue()) + " from now on and all after it fail");
  Refresh();
}

void HostWindow::Report(const std::string& text) { statusBar()->showMessage(Q(text)); }

void HostWindow::Problem(const std::string& text) {
  Report(text);
  ShowMessageBox(this, 2, Q(text));
}

}  // namespace vxhost
