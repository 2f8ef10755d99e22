#pragma once
// The pictures across the top of the MUX and Events pages, drawn rather than loaded: the
// analyzer pods that carry the selected group, the probe connector split or the slot
// interposer's lane footprint with the selected group highlighted, and the midbus
// connector's lane footprint. Also the MUX page's status pictures.
#include <QPixmap>
#include <cstdint>
#include <optional>

#include "ui/MuxLayout.h"

// A row of sixteen pods with the group's pods filled and labelled with the group letter and
// the range; without pods, the row with a question mark.
QPixmap PodsPicture(int group, std::optional<PodRange> pods);
// What the pods picture says: "W: Pods 1-4", or "?" without pods.
QString PodsText(int group, std::optional<PodRange> pods);
// The interposers' lane footprint (cable 0, 2, 3, 4, 5), the group's lanes highlighted; for
// every other cable the connector split of the PhysMode with the group highlighted (the
// question-mark connector for a PhysMode without one).
QPixmap GroupFootprintPicture(uint32_t cableType, uint32_t physMode, int group);
// The midbus connector's two rows of lanes, Q N L J H F D B over P M K I G E C A, with the
// given channels highlighted.
QPixmap MidbusFootprintPicture(ChannelSet highlighted);
// Green with "MUX Config Complete", red with "MUX Config Incomplete".
QPixmap MuxStatusPicture(bool complete);
// The size the three frames make room for.
QSize PodsPictureSize();
QSize FootprintPictureSize();
QSize MidbusPictureSize();
QSize MuxStatusPictureSize();
