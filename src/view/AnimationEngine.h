// The seam between the program and the animation module. The module holds the browser engine
// (the only user of Qt WebEngine) and is loaded on first use, so that starting the program does
// not pay for the engine's libraries.
#pragma once

#include <QString>
#include <QWidget>
#include <QtPlugin>

// One page area: shows one page of the flash/ folder at a time.
class AnimationPane : public QWidget {
  public:
    using QWidget::QWidget;
    // Shows `name` (a path relative to `flashFolder`) in a fresh page; the old page is unloaded.
    virtual void load(const QString& flashFolder, const QString& name) = 0;
    // Unloads the page: nothing of it keeps running.
    virtual void unload() = 0;
    // Stops loading the current page.
    virtual void stopLoading() = 0;
};

class AnimationEngine {
  public:
    virtual ~AnimationEngine() = default;
    // Starts the engine and its first page process ahead of the first page.
    virtual void warmUp() = 0;
    virtual AnimationPane* createPane(QWidget* parent) = 0;
};

#define AnimationEngine_iid "theoryexam.AnimationEngine/1"
Q_DECLARE_INTERFACE(AnimationEngine, AnimationEngine_iid)

// File name of the module, found beside the executable.
inline constexpr const char* kAnimationModuleName = "animationengine.so";
