// The add-in's calls into the probe model. The model is not part of this library yet:
// until it joins (an owned CvxV7108Model built with this add-in and the setup), every
// call that needs it answers false or does nothing, and the add-in has no connections.
#include "host/CvxProbeAddInV7108.h"

void CvxProbeAddInV7108::CreateModel() {}
void CvxProbeAddInV7108::GiveLogToModel() {}
void CvxProbeAddInV7108::DestroyModel() {}

bool CvxProbeAddInV7108::ModelConnect(int32_t) { return false; }
bool CvxProbeAddInV7108::ModelAddConnection(int32_t) { return false; }
void CvxProbeAddInV7108::ModelRemoveConnection(int32_t) {}
bool CvxProbeAddInV7108::ModelCommand(const VxString&, const VxString&) { return false; }

bool CvxProbeAddInV7108::ModelQuery(const VxString&, VxString&) { return false; }
bool CvxProbeAddInV7108::ModelSetNames(const VxString&, const VxString&) { return false; }
bool CvxProbeAddInV7108::ModelHasBist() const { return false; }
bool CvxProbeAddInV7108::ModelHasSert() const { return false; }

// SetupChanged with the hint, from the add-in's own setup after a link test was left.
void CvxProbeAddInV7108::ModelSetupChanged(const CvxTamberSetup*) {}
// After SetProperties read a document: ReapplySetup, then the cable check.
void CvxProbeAddInV7108::ModelReapplySetup() {}

int32_t CvxProbeAddInV7108::ModelConnection(int32_t) const { return 0; }
