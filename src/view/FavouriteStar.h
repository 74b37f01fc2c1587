// The star beside a question in the browser and the practice sheet: "☆ 收藏" puts the question
// among the favourites (收藏), "★ 已收藏" takes it out again.
#pragma once

#include <QPushButton>

class FavouriteStar : public QPushButton {
    Q_OBJECT
  public:
    FavouriteStar(QWidget* parent, int x, int y, int w, int h);
    // Shows the star of a question; 0 when no question is on screen. Disabled on a bank that
    // cannot keep favourites (read-only).
    void showFor(int subid);
    void toggle();
    int subid() const { return subid_; }

  private:
    void paintState(bool starred);
    int subid_ = 0;
};
