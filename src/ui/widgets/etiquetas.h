#pragma once

#include "ui/theme/app_theme.h"

#include <QLabel>

// Labels in the type scale, as every screen writes them.
namespace etiquetas {

QLabel *texto(const QString &texto, EstiloTexto estilo, const QString &nombreObjeto = QString(), bool negrita = false);
// In the secondary text colour.
QLabel *secundaria(const QString &texto, EstiloTexto estilo, const QString &nombreObjeto = QString());
// A bold heading that wraps.
QLabel *titulo(const QString &texto, EstiloTexto estilo, const QString &nombreObjeto = QString());
// A paragraph that wraps, in the secondary text colour.
QLabel *parrafo(const QString &texto, EstiloTexto estilo, const QString &nombreObjeto = QString());
// The same with roomier lines (`interlineado` in per cent of the font's);
// a screen reader reads the plain text.
QLabel *parrafoEspaciado(const QString &texto, EstiloTexto estilo, int interlineado, const QString &nombreObjeto = QString());

} // namespace etiquetas
