// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

// Base of every long-lived state object. Observers connect to changed();
// every operation of a subclass ends with notifyListeners(), also when it
// changed nothing, so screens can simply rebuild on each notice.
class ObservableState : public QObject {
    Q_OBJECT
  public:
    explicit ObservableState(QObject *parent = nullptr);
    ~ObservableState() override;

    void notifyListeners();

  signals:
    void changed();
};
