#include "database/respaldo_migracion.h"

#include "database/errores.h"
#include "database/esquema.h"
#include "database/sql.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

int leerVersion(const QString &ruta)
{
    SQLite::Database db(ruta.toStdString(), SQLite::OPEN_READONLY);
    return sql::userVersion(db);
}

// Writes under a temporary name and renames at the end, so an interrupted
// copy never leaves a truncated file under the final name.
void copiarCompleto(const QString &origen, const QString &destino)
{
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ErrorOrdavi(entrada.errorString());
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly))
        throw ErrorOrdavi(salida.errorString());
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(1 << 20);
        if (bloque.isEmpty() && entrada.error() != QFileDevice::NoError)
            throw ErrorOrdavi(entrada.errorString());
        if (salida.write(bloque) != bloque.size())
            throw ErrorOrdavi(salida.errorString());
    }
    if (!salida.commit())
        throw ErrorOrdavi(salida.errorString());
}

} // namespace

QString rutaRespaldoMigracion(const QString &ruta, int version)
{
    const QFileInfo info(ruta);
    const QString sufijo = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_pre_migracion_v") + QString::number(version) + sufijo);
}

std::optional<QString> respaldarAntesDeMigrar(const QString &ruta)
{
    if (!QFileInfo::exists(ruta))
        return std::nullopt;
    try {
        const int version = leerVersion(ruta);
        if (version < 1 || version > esquema::kVersionActual - 1)
            return std::nullopt;
        const QString copia = rutaRespaldoMigracion(ruta, version);
        if (QFileInfo::exists(copia))
            return copia;
        copiarCompleto(ruta, copia);
        qDebug().noquote() << QStringLiteral("[BD] Respaldo pre-migración v%1→v%2: %3").arg(version).arg(esquema::kVersionActual).arg(copia);
        return copia;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[BD] No se pudo respaldar antes de migrar: %1").arg(textoDeError(e));
        return std::nullopt;
    }
}
