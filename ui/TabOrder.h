#pragma once
// The keyboard's way through a page: Tab follows the page's layout, top to bottom and left
// to right, rather than the order in which the controls happened to be made.
#include <vector>

class QLayout;
class QWidget;

// The controls that can take focus, in the order of the layout: a box layout's items in
// turn, a grid's row by row, and a box with a layout of its own at its place, with its
// contents.
std::vector<QWidget*> ControlsInLayoutOrder(const QLayout& layout);

// Sets the tab order of the page's controls to their layout order.
void SetTabOrderFromLayout(QWidget& page);
