#pragma once

#include <utility>

#include "util/Observable.h"

/// The window of a view of a local statistic: a `Base` frame that observes the engine while it is
/// open, and rebuilds its `Canvas` whenever the engine has changed. The last observer to leave
/// takes the engine with it.
template <class Engine, class Base, class Canvas>
class EngineFrame : public Base, public Observer<Engine> {
 public:
  ~EngineFrame() override { engine_.removeObserver(this); }

  void update(Engine*) override {
    canvas_->SyncFromEngine();
    this->UpdateView();
  }

 protected:
  template <class... BaseArgs>
  explicit EngineFrame(Engine& engine, BaseArgs&&... base_args)
      : Base(std::forward<BaseArgs>(base_args)...), engine_(engine) {}

  /// The last step of the constructor of the view.
  void ShowView(Canvas* canvas, bool with_legend) {
    canvas_ = canvas;
    engine_.registerObserver(this);
    with_legend ? this->ShowCanvasWithLegend(canvas) : this->ShowCanvas(canvas);
  }

 private:
  Engine& engine_;
  Canvas* canvas_ = nullptr;
};
