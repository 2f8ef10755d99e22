#include "platform/qt/Mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

constexpr char kSkipProperty[] = "vxNoMnemonic";

bool TakesFocus(const QWidget& widget) { return (widget.focusPolicy() & Qt::TabFocus) != 0; }

bool Usable(QChar c) { return c.isLetterOrNumber(); }

// The characters a text can give, in text order, without the '&' marks.
QString Candidates(const QString& text) {
  QString out;
  for (QChar c : WithoutMnemonic(text))
    if (Usable(c) && !out.contains(c.toUpper())) out += c.toUpper();
  return out;
}

// Kuhn's augmenting paths: text i takes a character, moving earlier texts to another of
// theirs when that frees one.
class LetterMatching {
 public:
  LetterMatching(const QStringList& texts, const QString& taken) : taken_(taken.toUpper()) {
    for (const QString& text : texts) candidates_.push_back(Candidates(text));
    chosen_.assign(candidates_.size(), QChar());
    for (size_t i = 0; i < candidates_.size(); ++i) {
      std::vector<bool> seen(candidates_.size(), false);
      Place(i, seen);
    }
  }
  QChar Chosen(size_t i) const { return chosen_[i]; }

 private:
  bool Place(size_t i, std::vector<bool>& seen) {
    for (QChar c : candidates_[i]) {
      if (taken_.contains(c)) continue;
      const size_t holder = Holder(c);
      if (holder == candidates_.size()) {
        chosen_[i] = c;
        return true;
      }
      if (seen[holder]) continue;
      seen[holder] = true;
      if (Place(holder, seen)) {
        chosen_[i] = c;
        return true;
      }
    }
    return false;
  }
  size_t Holder(QChar c) const {
    for (size_t i = 0; i < chosen_.size(); ++i)
      if (chosen_[i] == c) return i;
    return chosen_.size();
  }

  QString taken_;
  std::vector<QString> candidates_;
  std::vector<QChar> chosen_;
};

QString Marked(const QString& text, QChar letter) {
  QString plain = WithoutMnemonic(text);
  if (letter.isNull()) return plain.replace('&', "&&");
  QString out;
  bool placed = false;
  for (QChar c : plain) {
    if (c == '&') {
      out += "&&";
      continue;
    }
    if (!placed && c.toUpper() == letter) {
      out += '&';
      placed = true;
    }
    out += c;
  }
  return out;
}

// A set of radio buttons in a titled box is reached by the box's letter (the focus lands on
// the checked one, the arrow keys choose): one letter a set, as the Debug page's sets and its
// other controls together outnumber the letters a window has.
bool InTitledBox(const QWidget& control) {
  const auto* box = qobject_cast<const QGroupBox*>(control.parentWidget());
  return qobject_cast<const QRadioButton*>(&control) != nullptr && box != nullptr && !box->title().isEmpty();
}

bool Labelled(const QWidget& control, const std::vector<const QWidget*>& buddies) {
  if (SkipsMnemonic(control)) return false;
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
    return !button->text().isEmpty() && !InTitledBox(control);
  return std::find(buddies.begin(), buddies.end(), &control) != buddies.end();
}

// A group box's title is the label of what in it has none of its own (a text box, a set of
// radio buttons, the lane boxes); a box whose controls carry their own letters needs none.
bool HoldsUnlabelledControl(const QGroupBox& box) {
  std::vector<const QWidget*> buddies;
  for (const QLabel* label : box.findChildren<QLabel*>())
    if (label->buddy() != nullptr) buddies.push_back(label->buddy());
  for (const QWidget* child : box.findChildren<QWidget*>()) {
    if (!TakesFocus(*child) || !child->isVisibleTo(&box) || child->focusProxy() != nullptr) continue;
    const QWidget* owner = child->parentWidget();
    while (owner != nullptr && owner != &box && qobject_cast<const QGroupBox*>(owner) == nullptr)
      owner = owner->parentWidget();
    if (owner == &box && !Labelled(*child, buddies)) return true;
  }
  return false;
}

void SetText(QWidget& control, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) button->setText(text);
  if (auto* box = qobject_cast<QGroupBox*>(&control)) box->setTitle(text);
  if (auto* label = qobject_cast<QLabel*>(&control)) label->setText(text);
}

struct LabelledControl {
  QWidget* control;
  QString text;
};

// The labelled controls under part, with their texts.
std::vector<LabelledControl> LabelledControls(QWidget& part) {
  std::vector<LabelledControl> out;
  for (QWidget* child : part.findChildren<QWidget*>()) {
    if (SkipsMnemonic(*child) || !child->isVisibleTo(&part)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(child);
        button && !button->text().isEmpty() && !InTitledBox(*button))
      out.push_back({child, button->text()});
    if (auto* box = qobject_cast<QGroupBox*>(child);
        box && !box->title().isEmpty() && HoldsUnlabelledControl(*box))
      out.push_back({child, box->title()});
    if (auto* label = qobject_cast<QLabel*>(child);
        label && label->buddy() != nullptr && TakesFocus(*label->buddy()) && !SkipsMnemonic(*label->buddy()))
      out.push_back({child, label->text()});
  }
  return out;
}

}  // namespace

QChar MnemonicOf(const QString& text) {
  for (qsizetype at = text.indexOf('&'); at >= 0 && at + 1 < text.size(); at = text.indexOf('&', at + 2))
    if (text[at + 1] != '&') return text[at + 1].toUpper();
  return QChar();
}

QString WithoutMnemonic(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool mark = text[i] == '&';
    if (mark && i + 1 < text.size() && text[i + 1] == '&')
      ++i;
    else if (mark)
      continue;
    out += text[i];
  }
  return out;
}

QStringList WithMnemonics(const QStringList& texts, const QString& taken) {
  const LetterMatching matching(texts, taken);
  QStringList out;
  for (qsizetype i = 0; i < texts.size(); ++i) out.push_back(Marked(texts[i], matching.Chosen(size_t(i))));
  return out;
}

void GiveMnemonics(QWidget& part, const QString& taken) {
  const std::vector<LabelledControl> controls = LabelledControls(part);
  QStringList texts;
  for (const LabelledControl& control : controls) texts.push_back(control.text);
  const QStringList marked = WithMnemonics(texts, taken);
  for (size_t i = 0; i < controls.size(); ++i)
    if (marked[qsizetype(i)] != controls[i].text) SetText(*controls[i].control, marked[qsizetype(i)]);
}

void SkipMnemonic(QWidget& control) { control.setProperty(kSkipProperty, true); }

bool SkipsMnemonic(const QWidget& control) { return control.property(kSkipProperty).toBool(); }
