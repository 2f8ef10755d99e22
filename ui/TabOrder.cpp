#include "ui/TabOrder.h"

#include <QGridLayout>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace {

void CollectLayout(const QLayout& layout, std::vector<QWidget*>& controls);

void CollectItem(QLayoutItem& item, std::vector<QWidget*>& controls) {
  if (QWidget* widget = item.widget()) {
    if (widget->focusPolicy() != Qt::NoFocus) controls.push_back(widget);
    if (const QLayout* own = widget->layout()) CollectLayout(*own, controls);
  } else if (const QLayout* nested = item.layout()) {
    CollectLayout(*nested, controls);
  }
}

// A grid's items by the row, then the column, of their top left cell.
std::vector<int> GridOrder(const QGridLayout& grid) {
  std::vector<std::tuple<int, int, int>> cells;
  for (int index = 0; index < grid.count(); ++index) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    cells.emplace_back(row, column, index);
  }
  std::sort(cells.begin(), cells.end());
  std::vector<int> order;
  for (const auto& cell : cells) order.push_back(std::get<2>(cell));
  return order;
}

void CollectLayout(const QLayout& layout, std::vector<QWidget*>& controls) {
  std::vector<int> order;
  if (const auto* grid = qobject_cast<const QGridLayout*>(&layout)) {
    order = GridOrder(*grid);
  } else {
    for (int index = 0; index < layout.count(); ++index) order.push_back(index);
  }
  for (int index : order) CollectItem(*layout.itemAt(index), controls);
}

}  // namespace

std::vector<QWidget*> ControlsInLayoutOrder(const QLayout& layout) {
  std::vector<QWidget*> controls;
  CollectLayout(layout, controls);
  return controls;
}

void SetTabOrderFromLayout(QWidget& page) {
  if (page.layout() == nullptr) return;
  const std::vector<QWidget*> controls = ControlsInLayoutOrder(*page.layout());
  for (size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}
