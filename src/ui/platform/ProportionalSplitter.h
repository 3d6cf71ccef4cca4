#pragma once
// A splitter of two widgets that keeps their proportion when it grows or shrinks, and says
// when the player moved its handle, so the owner can remember the proportion.
#include <QSplitter>

class TProportionalSplitter : public QSplitter {
  Q_OBJECT
 public:
  TProportionalSplitter(Qt::Orientation Orientation, QWidget* Parent = nullptr);
  // The first widget's part of the room, above 0 and below 1.
  double Share() const { return FFirstShare; }
  void SetShare(double Share);

 signals:
  void ShareMoved(double Share);

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void ApplyShare();
  double FFirstShare = 0.5;
};
