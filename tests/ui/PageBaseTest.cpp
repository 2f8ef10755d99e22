// The window layer under every page: initialisation on first show, refusal and refresh,
// registration, choice lists, radio groups, timers and the file filter form.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QtTest/QTest>

#include "platform/qt/FileDialogService.h"
#include "platform/qt/QtText.h"
#include "platform/qt/RadioGroup.h"
#include "platform/qt/WindowTimers.h"
#include "setup/CvxTamberSetup.h"
#include "tests/ui/support/WidgetDriver.h"
#include "ui/ChoiceList.h"
#include "ui/SheetPage.h"

namespace {

// A page with one radio per data mode whose "10B" the setter is made to refuse.
class RefusingPage final : public SheetPage {
 public:
  explicit RefusingPage(CvxTamberSetup* setup)
      : SheetPage(dialog_template::kSetupTab, PageContext{.setup = setup}, PageHelp::Shown), radios(this) {
    radios.Add(new QRadioButton("8B", this), 0)->move(0, 0);
    radios.Add(new QRadioButton("10B", this), 1)->move(0, 30);
    radios.OnChecked([this](int value) { Refused(value == 0 && Setup()->SetDataMode(0)); });
  }
  int refreshes = 0;
  int initializations = 0;
  RadioGroup radios;

 protected:
  void OnInitDialog() override { ++initializations; }
  void Refresh() override {
    ++refreshes;
    // The checked button is taken from the setup and not from the last click, which is what undoes
    // a refused choice.
    radios.Check(static_cast<int>(Setup()->GetDataMode()));
  }
};

TEST(PageBase, UpdateViewWaitsForTheFirstShow) {
  CvxTamberSetup setup;
  RefusingPage page(&setup);
  // The page exists but has not been shown yet, so this change must not refresh controls that
  // OnInitDialog has not prepared.
  setup.SetDataMode(1);
  EXPECT_EQ(page.refreshes, 0);
  page.show();
  EXPECT_EQ(page.initializations, 1);
  EXPECT_EQ(page.refreshes, 1);
  page.hide();
  page.show();
  EXPECT_EQ(page.initializations, 1);
  // The second show and this change together add one refresh, from 1 to 2.
  setup.SetDataMode(0);
  EXPECT_EQ(page.refreshes, 2);
}

TEST(PageBase, ARefusedValuePutsTheControlsBack) {
  CvxTamberSetup setup;
  RefusingPage page(&setup);
  page.show();
  Click(page.radios.Button(1));
  EXPECT_EQ(setup.GetDataMode(), 0u);
  EXPECT_TRUE(page.radios.Button(0)->isChecked());
  EXPECT_FALSE(page.radios.Button(1)->isChecked());
  // One refresh comes from the first show and one from the refusal.
  EXPECT_EQ(page.refreshes, 2);
}

// Counts the updates it is given.
struct CountingView final : CvxViewBase {
  void UpdateView() override { ++updates; }
  int updates = 0;
};

// The destroyed page takes out its own registration and no other: the views before and after
// it and a page that lives on are still told of a change, once each. (Were the destroyed page
// still listed, the update would call into it: UBSan, ASan or the pure virtual call stops the
// test.)
TEST(PageBase, UnregistersWhenDestroyed) {
  CvxTamberSetup setup;
  CountingView before, after;
  setup.AddView(&before);
  RefusingPage kept(&setup);
  kept.show();
  {
    RefusingPage page(&setup);
    page.show();
    setup.AddView(&after);
  }
  const int keptRefreshes = kept.refreshes;
  EXPECT_TRUE(setup.SetDataMode(1));
  EXPECT_EQ(before.updates, 1);
  EXPECT_EQ(after.updates, 1);
  EXPECT_EQ(kept.refreshes, keptRefreshes + 1);
  EXPECT_TRUE(kept.radios.Button(1)->isChecked());
  setup.RemoveView(&before);
  setup.RemoveView(&after);
}

TEST(ChoiceList, RefillReplacesEntriesAndSizesTheDropDown) {
  QComboBox list;
  RefillChoiceList(list, {{"a", 7}, {"b", 9}, {"c", 11}});
  RefillChoiceList(list, {{"x", 1}, {"y", 2}});
  EXPECT_EQ(Entries(&list), QStringList({"x", "y"}));
  EXPECT_EQ(list.maxVisibleItems(), 2);
  EXPECT_FALSE(SelectedData(list).has_value());
  // Selection goes by item data and not by position: data 2 belongs to "y" at position 1.
  EXPECT_TRUE(SelectData(list, 2));
  EXPECT_EQ(SelectedData(list), 2u);
  // Data that no entry has is refused and leaves the former selection in place.
  EXPECT_FALSE(SelectData(list, 3));
  EXPECT_EQ(list.currentIndex(), 1);
  RefillChoiceList(list, {});
  EXPECT_FALSE(SelectedData(list).has_value());
}

TEST(ChoiceList, HandlerGetsItemDataOfUserSelectionsOnly) {
  QComboBox list;
  RefillChoiceList(list, {{"one", 10}, {"two", 20}});
  std::vector<std::pair<uint32_t, int>> calls;
  OnChoiceSelected(list, [&](uint32_t data, int position) { calls.emplace_back(data, position); });
  // A selection made by code must stay silent, or filling the controls from the setup would look
  // like a user's edit.
  SelectPosition(list, 0);
  EXPECT_TRUE(calls.empty());
  list.show();
  ASSERT_TRUE(ChooseEntry(&list, "two"));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), std::make_pair(20u, 1));
}

TEST(WindowTimersTest, SetKillAndFireById) {
  QObject window;
  std::vector<int> ticks;
  WindowTimers timers(&window, [&](int id) { ticks.push_back(id); });
  EXPECT_FALSE(timers.Running(9215));
  timers.Set(9215, 1000);
  EXPECT_TRUE(timers.Running(9215));
  EXPECT_FALSE(timers.Running(9216));
  // Fire delivers the tick at once, with no wait for the 1000 ms.
  timers.Fire(9215);
  timers.Kill(9215);
  // Killing an id that was never set must do nothing.
  timers.Kill(1);
  EXPECT_FALSE(timers.Running(9215));
  EXPECT_EQ(ticks, std::vector<int>({9215}));
}

struct FilterCase {
  const char* name;
  const char16_t* filter;
  const char* qt;
};

class FileFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilter, BecomesQtsForm) { EXPECT_EQ(ToQString(QtFileFilter(GetParam().filter)), GetParam().qt); }

// The input is label and pattern pairs split by '|'. "Versions|*.ver;*.txt||" gets its patterns
// appended in brackets with the semicolon turned into a space, a label that already shows its
// pattern does not get it twice, *.* becomes * and pairs are joined by ;;.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilter,
    ::testing::Values(FilterCase{"AllFiles", u"All Files (*.*)|*.*||", "All Files (*)"},
                      FilterCase{"TextThenAll", u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||",
                                 "Text Files (*.txt);;All Files (*)"},
                      FilterCase{"LabelWithoutPattern", u"Versions|*.ver;*.txt||", "Versions (*.ver *.txt)"},
                      FilterCase{"Empty", u"", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
