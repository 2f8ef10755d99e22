// The add-in's calls into the probe model it owns.
#include "addin/CvxProbeAddInV7108.h"

void CvxProbeAddInV7108::CreateModel() { model_ = std::make_unique<CvxV7108Model>(*this, *setup_); }
void CvxProbeAddInV7108::GiveLogToModel() { model_->SetLog(log_.get()); }
// Each group's module gets its correlation offset 0 back as the model goes.
void CvxProbeAddInV7108::DestroyModel() { model_.reset(); }

bool CvxProbeAddInV7108::ModelConnect(int32_t module) { return model_->Connect(module); }
bool CvxProbeAddInV7108::ModelAddConnection(int32_t module) { return model_->AddConnection(module); }
void CvxProbeAddInV7108::ModelRemoveConnection(int32_t module) { model_->RemoveConnection(module); }
bool CvxProbeAddInV7108::ModelCommand(const VxString& name, const VxString& argument) {
  return model_->Command(name, argument);
}

bool CvxProbeAddInV7108::ModelQuery(const VxString& name, VxString& answer) {
  return model_->Query(name, answer);
}
bool CvxProbeAddInV7108::ModelSetNames(const VxString& instanceName, const VxString& productName) {
  return model_->SetNames(instanceName, productName);
}
bool CvxProbeAddInV7108::ModelHasBist() const { return model_->HasBist(); }
bool CvxProbeAddInV7108::ModelHasSert() const { return model_->HasSert(); }

// SetupChanged with the hint, from the add-in's own setup after a link test was left.
void CvxProbeAddInV7108::ModelSetupChanged(const CvxTamberSetup* hint) { model_->SetupChanged(hint); }
// After SetProperties read a document: everything SetupChanged does after taking over a
// setup, then the cable check.
void CvxProbeAddInV7108::ModelReapplySetup() {
  model_->ReapplySetup();
  model_->CheckCable();
}

int32_t CvxProbeAddInV7108::ModelConnection(int32_t index) const {
  return model_->Connections().Connection(index);
}

bool CvxProbeAddInV7108::ModelRefusesWhileBusy() { return RefusedWhileBusy(model_->Activity(), *this); }
