#include "ui/ConnectorPictures.h"

#include <QFont>
#include <QPainter>
#include <array>

#include "model/LaneTables.h"

namespace {

constexpr QSize kPictureSize(132, 50);
constexpr int kMargin = 2;
const QColor kOutline(96, 96, 96);
const QColor kConnectorFill(214, 214, 214);
const QColor kGroupFill(236, 236, 236);
const QColor kHighlightFill(120, 200, 120);

struct Cell {
  int column, row;  // in a grid of columns x rows
  int group;
};

struct Split {
  int columns, rows;
  std::array<Cell, 4> cells;
  int count;
};

constexpr std::array<Split, 4> kSplits = {{
    {1, 1, {{{0, 0, 0}}}, 1},
    {2, 1, {{{0, 0, 2}, {1, 0, 0}}}, 2},
    {1, 2, {{{0, 0, 2}, {0, 1, 0}}}, 2},
    {2, 2, {{{0, 0, 3}, {1, 0, 2}, {0, 1, 1}, {1, 1, 0}}}, 4},
}};

constexpr char16_t kGroupLetters[] = u"WXYZ";

QPixmap BlankPicture() {
  QPixmap picture(kPictureSize);
  picture.fill(Qt::transparent);
  return picture;
}

void SetPixelFont(QPainter& painter, int pixels, bool bold) {
  QFont font = painter.font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  painter.setFont(font);
}

void DrawBox(QPainter& painter, const QRectF& box, const QColor& fill, const QString& text) {
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 3, 3);
  painter.setPen(Qt::black);
  painter.drawText(box, Qt::AlignCenter, text);
}

// The connector body: one outline, or two half connectors with a gap between them.
void DrawConnector(QPainter& painter, const QRectF& area, bool halfMidbus) {
  painter.setPen(QPen(kOutline, 1.5));
  painter.setBrush(kConnectorFill);
  if (!halfMidbus) {
    painter.drawRoundedRect(area, 4, 4);
    return;
  }
  const qreal half = (area.width() - 6) / 2;
  painter.drawRoundedRect(QRectF(area.left(), area.top(), half, area.height()), 4, 4);
  painter.drawRoundedRect(QRectF(area.right() - half, area.top(), half, area.height()), 4, 4);
}

QRectF ConnectorArea() {
  return QRectF(kMargin, kMargin, kPictureSize.width() - 2 * kMargin - 1,
                kPictureSize.height() - 2 * kMargin - 1);
}

QPixmap QuestionMark(bool halfMidbus) {
  QPixmap picture = BlankPicture();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawConnector(painter, ConnectorArea(), halfMidbus);
  SetPixelFont(painter, 24, true);
  painter.setPen(Qt::black);
  painter.drawText(ConnectorArea(), Qt::AlignCenter, QStringLiteral("?"));
  return picture;
}

struct InterposerKind {
  uint32_t cableType;
  const char* width;
  const char* singleSide;  // the x16 interposers feed one group, from one side
};

constexpr InterposerKind kInterposers[] = {
    {0, "x1", nullptr}, {2, "x4", nullptr}, {3, "x8", nullptr}, {4, "x16", "PET"}, {5, "x16", "PER"},
};

const InterposerKind* FindInterposer(uint32_t cableType) {
  for (const InterposerKind& kind : kInterposers)
    if (kind.cableType == cableType) return &kind;
  return nullptr;
}

}  // namespace

QSize ConnectorPictureSize() { return kPictureSize; }

QPixmap ConnectorSplitPicture(int split, bool halfMidbus, int highlightGroup) {
  if (split < 0 || split >= static_cast<int>(kSplits.size())) return QuestionMark(halfMidbus);
  QPixmap picture = BlankPicture();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = ConnectorArea();
  DrawConnector(painter, area, halfMidbus);
  SetPixelFont(painter, 13, true);
  const Split& layout = kSplits[split];
  const QRectF inner = area.adjusted(4, 4, -4, -4);
  const qreal width = inner.width() / layout.columns;
  const qreal height = inner.height() / layout.rows;
  for (int i = 0; i < layout.count; ++i) {
    const Cell& cell = layout.cells[i];
    const QRectF box(inner.left() + cell.column * width + 1, inner.top() + cell.row * height + 1, width - 2,
                     height - 2);
    DrawBox(painter, box, cell.group == highlightGroup ? kHighlightFill : kGroupFill,
            QString(QChar(kGroupLetters[cell.group])));
  }
  return picture;
}

QPixmap InterposerPicture(uint32_t cableType) {
  const InterposerKind* kind = FindInterposer(cableType);
  if (kind == nullptr) return QuestionMark(false);
  QPixmap picture = BlankPicture();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = ConnectorArea();
  // The card edge with the width on the left, the groups it feeds on the right.
  const QRectF card(area.left(), area.top(), 40, area.height());
  painter.setPen(QPen(kOutline, 1.5));
  painter.setBrush(QColor(190, 210, 190));
  painter.drawRoundedRect(card, 4, 4);
  SetPixelFont(painter, 14, true);
  painter.setPen(Qt::black);
  painter.drawText(card, Qt::AlignCenter, QString::fromLatin1(kind->width));

  const QRectF groups(card.right() + 6, area.top(), area.right() - card.right() - 6, area.height());
  DrawConnector(painter, groups, false);
  SetPixelFont(painter, 12, true);
  const QRectF inner = groups.adjusted(3, 3, -3, -3);
  if (kind->singleSide != nullptr) {
    DrawBox(painter, inner, kGroupFill, QStringLiteral("W  %1").arg(QLatin1String(kind->singleSide)));
  } else {
    const qreal half = inner.height() / 2;
    DrawBox(painter, QRectF(inner.left(), inner.top(), inner.width(), half - 1), kGroupFill,
            QStringLiteral("Y  PER"));
    DrawBox(painter, QRectF(inner.left(), inner.top() + half + 1, inner.width(), half - 1), kGroupFill,
            QStringLiteral("W  PET"));
  }
  return picture;
}

QPixmap GroupRowPicture(uint32_t cableType, int row) {
  if (CableClass(cableType) != 0) return InterposerPicture(cableType);
  return ConnectorSplitPicture(row, cableType == 1);
}

QColor RefClockColour(int output) {
  static const std::array<QColor, 4> kColours = {QColor(139, 69, 19), QColor(220, 20, 20),
                                                 QColor(255, 140, 0), QColor(255, 215, 0)};
  return output >= 0 && output < static_cast<int>(kColours.size()) ? kColours[output] : QColor(Qt::gray);
}

QPixmap RefClockSwatch(int output) {
  QPixmap picture(28, 14);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(RefClockColour(output));
  painter.drawRect(QRect(0, 0, picture.width() - 1, picture.height() - 1));
  return picture;
}
