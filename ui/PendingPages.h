#pragma once
// The pages whose controls are still to come: each is already the page object the sheet
// lists, with its template's title, its help flag and its registration, and shows its title
// over a plain body until its own controls replace it. Each moves to its own file when it
// is built.
#include "ui/CvxTamberPage.h"

class CvxPendingPage : public CvxTamberPage {
 public:
  CvxPendingPage(const DialogTemplate& dialogTemplate, const PageContext& context, PageHelp help,
                 PageRegistration registration = PageRegistration::WorkingSetup);

 protected:
  void Refresh() override {}
};

// The MUX page with a list view, for the first-generation probe.
class CvxTamberMuxTab final : public CvxPendingPage {
 public:
  explicit CvxTamberMuxTab(const PageContext& context);
};

// The MUX page with one choice list per lane.
class CvxTamberBMuxTab final : public CvxPendingPage {
 public:
  explicit CvxTamberBMuxTab(const PageContext& context);
};

class CvxTamberEventsTab final : public CvxPendingPage {
 public:
  explicit CvxTamberEventsTab(const PageContext& context);
};

// Not a view of the working setup: it refreshes itself after a search or an update.
class CvxTamberUpdateTab final : public CvxPendingPage {
 public:
  explicit CvxTamberUpdateTab(const PageContext& context);
};

// Also a view of the model log.
class CvxTamberDebugTab final : public CvxPendingPage {
 public:
  explicit CvxTamberDebugTab(const PageContext& context);
};

class CvxTamberStimulusTab final : public CvxPendingPage {
 public:
  explicit CvxTamberStimulusTab(const PageContext& context);
};
