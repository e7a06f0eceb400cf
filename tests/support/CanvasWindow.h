// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QSize>
#include <QWidget>

#include <memory>

class AppStateRegistry;
class ObservableState;
class TeamPlateContainer;

// A window holding the label canvas of an empty 50 × 30 mm label, on a state
// registry of its own (the application must exist). The canvas rebuilds when
// the selection rules change and on every state given to rebuildOn(). Tests
// may add widgets to window() before show(). The window goes before the
// registry whose state objects its widgets observe.
class CanvasWindow {
  public:
    explicit CanvasWindow(QSize size);
    ~CanvasWindow();
    CanvasWindow(const CanvasWindow &) = delete;
    CanvasWindow &operator=(const CanvasWindow &) = delete;

    QWidget *window() const { return window_.get(); }
    TeamPlateContainer *canvas() const { return canvas_; }

    void rebuildOn(ObservableState &state);
    // Shows the window; false when it was not exposed in time.
    [[nodiscard]] bool show();

  private:
    std::unique_ptr<AppStateRegistry> registry_;
    std::unique_ptr<QWidget> window_;
    TeamPlateContainer *canvas_ = nullptr;
};
