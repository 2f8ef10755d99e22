#pragma once
// The start and stop pictures of the link test dialogs, drawn rather than loaded: green
// reading "Start BIST" or "Start SERT", red reading "Stop BIST" or "Stop SERT".
#include <QPixmap>
#include <cstdint>

QSize LinkTestPictureSize();
// By picture number (picture_id in platform/qt/DialogTemplates.h); an unknown number draws
// an empty gray picture.
QPixmap LinkTestPicture(int32_t pictureId);
