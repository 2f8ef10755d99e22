#include "ui/MuxPictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>

#include "platform/Text.h"
#include "ui/ConnectorPictures.h"
#include "ui/PictureStyle.h"

namespace {

constexpr QSize kPodsSize(298, 50);
constexpr QSize kFootprintSize(250, 50);
constexpr QSize kMidbusSize(140, 50);
constexpr int kStatusHeight = 34;
constexpr int kStatusTextPixels = 12;
constexpr int kStatusMargin = 10;  // between the words and the picture's sides
constexpr int kCells = 16;
constexpr int kCellWidth = 15;
constexpr int kPodWidth = 18;
constexpr int kCellHeight = 18;
using namespace picture_style;

void DrawCell(QPainter& painter, const QRectF& cell, bool filled, const QString& text) {
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(filled ? kHighlightFill : kGroupFill);
  painter.drawRect(cell);
  painter.setPen(Qt::black);
  painter.drawText(cell, Qt::AlignCenter, text);
}

// The left edge of a row of sixteen cells centred in the picture.
qreal RowLeft(QSize size, int cells, int cellWidth) { return (size.width() - cells * cellWidth) / 2.0; }

void DrawQuestionMark(QPainter& painter, const QRectF& area) {
  SetPixelFont(painter, 22, true);
  painter.setPen(Qt::black);
  painter.drawText(area, Qt::AlignCenter, QStringLiteral("?"));
}

// Two rows of lane cells on a connector body as wide as the longer row (four cells at
// least), centred in the picture.
void DrawLaneRows(QPainter& painter, QSize size, const std::array<const char16_t*, 2>& rows,
                  ChannelSet highlighted) {
  const VxStringView upper(rows[0]), lower(rows[1]);
  const int cells = static_cast<int>(std::max<size_t>({upper.size(), lower.size(), 4}));
  const qreal left = RowLeft(size, cells, kCellWidth);
  const qreal top = (size.height() - 2 * kCellHeight - 6) / 2.0;
  painter.setPen(QPen(kOutline, 1.5));
  painter.setBrush(kConnectorFill);
  painter.drawRoundedRect(QRectF(left - 3, top - 3, cells * kCellWidth + 6, 2 * kCellHeight + 12), 4, 4);
  SetPixelFont(painter, 10, true);
  for (int row = 0; row < 2; ++row) {
    const VxStringView letters = row == 0 ? upper : lower;
    const qreal offset = (cells - static_cast<qreal>(letters.size())) * kCellWidth / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
      const std::optional<uint32_t> channel = ChannelOfLetter(letters[i]);
      const bool lit = channel && (highlighted >> *channel) & 1;
      const QRectF cell(left + offset + static_cast<qreal>(i) * kCellWidth, top + row * (kCellHeight + 6),
                        kCellWidth, kCellHeight);
      DrawCell(painter, cell, lit, QString(QChar(letters[i])));
    }
  }
}

struct InterposerFootprint {
  uint32_t cableType;
  std::array<const char16_t*, 2> rows;  // upper, lower
};
constexpr char16_t kAllLanes[] = u"ACEGIKMPBDFHJLNQ";
constexpr InterposerFootprint kInterposerFootprints[] = {
    {0, {u"B", u"A"}},     {2, {u"BDFH", u"ACEG"}}, {3, {u"BDFHJLNQ", u"ACEGIKMP"}},
    {4, {u"", kAllLanes}}, {5, {kAllLanes, u""}},
};

}  // namespace

QSize PodsPictureSize() { return kPodsSize; }
QSize FootprintPictureSize() { return kFootprintSize; }
QSize MidbusPictureSize() { return kMidbusSize; }
// The status words in the font the picture draws them with.
QFont StatusFont() {
  QFont font;
  font.setPixelSize(kStatusTextPixels);
  font.setBold(true);
  return font;
}

QString StatusText(bool complete) {
  return complete ? QStringLiteral("MUX Config Complete") : QStringLiteral("MUX Config Incomplete");
}

// Both states share one size, as wide as the longer words need.
QSize MuxStatusPictureSize() {
  const QFontMetrics metrics(StatusFont());
  const int words = std::max(metrics.boundingRect(StatusText(true)).width(),
                             metrics.boundingRect(StatusText(false)).width());
  return QSize(words + 2 * kStatusMargin, kStatusHeight);
}

QPixmap PodsPicture(int group, std::optional<PodRange> pods) {
  QPixmap picture = BlankPicture(kPodsSize);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal left = RowLeft(kPodsSize, kCells, kPodWidth);
  const qreal top = kPodsSize.height() - kCellHeight - 4;
  SetPixelFont(painter, 9, false);
  for (int pod = 1; pod <= kCells; ++pod) {
    const bool carries = pods && pod >= pods->first && pod <= pods->last;
    DrawCell(painter, QRectF(left + (pod - 1) * kPodWidth, top, kPodWidth, kCellHeight), carries,
             QString::number(pod));
  }
  const QRectF label(0, 0, kPodsSize.width(), top - 2);
  if (!pods || group < 0 || group > 3) {
    DrawQuestionMark(painter, label);
    return picture;
  }
  SetPixelFont(painter, 13, true);
  painter.setPen(Qt::black);
  painter.drawText(label, Qt::AlignCenter, PodsText(group, pods));
  return picture;
}

QString PodsText(int group, std::optional<PodRange> pods) {
  if (!pods || group < 0 || group > 3) return QStringLiteral("?");
  return QStringLiteral("%1: Pods %2-%3").arg(QChar(kGroupLetters[group])).arg(pods->first).arg(pods->last);
}

QPixmap GroupFootprintPicture(uint32_t cableType, uint32_t physMode, int group) {
  for (const InterposerFootprint& footprint : kInterposerFootprints) {
    if (footprint.cableType != cableType) continue;
    QPixmap picture = BlankPicture(kFootprintSize);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawLaneRows(painter, kFootprintSize, footprint.rows, GroupChannels(cableType, physMode, group));
    return picture;
  }
  return ConnectorSplitPicture(physMode < 4 ? static_cast<int>(physMode) : -1, cableType == 1, group);
}

QPixmap MidbusFootprintPicture(ChannelSet highlighted) {
  QPixmap picture = BlankPicture(kMidbusSize);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawLaneRows(painter, kMidbusSize, {u"QNLJHFDB", u"PMKIGECA"}, highlighted);
  return picture;
}

QPixmap MuxStatusPicture(bool complete) {
  const QSize size = MuxStatusPictureSize();
  QPixmap picture = BlankPicture(size);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(complete ? QColor(60, 170, 60) : QColor(200, 40, 40));
  painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
  painter.setFont(StatusFont());
  painter.setPen(Qt::white);
  painter.drawText(picture.rect(), Qt::AlignCenter, StatusText(complete));
  return picture;
}
