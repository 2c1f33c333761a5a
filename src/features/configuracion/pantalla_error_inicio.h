#pragma once

#include "database/base_datos.h"

#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

// Shown when start-up failed: what happened and what the user can do about
// it, and the error's own text under a collapsed "Technical details". No way
// forward but closing the app.
class PantallaErrorInicio : public QWidget {
    Q_OBJECT
public:
    // `alRecuperar` starts again once a copy was put in place of the ledger;
    // without it no copy is offered.
    explicit PantallaErrorInicio(const QString &error, MotivoFalloApertura motivo = MotivoFalloApertura::desconocido,
                                 QWidget *padre = nullptr, std::function<void()> alRecuperar = {});

    // What happened, and what the user can do; the general texts when the
    // cause is not known.
    static QString textoQuePaso(MotivoFalloApertura motivo);
    static QString textoQueHacer(MotivoFalloApertura motivo);
    // Whether putting a copy in place can help: the file itself is the
    // fault, not its folder, its permissions, the disk or another program.
    static bool puedeRecuperar(MotivoFalloApertura motivo);

private:
    QWidget *tarjetaRecuperar(const QString &guardada, const QString &copia);
    void recuperar(const QString &elegida);

    std::function<void()> _alRecuperar;
    QVBoxLayout *_recuperar = nullptr;
    QLabel *_errorRecuperar = nullptr;
};
