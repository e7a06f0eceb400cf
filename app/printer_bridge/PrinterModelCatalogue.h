// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/SelectPrintModel.h"

#include <QFuture>
#include <QList>
#include <QStringList>

#include <memory>

class BaseApiServices;
class QJsonValue;

// The catalogue answer as models, in catalogue order. Anything but a JSON
// array of objects with fields of the right types throws CatalogueFormatError.
QList<SelectPrintModel> printModelsFromJson(const QJsonValue &answer);

// The models of the catalogue that belong to attached devices, and the
// device positions they matched.
struct AttachedModels {
    QList<SelectPrintModel> models; // catalogue order, one per product id
    QList<int> positions;           // in the order first matched, no repeats
};

// A model matches when its pidNo equals an entry of the device list exactly
// (letter case included); it matches that entry's first position. Of models
// sharing a pidNo (letter case ignored) only the first is kept.
AttachedModels attachedModels(const QList<SelectPrintModel> &catalogue,
                              const QStringList &printerList);

// Fetches the printer model catalogue from the catalogue service.
class PrintModelRepository {
  public:
    // Through the catalogue service (NetworkApiService).
    PrintModelRepository();
    explicit PrintModelRepository(std::unique_ptr<BaseApiServices> service);
    ~PrintModelRepository();

    // GET "/qvx/allModelInfo"; fails with the client's exceptions or
    // CatalogueFormatError.
    QFuture<QList<SelectPrintModel>> fetchPrinterModel();

  private:
    std::unique_ptr<BaseApiServices> service_;
};
