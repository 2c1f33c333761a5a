#include "preferencias/preferencias_importacion.h"

#include "preferencias/almacen_preferencias.h"

#include <QDebug>
#include <exception>

namespace {
QString clave(qint64 cuentaId)
{
    return QString::fromLatin1(PreferenciasImportacion::kPrefijoMapeoCsv) + QString::number(cuentaId);
}
} // namespace

std::optional<QString> PreferenciasImportacion::mapeoCsv(qint64 cuentaId) const
{
    return AlmacenPreferencias::instancia().texto(clave(cuentaId));
}

bool PreferenciasImportacion::guardarMapeoCsv(qint64 cuentaId, const QString &mapeo) const
{
    try {
        AlmacenPreferencias::instancia().guardarTexto(clave(cuentaId), mapeo);
        return true;
    } catch (const std::exception &e) {
        qDebug().noquote() << "[Importación] No se pudo guardar el mapeo de columnas:" << e.what();
        return false;
    }
}
