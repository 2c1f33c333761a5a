/*
 * Remembers, for each file layout, how statement import last handled it. The settings are kept as
 * a compact JSON object under a key built from the layout's hashed text. formato parses that
 * object back, and guardarFormato writes only the fields that differ from their defaults, so both
 * must agree on the field names cuenta, mapeo, orden and invertir.
 */
#include "preferencias/preferencias_importacion.h"

#include "preferencias/almacen_preferencias.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <exception>

namespace {
// A header row can be long and hold anything: the key is its digest.
QString clave(const QString &disposicion)
{
    return QString::fromLatin1(PreferenciasImportacion::kPrefijoFormato)
           + QString::fromLatin1(QCryptographicHash::hash(disposicion.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}
} // namespace

std::optional<RecuerdoFormato> PreferenciasImportacion::formato(const QString &disposicion) const
{
    const std::optional<QString> texto = AlmacenPreferencias::instancia().texto(clave(disposicion));
    if (!texto)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(texto->toUtf8());
    // Stored text that is not a JSON object reads as nothing remembered rather than as defaults.
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    RecuerdoFormato r;
    // JSON numbers are doubles, so the account id is written and read as one; a missing or
    // non-numeric value leaves cuenta empty.
    if (o.value(QStringLiteral("cuenta")).isDouble())
        r.cuenta = qint64(o.value(QStringLiteral("cuenta")).toDouble());
    r.mapeoCsv = o.value(QStringLiteral("mapeo")).toString();
    r.orden = o.value(QStringLiteral("orden")).toString();
    r.invertirSignos = o.value(QStringLiteral("invertir")).toBool();
    return r;
}

bool PreferenciasImportacion::guardarFormato(const QString &disposicion, const RecuerdoFormato &recuerdo) const
{
    QJsonObject o;
    if (recuerdo.cuenta)
        o.insert(QStringLiteral("cuenta"), double(*recuerdo.cuenta));
    if (!recuerdo.mapeoCsv.isEmpty())
        o.insert(QStringLiteral("mapeo"), recuerdo.mapeoCsv);
    if (!recuerdo.orden.isEmpty())
        o.insert(QStringLiteral("orden"), recuerdo.orden);
    if (recuerdo.invertirSignos)
        o.insert(QStringLiteral("invertir"), true);
    // Only a std::exception from the store is caught; it is logged and turned into false.
    try {
        AlmacenPreferencias::instancia().guardarTexto(clave(disposicion), QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        return true;
    } catch (const std::exception &e) {
        qDebug().noquote() << "[Importación] No se pudo recordar el formato del archivo:" << e.what();
        return false;
    }
}
