#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// One running program per user: two would open, write and restore the same
// ledger at once. The first start listens on a socket in the user's runtime
// folder; a later start asks it to show its window and ends.
class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(QObject *padre = nullptr);

    enum class Reclamo {
        ejecutar,    // this process is the one to run
        otraAvisada, // another one runs and was asked for its window
        sinGuardia,  // nothing can listen at the socket's name and another
                     // process holds the fallback lock: the ledger may be open
    };

    // A socket left by a crashed run answers no one and is replaced. When
    // something else stands at the socket's name (a folder), a lock file
    // beside it keeps the one-ledger-connection rule without the window call.
    Reclamo reclamar();
    ~InstanciaUnica() override;
    static QString nombreSocket();

signals:
    // Another start asked for the window.
    void activacionPedida();

private:
    QLocalServer *_servidor = nullptr;
    std::unique_ptr<QLockFile> _cerrojo;
};
