#pragma once

#include <QString>
#include <functional>

class QWidget;

// The loading and failed-load panels every screen shows, whole-page or in
// the part of a screen that loads.
namespace estado_carga {

// A centred spinner, named "Loading" for a screen reader.
QWidget *cargando();
// The screen's own text (and the error) with Retry when `reintentar` is set.
QWidget *error(const QString &texto, std::function<void()> reintentar);

} // namespace estado_carga
