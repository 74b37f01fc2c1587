// The picture box of a question display: loads a picture file and places it by the
// 4000-byte rule (larger files are stretched) and the box's own centring and proportion.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    struct Style {
        bool centred = false;      // unstretched pictures centred, else from the top-left corner
        bool proportional = false; // stretching keeps the aspect ratio; oversized pictures shrink
    };

    explicit PictureBox(Style style, QWidget* parent = nullptr);

    // A picture that opens its enlarge window: reached with Tab, opened with Enter or Space.
    void setClickable(bool clickable);
    bool clickable() const { return clickable_; }

    // Loads the file and sets stretching by its size (FileSizeOf > 4000 bytes).
    // Returns false, leaving the box empty, when the file cannot be read as a picture.
    bool loadFile(const QString& path);
    void clear();
    bool stretch() const { return stretch_; }
    bool hasPicture() const { return !pixmap_.isNull(); }
    QSize pictureSize() const { return pixmap_.size(); }
    // Where the picture is drawn inside the box, in box coordinates.
    QRect pictureRect() const { return placement(pixmap_.size(), size(), stretch_, style_); }

    // The placement arithmetic: fitting keeps the ratio with truncated sizes and offsets of half
    // the leftover, rounded down.
    static QRect placement(QSize picture, QSize box, bool stretch, Style style);
    static QSize fit(QSize picture, QSize box);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Style style_;
    QPixmap pixmap_;
    bool stretch_ = false;
    bool clickable_ = false;
};
