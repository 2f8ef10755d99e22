#pragma once
// What the MUX and Events pages share at their top: the "Select Analyzer:" list of the
// groups in use, which remembers the selected analyzer and its group, and the three picture
// frames (pods; connector split or interposer footprint; midbus footprint).
#include <QString>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLayout;
class QWidget;
class ProbeView;
class CvxTamberSetup;

class AnalyzerPanel {
 public:
  // Makes the controls as children of the page.
  explicit AnalyzerPanel(QWidget& page);

  // The list and its label in a row, and the picture frames in a row.
  QLayout* ListRow() const;
  QLayout* PictureRow() const;

  // Runs after the user selected an analyzer and the panel stored its position and group.
  void OnSelected(std::function<void()> handler);
  // Refills the list; the remembered position stays only while it still shows the remembered
  // group, else both go back to 0.
  void RefillList(const CvxTamberSetup& setup, const ProbeView* probe);
  void RefreshPictures(const CvxTamberSetup& setup);
  void HidePictures();
  int Group() const { return group_; }

 private:
  QComboBox* list_;
  std::array<QLabel*, 3> pictures_{};
  QLayout* listRow_;
  QLayout* pictureRow_;
  int position_ = 0;
  int group_ = 0;
};

// The analyzer list's text for a group: its module's name, else the group's no-analyzer text.
QString AnalyzerName(const ProbeView* probe, int group);
