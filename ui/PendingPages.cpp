/*
 * Builds the placeholder pages: the shared constructor hands template, context, help flag and
 * registration to CvxTamberPage and then lays out two labels. The concrete pages differ only in
 * the arguments they pass, except the debug page, which also registers with the log.
 */
#include "ui/PendingPages.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

#include "setup/CvxTamberLog.h"

CvxPendingPage::CvxPendingPage(const DialogTemplate& dialogTemplate, const PageContext& context,
                               PageHelp help, PageRegistration registration)
    : CvxTamberPage(dialogTemplate, context, help, registration) {
  // Title() belongs to the base page, which is already constructed here. The labels are children
  // of the page, so Qt deletes them with it.
  auto* title = new QLabel(Title(), this);
  title->setObjectName("page title");
  QFont font = title->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.3);
  title->setFont(font);
  auto* body = new QLabel("The controls of this page are not available in this version.", this);
  body->setObjectName("page body");
  body->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(body);
  // Takes up the spare height, so the labels stay at the top.
  layout->addStretch();
}

CvxTamberMuxTab::CvxTamberMuxTab(const PageContext& context)
    : CvxPendingPage(dialog_template::kMuxTab, context, PageHelp::Shown) {}

CvxTamberBMuxTab::CvxTamberBMuxTab(const PageContext& context)
    : CvxPendingPage(dialog_template::kBMuxTab, context, PageHelp::Shown) {}

CvxTamberEventsTab::CvxTamberEventsTab(const PageContext& context)
    : CvxPendingPage(dialog_template::kEventsTab, context, PageHelp::Shown) {}

// Passes None explicitly, since the default would be WorkingSetup.
CvxTamberUpdateTab::CvxTamberUpdateTab(const PageContext& context)
    : CvxPendingPage(dialog_template::kUpdateTab, context, PageHelp::Shown, PageRegistration::None) {}

CvxTamberDebugTab::CvxTamberDebugTab(const PageContext& context)
    : CvxPendingPage(dialog_template::kDebugTab, context, PageHelp::Hidden) {
  // Comes on top of the default registration; a context without a log skips it.
  if (context.log != nullptr) RegisterWith(*context.log);
}

CvxTamberStimulusTab::CvxTamberStimulusTab(const PageContext& context)
    : CvxPendingPage(dialog_template::kStimulusTab, context, PageHelp::Hidden) {}
