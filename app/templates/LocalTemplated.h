// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class LocalTemplateCard;
class QGridLayout;
class QScrollArea;

// The "Local Template" page: the saved templates as a grid of cards, three
// to a row. It shows SaveFunctionProvider's list, refreshes it each time it
// is shown (and takes the keyboard focus then), and rebuilds on every
// notification. A card opens its template on the label screen; its delete
// button asks before it deletes.
class LocalTemplated : public QWidget {
    Q_OBJECT
  public:
    explicit LocalTemplated(QWidget *parent = nullptr);

    const QList<LocalTemplateCard *> &cards() const { return cards_; }

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    void rebuild();
    void askToDelete(int templateId, const QString &name);
    void sizeCards();

    QScrollArea *scroll_;
    QWidget *grid_;
    QGridLayout *layout_;
    QList<LocalTemplateCard *> cards_;
};
