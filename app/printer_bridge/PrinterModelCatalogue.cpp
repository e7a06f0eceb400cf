// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrinterModelCatalogue.h"

#include "server/AppUrl.h"
#include "server/NetworkApiService.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QSet>

// Turns the catalogue service's JSON answer into models and picks out those whose product id
// appears in a list of attached devices. The repository sends the request and chains the parsing
// onto the reply, so a format error thrown here ends up in the returned future instead of reaching
// the caller directly. Matching is a separate step that works on plain lists and needs no network.
QList<SelectPrintModel> printModelsFromJson(const QJsonValue &answer)
{
    if (!answer.isArray())
        throw CatalogueFormatError("The printer model catalogue is not a JSON array");
    QList<SelectPrintModel> models;
    for (const QJsonValue &entry : answer.toArray()) {
        if (!entry.isObject())
            throw CatalogueFormatError("The printer model catalogue holds an entry that is not "
                                       "a JSON object");
        models.append(SelectPrintModel::fromJson(entry.toObject()));
    }
    return models;
}

AttachedModels attachedModels(const QList<SelectPrintModel> &catalogue,
                              const QStringList &printerList)
{
    AttachedModels attached;
    QSet<QString> keptProductIds; // upper-cased
    for (const SelectPrintModel &model : catalogue) {
        // A model without a product id can match no device.
        if (!model.pidNo)
            continue;
        const int position = int(printerList.indexOf(*model.pidNo));
        if (position < 0)
            continue;
        // Recorded before the duplicate check below, so a model that is then dropped can still add
        // its position. With devices "AB1" and "ab1" and a catalogue holding both spellings,
        // positions become 0 and 1 while only the first model is kept.
        if (!attached.positions.contains(position))
            attached.positions.append(position);
        const QString productId = model.pidNo->toUpper();
        if (keptProductIds.contains(productId))
            continue;
        keptProductIds.insert(productId);
        attached.models.append(model);
    }
    return attached;
}

PrintModelRepository::PrintModelRepository() : service_(std::make_unique<NetworkApiService>()) {}

PrintModelRepository::PrintModelRepository(std::unique_ptr<BaseApiServices> service)
    : service_(std::move(service))
{
}

// Defined here because the header only forward-declares BaseApiServices, and unique_ptr needs the
// complete type to delete it.
PrintModelRepository::~PrintModelRepository() = default;

QFuture<QList<SelectPrintModel>> PrintModelRepository::fetchPrinterModel()
{
    return service_->getApiResponse(AppUrl::allModelInfoUrl()).then(printModelsFromJson);
}
