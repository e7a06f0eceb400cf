#include "label/model/ElementKind.h"

namespace {

struct KindNames {
    ElementKind kind;
    const char *key;
    const char *databaseType;
};

constexpr std::array<KindNames, 7> kKindNames = {{
    {ElementKind::Text, "text", "Text"},
    {ElementKind::Barcode, "barcode", "Barcode"},
    {ElementKind::Qrcode, "qrcode", "Qrcode"},
    {ElementKind::Image, "image", "Image"},
    {ElementKind::Shape, "shape", "Shape"},
    {ElementKind::Emoji, "emoji", "Emoji"},
    {ElementKind::Table, "table", "Table"},
}};

const KindNames &namesOf(ElementKind kind)
{
    return kKindNames[static_cast<std::size_t>(kind)];
}

} // namespace

QString kindKey(ElementKind kind)
{
    return QString::fromLatin1(namesOf(kind).key);
}

QString databaseType(ElementKind kind)
{
    return QString::fromLatin1(namesOf(kind).databaseType);
}

std::optional<ElementKind> kindFromKey(QStringView key)
{
    for (const KindNames &names : kKindNames) {
        if (key == QLatin1String(names.key))
            return names.kind;
    }
    return std::nullopt;
}

std::optional<ElementKind> kindFromDatabaseType(QStringView type)
{
    for (const KindNames &names : kKindNames) {
        if (type == QLatin1String(names.databaseType))
            return names.kind;
    }
    return std::nullopt;
}
