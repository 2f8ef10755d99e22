#include "ui/ChoiceList.h"

#include <QComboBox>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <algorithm>

void RefillChoiceList(QComboBox& list, const std::vector<ChoiceEntry>& entries) {
  const QSignalBlocker blocker(list);
  list.clear();
  for (const ChoiceEntry& entry : entries) list.addItem(entry.text, QVariant::fromValue(entry.data));
  list.setCurrentIndex(-1);
  list.setMaxVisibleItems(std::max(1, list.count()));
}

namespace {

// The application's style but for a drop-down opened as a list, which keeps to the
// visible entry count.
class ListDropDownStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
};

}  // namespace

void ShowAtMost(QComboBox& list, int entries) {
  if (list.findChild<ListDropDownStyle*>() == nullptr) {
    auto* style = new ListDropDownStyle;
    style->setParent(&list);
    list.setStyle(style);
  }
  list.setMaxVisibleItems(entries);
}

void SelectPosition(QComboBox& list, int position) {
  const QSignalBlocker blocker(list);
  list.setCurrentIndex(position >= 0 && position < list.count() ? position : -1);
}

bool SelectData(QComboBox& list, uint32_t data) {
  const int position = list.findData(QVariant::fromValue(data));
  if (position < 0) return false;
  SelectPosition(list, position);
  return true;
}

std::optional<uint32_t> SelectedData(const QComboBox& list) {
  if (list.count() == 0 || list.currentIndex() < 0) return std::nullopt;
  return list.currentData().value<uint32_t>();
}

void OnChoiceSelected(QComboBox& list, std::function<void(uint32_t, int)> handler) {
  QObject::connect(&list, &QComboBox::activated, &list, [&list, handler = std::move(handler)](int) {
    const std::optional<uint32_t> data = SelectedData(list);
    if (data) handler(*data, list.currentIndex());
  });
}
