// What a screen reader learns of a picture box: a picture with its name, whether a picture is
// shown and, for the question pictures that enlarge, a press action.
#pragma once

#include <QAccessibleWidget>

class PictureBox;

class PictureBoxAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit PictureBoxAccessible(PictureBox* box);

    // Registers the interface for every PictureBox (once).
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    PictureBox* box() const;
};
