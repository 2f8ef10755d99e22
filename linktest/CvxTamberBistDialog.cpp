#include "linktest/CvxTamberBistDialog.h"

#include <array>

#include "model/LinkTestAccess.h"
#include "platform/Format.h"
#include "platform/qt/QtText.h"
#include "setup/SetupCodes.h"

namespace {

constexpr ListColumn kColumns[] = {
    {u"Channel", 55},         {u"BIST Cycle", 65},    {u"BIST Error", 65}, {u"8B/10B Error", 75},
    {u"Disparity Error", 85}, {u"Rx FIFO Error", 80}, {u"Error Rate", 90},
};

// The model's counters of a lane, in the order of the columns.
using CounterGetter = uint32_t (LinkTestAccess::*)(int32_t) const;
constexpr std::array<CounterGetter, 5> kCounters = {
    &LinkTestAccess::BistCycleCount, &LinkTestAccess::BistErrorCount, &LinkTestAccess::BistCodeErrorCount,
    &LinkTestAccess::BistDisparityErrorCount, &LinkTestAccess::BistFifoErrorCount};

}  // namespace

const LinkTest CvxTamberBistDialog::kTest = {
    .dialogTemplate = dialog_template::kBistDialog,
    .heading = u"Built-In Self Test for SERDES",
    .listControl = 9219,
    .testMode = Code(AcqMode::SelfTest),
    .timerId = 9215,
    .timerPeriodMs = 1000,
    .startPicture = picture_id::kStartBist,
    .stopPicture = picture_id::kStopBist,
    .helpTopic = &LinkTestHelpTopics::bist,
    .columns = kColumns,
};

CvxTamberBistDialog::CvxTamberBistDialog(CvxProbeAddInBase* addIn, CvxTamberModel* model,
                                         CvxTamberSetup* setup, const GUID& classId, QWidget* parent)
    : LinkTestDialog(kTest, addIn, model, setup, classId, parent) {
  BuildControls();
}

// A failed read shows zeros: the model has told the user and gone offline.
void CvxTamberBistDialog::FillRows() {
  const bool valid = Tests()->ReadBistCounters();
  for (int lane = 0; lane < kLinkTestChannels; ++lane) {
    std::array<uint32_t, kCounters.size()> counts{};
    if (valid) {
      for (size_t i = 0; i < kCounters.size(); ++i) counts[i] = (Tests()->*kCounters[i])(lane);
    }
    QStringList texts;
    for (uint32_t count : counts) texts << ToQString(FormatText(u"%lu", count));
    texts << ToQString(ErrorRateText(counts[1], counts[0]));
    AddRow(lane, texts);
  }
}
