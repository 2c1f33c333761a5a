#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user: two would open, write and restore the same
// ledger at once. The first start listens on a socket in the user's runtime
// folder; a later start asks it to show its window and ends.
class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(QObject *padre = nullptr);

    // True when this process is the one to run. A socket left by a crashed
    // run answers no one and is replaced.
    bool reclamar();
    static QString nombreSocket();

signals:
    // Another start asked for the window.
    void activacionPedida();

private:
    QLocalServer *_servidor = nullptr;
};
