/*
 * Gives translated names for the three transaction types and looks up account or category names by
 * id, with "?" when there is no name to show.
 */
#include "features/transacciones/textos_transaccion.h"
#include "database/modelos/transaccion.h"

#include <QCoreApplication>

namespace textos_transaccion {

QString tipo(const QString &tipo)
{
    if (tipo == TipoTransaccion::ingreso)
        return QCoreApplication::translate("TipoTransaccion", "Income");
    if (tipo == TipoTransaccion::gasto)
        return QCoreApplication::translate("TipoTransaccion", "Expense");
    if (tipo == TipoTransaccion::transferencia)
        return QCoreApplication::translate("TipoTransaccion", "Transfer");
    // Any other type text comes back unchanged and untranslated.
    return tipo;
}

QString nombreO(const QHash<qint64, QString> &nombres, const std::optional<qint64> &id)
{
    if (!id)
        return QStringLiteral("?");
    // An id that is present but missing from the map also gives "?".
    return nombres.value(*id, QStringLiteral("?"));
}

} // namespace textos_transaccion
