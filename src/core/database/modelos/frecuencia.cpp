/*
 * Maps each recurrence value to its stored code and its translated label, and maps a code back to
 * a value. desdeCodigo walks valores in order and compares codes exactly, so the stored text must
 * match in case.
 */
#include "database/modelos/frecuencia.h"

#include <QCoreApplication>

QString Frecuencia::codigo() const
{
    switch (_valor) {
    case diaria: return QStringLiteral("diaria");
    case semanal: return QStringLiteral("semanal");
    case quincenal: return QStringLiteral("quincenal");
    case mensual: return QStringLiteral("mensual");
    case anual: return QStringLiteral("anual");
    }
    // Reached only for a value outside the enum, which then reads as monthly.
    return QStringLiteral("mensual");
}

QString Frecuencia::etiqueta() const
{
    switch (_valor) {
    case diaria: return QCoreApplication::translate("Frecuencia", "Daily");
    case semanal: return QCoreApplication::translate("Frecuencia", "Weekly");
    case quincenal: return QCoreApplication::translate("Frecuencia", "Biweekly");
    case mensual: return QCoreApplication::translate("Frecuencia", "Monthly");
    case anual: return QCoreApplication::translate("Frecuencia", "Annual");
    }
    return QCoreApplication::translate("Frecuencia", "Monthly");
}

Frecuencia Frecuencia::desdeCodigo(const QString &codigo)
{
    for (const Frecuencia &f : valores()) {
        if (f.codigo() == codigo)
            return f;
    }
    return mensual;
}

const QList<Frecuencia> &Frecuencia::valores()
{
    // Built once, on the first call; desdeCodigo relies on this list holding all five values.
    static const QList<Frecuencia> todos{diaria, semanal, quincenal, mensual, anual};
    return todos;
}
