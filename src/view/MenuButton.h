// A picture button of the main menu: a blue bar carrying an icon and its label in white. Given
// pictures of its looks (drawn beforehand) it shows the one for its state instead of drawing
// itself, so that showing it needs neither its style's painting nor the label's bold font; it
// keeps its text and icon for the keyboard and screen readers all the same.
#pragma once

#include <QPixmap>
#include <QPushButton>

#include <array>
#include <functional>

class MenuButton : public QPushButton {
    Q_OBJECT
  public:
    // Its looks: plain, under the mouse, held down, each without and with the keyboard focus.
    enum Look { Plain, Hover, Down, FocusPlain, FocusHover, FocusDown };
    static constexpr int kLooks = 6;
    using Pictures = std::function<QPixmap(Look)>;

    MenuButton(const QString& text, QWidget* parent);
    // `pictures(look)` gives the picture of a look, or a null pixmap; each is asked for once, when
    // first shown. Without one for the look it is in, the button draws itself; without one for
    // the plain look (or without `pictures`) it takes the style it needs for that.
    void setPictures(Pictures pictures);
    // The look the button is in now.
    Look look() const;
    // Puts the button in a look, as the mouse and the keyboard would (to draw its pictures).
    void putInLook(Look look);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Pictures pictures_;
    std::array<QPixmap, kLooks> shown_;
    std::array<bool, kLooks> asked_{};
};
