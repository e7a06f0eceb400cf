// SPDX-License-Identifier: Apache-2.0
#include "support/CanvasWindow.h"

#include "label/CommonFunctionProvider.h"
#include "label/LabelPrinterProvider.h"
#include "label/TeamPlateContainer.h"
#include "label/model/LabelModel.h"
#include "shell/AppStateRegistry.h"
#include "shell/ObservableState.h"
#include "shell/Providers.h"

#include <QTest>

// Builds a test window around the label canvas from fresh shared state. The label is emptied and
// its size set before the canvas is created, so the canvas starts from them. The window owns the
// canvas, whose raw pointer is valid until the window goes.
CanvasWindow::CanvasWindow(QSize size)
{
    labelModel() = LabelModel{};
    registry_ = std::make_unique<AppStateRegistry>();
    LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    printer.labelWidth = 50;
    printer.labelHeight = 30;
    window_ = std::make_unique<QWidget>();
    window_->resize(size);
    canvas_ = new TeamPlateContainer(window_.get());
    rebuildOn(Providers::commonProvider());
}

CanvasWindow::~CanvasWindow()
{
    window_.reset();
    registry_.reset();
}

void CanvasWindow::rebuildOn(ObservableState &state)
{
    // With the canvas as context object, the connection ends when the canvas is destroyed.
    QObject::connect(&state, &ObservableState::changed, canvas_,
                     [canvas = canvas_] { canvas->rebuild(); });
}

bool CanvasWindow::show()
{
    window_->show();
    return QTest::qWaitForWindowExposed(window_.get());
}
