/*
 * Ties a screen to the ledger notifier's change signal: a change to a watched table whose sequence
 * number is newer than the one recorded at the last load marks a reload as pending. The reload
 * runs only while the screen is visible and nothing holds it. Otherwise it runs later, on a Show
 * event of the screen or on the last soltar. The subscription is a child of the screen.
 */
#include "ui/navegacion/suscripcion_libro.h"

#include "database/notificador_libro.h"

#include <QEvent>
#include <QWidget>

SuscripcionLibro::SuscripcionLibro(QWidget *pantalla, QSet<QString> tablas, std::function<void()> recargar)
    : QObject(pantalla), _pantalla(pantalla), _tablas(std::move(tablas)), _recargar(std::move(recargar))
{
    _leida = NotificadorLibro::instancia().secuencia();
    connect(&NotificadorLibro::instancia(), &NotificadorLibro::cambiaron, this, &SuscripcionLibro::alCambiar);
    pantalla->installEventFilter(this);
}

void SuscripcionLibro::cargando()
{
    _leida = NotificadorLibro::instancia().secuencia();
    _pendiente = false;
}

void SuscripcionLibro::retener()
{
    ++_retenida;
}

void SuscripcionLibro::soltar()
{
    if (_retenida > 0 && --_retenida == 0)
        recargarSiHaceFalta();
}

void SuscripcionLibro::alCambiar(const QSet<QString> &tablas)
{
    // A sequence at or below _leida was already read by the current load.
    if (!tocaAlguna(tablas, _tablas) || NotificadorLibro::instancia().secuencia() <= _leida)
        return;
    _pendiente = true;
    recargarSiHaceFalta();
}

bool SuscripcionLibro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == _pantalla && evento->type() == QEvent::Show && _pendiente)
        recargarSiHaceFalta();
    return QObject::eventFilter(objeto, evento);
}

void SuscripcionLibro::recargarSiHaceFalta()
{
    // A screen under a page waits until it is seen again.
    if (!_pantalla || !_pantalla->isVisible() || !_pendiente || _retenida > 0)
        return;
    // A load started since the news arrived, through cargando, has already read it, so the flag is
    // dropped without reloading.
    if (NotificadorLibro::instancia().secuencia() <= _leida) {
        _pendiente = false;
        return;
    }
    cargando();
    _recargar();
}
