#include "shell/KeyValueStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

KeyValueStore *openStore = nullptr;

QJsonObject readObject(const QString &filePath)
{
    QFile file(filePath);
    if (filePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug().noquote() << "Error reading the settings file: " + filePath + ": " + error.errorString();
        return {};
    }
    if (!document.isObject()) {
        qDebug().noquote() << "Error reading the settings file: " + filePath + ": not a JSON object";
        return {};
    }
    return document.object();
}

void writeAtomically(const QString &filePath, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        qDebug().noquote() << "Error writing the settings file: " + file.errorString();
}

} // namespace

KeyValueStore::KeyValueStore(const QString &filePath) : m_filePath(filePath), m_values(readObject(filePath))
{
    m_writer.setMaxThreadCount(1);
    if (!openStore && !filePath.isEmpty())
        openStore = this;
}

KeyValueStore::~KeyValueStore()
{
    waitForWrites();
    if (openStore == this)
        openStore = nullptr;
}

std::optional<QString> KeyValueStore::string(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

void KeyValueStore::setString(const QString &key, const QString &value)
{
    m_values.insert(key, value);
    writeInBackground();
}

void KeyValueStore::waitForWrites() { m_writer.waitForDone(); }

void KeyValueStore::writeInBackground()
{
    if (m_filePath.isEmpty())
        return;
    const QByteArray bytes = QJsonDocument(m_values).toJson(QJsonDocument::Compact);
    m_writer.start([path = m_filePath, bytes] { writeAtomically(path, bytes); });
}

QString KeyValueStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/settings.json");
}

KeyValueStore &KeyValueStore::current()
{
    static KeyValueStore memoryOnly{QString()};
    return openStore ? *openStore : memoryOnly;
}
