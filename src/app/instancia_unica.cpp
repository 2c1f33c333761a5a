#include "app/instancia_unica.h"

#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {
constexpr char kMensaje[] = "mostrar\n";
}

InstanciaUnica::InstanciaUnica(QObject *padre) : QObject(padre) {}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::nombreSocket()
{
    // The runtime folder is the user's own (mode 0700), so the name needs
    // no user part and nobody else can reach the socket.
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath();
    return QDir(carpeta).filePath(QStringLiteral("com.brenviksoftware.OrdaviFinance.socket"));
}

InstanciaUnica::Reclamo InstanciaUnica::reclamar()
{
    const QString nombre = nombreSocket();
    {
        QLocalSocket otra;
        otra.connectToServer(nombre);
        if (otra.waitForConnected(1000)) {
            otra.write(kMensaje);
            otra.waitForBytesWritten(1000);
            otra.disconnectFromServer();
            qDebug() << "[Instancia] Ya hay una instancia: se le pide mostrar su ventana";
            return Reclamo::otraAvisada;
        }
    }
    // Nobody answered: whatever file is there was left by a crash.
    QLocalServer::removeServer(nombre);
    _servidor = new QLocalServer(this);
    _servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_servidor->listen(nombre)) {
        // Without the guard two processes would write one ledger: a lock
        // file takes its place, and only its holder runs.
        qDebug() << "[Instancia] No se pudo escuchar en" << nombre << ":" << _servidor->errorString();
        _cerrojo = std::make_unique<QLockFile>(nombre + QStringLiteral(".lock"));
        _cerrojo->setStaleLockTime(0);
        if (!_cerrojo->tryLock(0)) {
            qDebug() << "[Instancia] Sin guardia de instancia única y con el cerrojo" << _cerrojo->fileName()
                     << "tomado: no se abre el libro";
            _cerrojo.reset();
            return Reclamo::sinGuardia;
        }
        qDebug() << "[Instancia] Guardia por cerrojo en" << _cerrojo->fileName();
        return Reclamo::ejecutar;
    }
    connect(_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = _servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            auto leer = [this, s] {
                if (s->readAll().contains("mostrar")) {
                    qDebug() << "[Instancia] Otra instancia pidió mostrar la ventana";
                    emit activacionPedida();
                }
            };
            connect(s, &QLocalSocket::readyRead, this, leer);
            if (s->bytesAvailable() > 0)
                leer();
        }
    });
    qDebug() << "[Instancia] Escuchando en" << nombre;
    return Reclamo::ejecutar;
}
