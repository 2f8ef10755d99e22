#pragma once
// Choice lists with item data, as every page fills them: refilled from scratch and sized so
// that the drop-down shows every entry without scrolling.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;

struct ChoiceEntry {
  QString text;
  uint32_t data;
};

// Deletes every entry, adds these in order and leaves nothing selected; emits no signal.
void RefillChoiceList(QComboBox& list, const std::vector<ChoiceEntry>& entries);
// Makes the drop-down show at most `entries` entries and scroll the rest, whatever the style
// (styles that open the list as a popup menu would show every entry). RefillChoiceList sizes
// the list again, so this follows every refill.
void ShowAtMost(QComboBox& list, int entries);
// Selects a position; -1 (or a position outside the list) clears the selection. Emits nothing.
void SelectPosition(QComboBox& list, int position);
// Selects the first entry with that item data; false (and no change) when none has it.
bool SelectData(QComboBox& list, uint32_t data);
// The selected entry's item data; empty when nothing is selected.
std::optional<uint32_t> SelectedData(const QComboBox& list);

// Calls handler(item data, position) when the user selects an entry; never for an empty
// list or without a selection.
void OnChoiceSelected(QComboBox& list, std::function<void(uint32_t data, int position)> handler);
