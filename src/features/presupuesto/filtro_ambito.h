#pragma once

#include "database/modelos/ambito.h"

#include <QList>
#include <functional>

class QComboBox;
class TarjetaApp;

// The card that chooses the space a screen shows: "Space" over a drop-down
// of the spaces' names. Only the user's choices reach `alElegir`.
TarjetaApp *crearFiltroAmbito(const QList<Ambito> &ambitos, qint64 elegido, std::function<void(qint64)> alElegir,
                              QComboBox **combo = nullptr);
