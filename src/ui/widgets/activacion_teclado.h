#pragma once

#include <QObject>

// Enter activates the focused button as Space does, everywhere in the
// application: Qt's own buttons answer Enter only as a dialog's default.
// Check boxes and radio buttons keep Enter for the dialog around them.
class ActivacionTeclado : public QObject {
    Q_OBJECT
public:
    // Installs the one filter on the application; safe to call again.
    static void instalar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    using QObject::QObject;
};
