#include "addin/CvxProbeAddInV7108.h"

#include "contract/IvxProbeAddIn.h"
#include "platform/Format.h"
#include "services/RegistryLookup.h"
#include "setup/SetupCodes.h"
#include "xml/CvxXmlDocument.h"

namespace {

constexpr char16_t kConfigVersionName[] = u"ConfigVersion";
constexpr char16_t kInstanceNameName[] = u"AddInInstanceName";
constexpr int32_t kConfigVersion = 1;
constexpr int32_t kModuleSlots = 4;

VxString ModuleHandleName(int32_t index) { return FormatText(u"ModuleHandle%d", index); }

}  // namespace

CvxProbeAddInV7108::CvxProbeAddInV7108(const HostInterfaces& host)
    : CvxProbeAddInBase3(host),
      info_(std::make_unique<AddInInfo>()),
      setup_(std::make_unique<CvxTamberSetup>()) {
  setup_->SetScrambleMode(1);
  CreateModel();
  log_ = std::make_unique<CvxTamberLog>();
  GiveLogToModel();
  VxString productName = ProductName(CLSID_vxProbeAddInV7108);
  if (!productName.empty()) info_->productName = std::move(productName);
}

CvxProbeAddInV7108::~CvxProbeAddInV7108() = default;

void CvxProbeAddInV7108::Destroy() {
  DestroyModel();
  setup_.reset();
  log_.reset();
  delete this;
}

bool CvxProbeAddInV7108::Initialize(int32_t module) {
  VxString name;
  GetInstanceName(kDefaultInstanceName, name);
  SetInstanceName(name);
  RegisterWindows();
  return ModelConnect(module);
}

// Failures are ignored: a window the host refused keeps handle 0.
void CvxProbeAddInV7108::RegisterWindows() {
  for (const AddInHandleName& page : kRegisteredPages) RegisterWindow(page.name, (*info_).*page.handle);
  if (ModelHasBist()) RegisterWindow(u"Built-in Self Test", info_->bistDialog);
  if (ModelHasSert()) RegisterWindow(u"Symbol Error Rate Test", info_->sertDialog);
}

void CvxProbeAddInV7108::ShowDialog(bool suppress) {
  if (!suppress) RunMainWindow(std::nullopt);
}

void CvxProbeAddInV7108::OpenWindow(int32_t handle) {
  const WindowChoice choice = ChooseWindow(*info_, handle);
  if (choice.kind != WindowChoice::Kind::MainWindow) {
    RunLinkTestDialog(choice.kind);
    return;
  }
  if (!LeaveLinkTestMode()) return;
  RunMainWindow(choice.startPage);
}

bool CvxProbeAddInV7108::LeaveLinkTestMode() {
  const uint32_t mode = setup_->GetAcqMode();
  if (!IsLinkTestMode(mode)) return true;
  QuestionAnswer answer = QuestionAnswer::No;
  const VxString question =
      FormatText(u"This probe is in %s mode.\nDo you want to return to Analysis Mode?", LinkTestName(mode));
  if (AskQuestion(answer, 0, question) && answer == QuestionAnswer::No) return false;
  setup_->SetAcqMode(Code(AcqMode::Analysis));
  ModelSetupChanged(setup_.get());
  return true;
}

bool CvxProbeAddInV7108::SetInstanceName(const VxString& name) {
  info_->instanceName = name;
  return ModelSetNames(name, info_->productName);
}

bool CvxProbeAddInV7108::AddConnection(int32_t module) { return ModelAddConnection(module); }

void CvxProbeAddInV7108::RemoveConnection(int32_t module) { ModelRemoveConnection(module); }

bool CvxProbeAddInV7108::ExecuteCommand(const VxString& name, const VxString& argument) {
  return ModelCommand(name, argument);
}

// All three readers run, so that one bad section does not keep the others from being read.
bool CvxProbeAddInV7108::SetProperties(const VxString& xml) {
  CvxXmlDocument document(xml);
  if (!document.IsWellFormed()) {
    ShowMessage(MessageSeverity::Error, u"XML string is not well formed.");
    return false;
  }
  const bool setupRead = setup_->ReadSetupSection(document);
  const bool muxRead = setup_->ReadMuxSection(document);
  const bool eventsRead = setup_->ReadEventSections(document, kProtocolName);
  const bool read = setupRead && muxRead && eventsRead;
  if (read)
    ModelReapplySetup();
  else
    ShowMessage(MessageSeverity::Error, u"Failed to parse Properties");
  return read;
}

bool CvxProbeAddInV7108::Query(const VxString& name, VxString& answer) {
  answer.clear();
  if (name == u"GetAllSetup" || name == u"GetProperties") return WriteProperties(answer);
  if (ModelQuery(name, answer)) return true;
  ShowMessage(MessageSeverity::Error, FormatText(u"Unsupported query: \"%s\"", name));
  return false;
}

bool CvxProbeAddInV7108::WriteProperties(VxString& text) const {
  CvxXmlDocument document;
  document.AddElement(u"Properties");
  document.EnterElement();
  const bool setupWritten = setup_->WriteSetupSection(document);
  const bool muxWritten = setup_->WriteMuxSection(document);
  const bool eventsWritten = setup_->WriteEventSections(document, kProtocolName);
  document.LeaveElement();
  if (!(setupWritten && muxWritten && eventsWritten)) return false;
  text = document.GetText();
  return true;
}

// Only the document decides the answer; a store the host refuses is not reported.
bool CvxProbeAddInV7108::SaveConfiguration() {
  SetConfigLong(kConfigVersionName, kConfigVersion);
  SetConfigString(kInstanceNameName, info_->instanceName);
  for (const AddInHandleName& entry : kConfigHandleNames) SetConfigLong(entry.name, (*info_).*entry.handle);
  for (int32_t i = 0; i < kModuleSlots; ++i) SetConfigLong(ModuleHandleName(i), ModelConnection(i));
  VxString document;
  if (!Query(u"GetAllSetup", document)) return false;
  SetConfigString(kPropertiesName, document);
  return true;
}

// Every read runs even after one has failed; the answer says whether all of them succeeded.
bool CvxProbeAddInV7108::RestoreConfiguration() {
  bool restored = true;
  int32_t version = 0;
  restored &= GetConfigLong(kConfigVersionName, version);
  if (version >= kConfigVersion) {
    restored &= GetConfigString(kInstanceNameName, info_->instanceName);
    for (const AddInHandleName& entry : kConfigHandleNames) {
      restored &= GetConfigHandle(entry.name, (*info_).*entry.handle);
    }
  }
  for (int32_t i = 0; i < kModuleSlots; ++i) {
    int32_t module = 0;
    restored &= GetConfigHandle(ModuleHandleName(i), module);
    if (module != 0) ModelAddConnection(module);
  }
  VxString document;
  restored &= GetConfigString(kPropertiesName, document);
  restored &= SetProperties(document);
  return restored;
}
