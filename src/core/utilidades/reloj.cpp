/*
 * Answers now and today from one shared optional moment, falling back to the system time while
 * none is set.
 */
#include "utilidades/reloj.h"

std::optional<QDateTime> &Reloj::fijo()
{
    static std::optional<QDateTime> momento;
    return momento;
}

QDateTime Reloj::ahora()
{
    return fijo() ? *fijo() : QDateTime::currentDateTime();
}

QDate Reloj::hoy()
{
    return ahora().date();
}

void Reloj::establecer(const QDateTime &momento)
{
    fijo() = momento;
}

void Reloj::restablecer()
{
    fijo().reset();
}
