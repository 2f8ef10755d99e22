#include "ui/CvxTamberDebugTab.h"

#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <span>

#include "model/CvxTamberModel.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/qt/FileDialogService.h"
#include "platform/qt/MessageBoxService.h"
#include "platform/qt/QtText.h"
#include "platform/qt/RadioGroup.h"
#include "platform/qt/WaitCursor.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberLog.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "ui/DebugCommandFile.h"
#include "ui/NamedControl.h"

namespace {

constexpr char16_t kAllFiles[] = u"All Files (*.*)|*.*||";
constexpr char16_t kOpenFailed[] = u"Open failed.";

struct RadioText {
  const char* text;
  const char* name;
  int value;
};
constexpr RadioText kGroupRadios[] = {{"Group W", "Group W", 0},
                                      {"Group X", "Group X", 1},
                                      {"Group Y", "Group Y", 2},
                                      {"Group Z", "Group Z", 3}};
constexpr RadioText kLengthRadios[] = {{"  8 bits", "8 bits", 1},
                                       {"16 bits", "16 bits", 2},
                                       {"32 bits", "32 bits", 4},
                                       {"64 bits", "64 bits", 8}};
constexpr RadioText kBistRadios[] = {{"Stop", "BIST Stop", 0}, {"Start", "BIST Start", 1}};
constexpr RadioText kLoopbackRadios[] = {{"Disable", "Loopback Disable", 0},
                                         {"Enable", "Loopback Enable", 1}};
constexpr RadioText kVerifyRadios[] = {{"On", "I2C Verify On", 0}, {"Off", "I2C Verify Off", 1}};

QGroupBox* RadioBox(const QString& title, RadioGroup& group, std::span<const RadioText> radios,
                    QWidget* parent, bool across) {
  QGroupBox* box = NewNamed<QGroupBox>(title, parent);
  QBoxLayout* layout = across ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
  for (const RadioText& radio : radios) {
    auto* button = new QRadioButton(radio.text, box);
    button->setObjectName(radio.name);
    layout->addWidget(group.Add(button, radio.value));
  }
  layout->addStretch();
  return box;
}

VxString FpgaVersionsText(const CvxTamberModel& model) {
  auto major = [](uint16_t word) { return word >> 8; };
  auto minor = [](uint16_t word) { return word & 0xFF; };
  return FormatText(
      u"Board Rev:\t%d\r\nFPGA Bits Rev:\t%d.%02d\r\nControl FPGA:\t%d.%02d\r\nTrigger FPGA:\t%d.%02d\r\n"
      u"Capture0 FPGA:\t%d.%02d\r\nCapture1 FPGA:\t%d.%02d",
      model.BoardRev(), major(model.FpgaBitsRev()), minor(model.FpgaBitsRev()), major(model.ControlFpgaRev()),
      minor(model.ControlFpgaRev()), major(model.TriggerFpgaRev()), minor(model.TriggerFpgaRev()),
      major(model.Capture0FpgaRev()), minor(model.Capture0FpgaRev()), major(model.Capture1FpgaRev()),
      minor(model.Capture1FpgaRev()));
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Only a regular file is opened: a device or a pipe could block the window for ever.
// length is its length at the time.
OpenFile OpenCommandFile(const VxString& path, uint64_t& length) {
  return OpenFile(platform::OpenRegularFile(path, length));
}

// The system's fixed-pitch face at the size of the window's own text, so the page reads as
// one whatever a named face resolves to on the machine.
QFont FixedFontLike(const QFont& windowFont) {
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (windowFont.pointSizeF() > 0)
    fixed.setPointSizeF(windowFont.pointSizeF());
  else
    fixed.setPixelSize(windowFont.pixelSize());
  return fixed;
}

}  // namespace

struct CvxTamberDebugTab::State {
  explicit State(QObject* owner) : group(owner), length(owner), bist(owner), loopback(owner), verify(owner) {}

  bool firstBrowse = true;  // until a dialog of the page started in the host's base path
  VxString lastFolder;      // where the page's next dialog starts
  bool runningCommandFile = false;
  QString shownTrace;  // what the trace box holds, so that a longer log only appends

  RadioGroup group, length, bist, loopback, verify;
  QPushButton *peek = nullptr, *poke = nullptr, *execute = nullptr, *browse = nullptr;
  QLineEdit *address = nullptr, *data = nullptr;
  QPlainTextEdit *versions = nullptr, *trace = nullptr;
  QCheckBox* logEnabled = nullptr;
  QFont fixedFont;
};

CvxTamberDebugTab::CvxTamberDebugTab(const PageContext& context)
    : SheetPage(dialog_template::kDebugTab, context, PageHelp::Hidden),
      state_(std::make_unique<State>(this)) {
  if (context.log != nullptr) RegisterWith(*context.log);
  state_->fixedFont = FixedFontLike(font());
  BuildControls();
  ConnectHandlers();
}

CvxTamberDebugTab::~CvxTamberDebugTab() = default;

void CvxTamberDebugTab::BuildControls() {
  State& s = *state_;
  QGroupBox* twiddler = NewNamed<QGroupBox>("Manual Bit Twiddler", this);
  QGroupBox* groupBox = RadioBox("Group", s.group, kGroupRadios, twiddler, false);
  QGroupBox* lengthBox = RadioBox("Length", s.length, kLengthRadios, twiddler, false);
  s.peek = NewNamed<QPushButton>("Peek", twiddler);
  s.poke = NewNamed<QPushButton>("Poke", twiddler);
  s.address = new QLineEdit(twiddler);
  s.address->setObjectName("Addr:");
  s.data = new QLineEdit(twiddler);
  s.data->setObjectName("Data:");
  for (QLineEdit* box : {s.address, s.data}) box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 18);
  s.execute = NewNamed<QPushButton>("Execute Command File", twiddler);
  auto* addressLabel = new QLabel("Addr:", twiddler);
  addressLabel->setBuddy(s.address);
  auto* dataLabel = new QLabel("Data:", twiddler);
  dataLabel->setBuddy(s.data);
  auto* access = new QGridLayout;
  access->addWidget(s.peek, 0, 0);
  access->addWidget(addressLabel, 0, 1);
  access->addWidget(s.address, 0, 2);
  access->addWidget(s.poke, 1, 0);
  access->addWidget(dataLabel, 1, 1);
  access->addWidget(s.data, 1, 2);
  access->addWidget(s.execute, 2, 0, 1, 3);
  access->setRowStretch(3, 1);
  auto* twiddlerLayout = new QHBoxLayout(twiddler);
  twiddlerLayout->addWidget(groupBox);
  twiddlerLayout->addWidget(lengthBox);
  twiddlerLayout->addLayout(access, 1);

  QGroupBox* bistBox = RadioBox("BIST Mode", s.bist, kBistRadios, this, true);
  QGroupBox* loopbackBox = RadioBox("Loopback Mode", s.loopback, kLoopbackRadios, this, true);
  QGroupBox* verifyBox = RadioBox("I2C Verify", s.verify, kVerifyRadios, this, true);

  QGroupBox* versionsBox = NewNamed<QGroupBox>("FPGA Versions", this);
  s.versions = new QPlainTextEdit(versionsBox);
  s.versions->setObjectName("FPGA versions");
  s.versions->setReadOnly(true);
  s.versions->setFont(s.fixedFont);
  s.versions->setLineWrapMode(QPlainTextEdit::NoWrap);
  const QFontMetrics fixed(s.fixedFont);
  s.versions->setTabStopDistance(fixed.horizontalAdvance(' ') * 16);
  s.versions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  s.versions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  s.versions->setMinimumSize(fixed.horizontalAdvance(' ') * 24 + 16, fixed.lineSpacing() * 6 + 16);
  (new QVBoxLayout(versionsBox))->addWidget(s.versions);

  QGroupBox* logBox = NewNamed<QGroupBox>("Log to File", this);
  s.logEnabled = new QCheckBox("Enable", logBox);
  s.logEnabled->setObjectName("Log Enable");
  s.browse = NewNamed<QPushButton>("Browse...", logBox);
  auto* logLayout = new QHBoxLayout(logBox);
  logLayout->addWidget(s.logEnabled);
  logLayout->addWidget(s.browse);
  logLayout->addStretch();

  s.trace = new QPlainTextEdit(this);
  s.trace->setObjectName("trace");
  s.trace->setReadOnly(true);
  s.trace->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  s.trace->setMinimumHeight(120);

  auto* modes = new QVBoxLayout;
  modes->addWidget(bistBox);
  modes->addWidget(loopbackBox);
  modes->addWidget(verifyBox);
  modes->addWidget(logBox);
  auto* top = new QHBoxLayout;
  top->addWidget(twiddler, 1);
  top->addLayout(modes);
  top->addWidget(versionsBox);
  auto* page = new QVBoxLayout(this);
  page->addLayout(top);
  page->addWidget(s.trace, 1);
}

void CvxTamberDebugTab::ConnectHandlers() {
  State& s = *state_;
  // A field of the model set from a control, then the page redrawn from the model.
  auto setter = [this](auto set) {
    return [this, set](auto value) {
      if (Model() == nullptr) return;
      set(*Model(), value);
      UpdateView();
    };
  };
  s.group.OnChecked(setter([](CvxTamberModel& m, int group) { m.SetDebugGroup(group); }));
  s.length.OnChecked(setter([](CvxTamberModel& m, int length) { m.SetDebugLength(length); }));
  s.loopback.OnChecked(setter([](CvxTamberModel& m, int enable) { m.SetLoopback(enable != 0); }));
  s.verify.OnChecked(setter([](CvxTamberModel& m, int off) { m.SetVerifyOff(off != 0); }));
  connect(s.logEnabled, &QCheckBox::clicked, this,
          setter([](CvxTamberModel& m, bool enabled) { m.SetLogEnabled(enabled); }));
  s.bist.OnChecked([this](int start) { SetBistMode(start != 0); });
  connect(s.peek, &QPushButton::clicked, this, [this] { Peek(); });
  connect(s.poke, &QPushButton::clicked, this, [this] { Poke(); });
  connect(s.browse, &QPushButton::clicked, this, [this] { BrowseLogFile(); });
  connect(s.execute, &QPushButton::clicked, this, [this] { ExecuteCommandFile(); });
}

void CvxTamberDebugTab::Refresh() {
  State& s = *state_;
  if (Model() != nullptr) {
    s.group.Check(Model()->DebugGroup());
    s.length.Check(Model()->DebugLength());
    s.logEnabled->setChecked(Model()->LogEnabled());
    s.versions->setPlainText(ToQPlainText(FpgaVersionsText(*Model())));
    s.verify.Check(Model()->VerifyOff() ? 1 : 0);
  }
  s.loopback.Check(0);  // the flag is accepted and never changes
  if (Setup() != nullptr) s.bist.Check(Setup()->GetAcqMode() == Code(AcqMode::SelfTest) ? 1 : 0);
  RefreshTrace();
}

void CvxTamberDebugTab::RefreshTrace() {
  State& s = *state_;
  s.trace->setFont(s.fixedFont);
  const CvxTamberLog* log = Context().log;
  const QString text = log != nullptr ? ToQPlainText(log->GetLogText()) : QString();
  if (!s.shownTrace.isEmpty() && text.startsWith(s.shownTrace)) {
    // The usual case, a log that grew by a line: appending keeps a long trace fast.
    QTextCursor end = s.trace->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(text.mid(s.shownTrace.size()));
  } else {
    s.trace->setPlainText(text);
  }
  s.shownTrace = text;
  s.trace->verticalScrollBar()->setValue(s.trace->verticalScrollBar()->maximum());
  // A command file runs without the event loop; paint each step so the trace follows it.
  if (s.runningCommandFile) s.trace->repaint();
}

void CvxTamberDebugTab::Peek() {
  State& s = *state_;
  if (Model() == nullptr) return;
  WaitCursor wait;
  Model()->SetDebugAddress(FromQString(s.address->text()));
  Model()->DebugPeek();
  s.address->setText(ToQString(Model()->DebugAddress()));
  s.data->setText(ToQString(Model()->DebugData()));
  // The trace of the access redrew the page while the access had read-back switched off.
  UpdateView();
}

void CvxTamberDebugTab::Poke() {
  State& s = *state_;
  if (Model() == nullptr) return;
  WaitCursor wait;
  Model()->SetDebugAddress(FromQString(s.address->text()));
  Model()->SetDebugData(FromQString(s.data->text()));
  Model()->DebugPoke();
  UpdateView();
}

void CvxTamberDebugTab::SetBistMode(bool start) {
  if (Setup() == nullptr || Model() == nullptr) return;
  WaitCursor wait;
  Setup()->SetAcqMode(Code(start ? AcqMode::SelfTest : AcqMode::Analysis));
  Model()->SetupChanged(Setup());
}

bool CvxTamberDebugTab::ChooseFile(const VxString& title, bool mustExist, VxString& path) {
  State& s = *state_;
  FileDialogRequest request{title, kAllFiles, VxString(), mustExist, s.lastFolder};
  if (s.firstBrowse && AddIn() != nullptr) {
    AddIn()->GetSystemValue(u"GetUserSpecificBasePath", request.initialName);
    s.firstBrowse = false;
    s.lastFolder = request.initialName;
  }
  if (!FileDialogs::Current().OpenFile(this, request, path)) return false;
  s.lastFolder = FolderOfFile(path);
  return true;
}

void CvxTamberDebugTab::ShowOpenFailed(const VxString& boxTitle) {
  if (AddIn() != nullptr)
    AddIn()->ShowMessage(MessageSeverity::Error, kOpenFailed);
  else
    MessageBoxes::Current().Show(this, boxTitle, kOpenFailed, MessageBoxService::Icon::Exclamation);
}

void CvxTamberDebugTab::BrowseLogFile() {
  VxString path;
  if (!ChooseFile(u"Select Log File", false, path)) return;
  CvxTamberLog* log = Context().log;
  if (log == nullptr || !log->OpenLogFile(path)) {
    ShowOpenFailed(u"Open Log File");
    return;
  }
  RefreshTrace();
}

void CvxTamberDebugTab::ExecuteCommandFile() {
  VxString path;
  if (!ChooseFile(u"Select Command File", true, path)) return;
  uint64_t length = 0;
  const OpenFile file = OpenCommandFile(path, length);
  if (!file) {
    ShowOpenFailed(u"Open Command File");
    return;
  }
  if (Model() != nullptr) {
    WaitCursor wait;
    state_->runningCommandFile = true;
    RunDebugCommandFile(file.get(), length, *Model());
    state_->runningCommandFile = false;
  }
  UpdateView();
}
