// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/emoji/EmojiRepository.h"

#include <QCache>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>

// The small pictures of the icon dialog's grid. Only the pictures asked for
// (those in view) are fetched, at most kMaxInFlight at a time over one shared
// network access manager, decoded on a worker and kept at the shown size; at
// most kMaxKept are kept, the least recently used going first. A picture that
// cannot be fetched or decoded is kept as empty (the failure goes to the
// debug log), so scrolling back does not ask again while it is kept.
class IconPictureLoader : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMaxInFlight = 4;
    static constexpr int kMaxKept = 256;
    static constexpr int kPictureEdge = 90;

    explicit IconPictureLoader(QObject *parent = nullptr);
    ~IconPictureLoader() override;

    // The pictures wanted now, most urgent first. Replaces the previous wish:
    // waiting fetches not in it are dropped; fetches under way finish.
    void want(const QStringList &urls);
    // The picture of `url` at the shown size; empty until it arrived.
    QPixmap picture(const QString &url) const;

    QNetworkAccessManager &network() { return network_; }

    // For watching the bounds: fetches under way, the most there ever were,
    // fetches started, and pictures kept.
    int inFlight() const { return int(running_.size()); }
    int peakInFlight() const { return peakInFlight_; }
    int started() const { return started_; }
    int kept() const { return int(pictures_.size()); }

  signals:
    void pictureReady(const QString &url);

  private:
    void startWaiting();
    void start(const QString &url);
    void finish(const QString &url, const QPixmap &picture);

    EmojiRepository repository_;
    QCache<QString, QPixmap> pictures_{kMaxKept};
    QStringList waiting_;
    QSet<QString> running_;
    int peakInFlight_ = 0;
    int started_ = 0;
    bool closing_ = false;
    // Last, so it goes first: the fetches it still carries fail while the
    // members above are there to see closing_.
    QNetworkAccessManager network_;
};
