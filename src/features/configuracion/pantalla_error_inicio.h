#pragma once

#include "database/base_datos.h"

#include <QWidget>

// Shown when start-up failed: what happened and what the user can do about
// it, and the error's own text under a collapsed "Technical details". No way
// forward but closing the app.
class PantallaErrorInicio : public QWidget {
    Q_OBJECT
public:
    explicit PantallaErrorInicio(const QString &error, MotivoFalloApertura motivo = MotivoFalloApertura::desconocido,
                                 QWidget *padre = nullptr);

    // What happened, and what the user can do; the general texts when the
    // cause is not known.
    static QString textoQuePaso(MotivoFalloApertura motivo);
    static QString textoQueHacer(MotivoFalloApertura motivo);
};
