#pragma once

#include <QWidget>
#include <functional>

// PLACEHOLDER: stands in for a root screen that is not built yet (terms,
// onboarding, lock, account set-up, dashboard), so the boot routing can be
// used and tested end to end. Each is removed when its real screen lands.
class PantallaProvisional : public QWidget {
    Q_OBJECT
public:
    PantallaProvisional(const QString &nombreObjeto, const QString &titulo, const QString &textoBoton,
                        std::function<void()> accion, QWidget *padre = nullptr);
};
