#include "app/instancia_unica.h"

#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
constexpr char kMensaje[] = "mostrar\n";
}

InstanciaUnica::InstanciaUnica(QObject *padre) : QObject(padre) {}

QString InstanciaUnica::nombreSocket()
{
    // The runtime folder is the user's own (mode 0700), so the name needs
    // no user part and nobody else can reach the socket.
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath();
    return QDir(carpeta).filePath(QStringLiteral("com.brenviksoftware.OrdaviFinance.socket"));
}

bool InstanciaUnica::reclamar()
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
            return false;
        }
    }
    // Nobody answered: whatever file is there was left by a crash.
    QLocalServer::removeServer(nombre);
    _servidor = new QLocalServer(this);
    _servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_servidor->listen(nombre)) {
        // Starting matters more than the one-instance guard.
        qDebug() << "[Instancia] No se pudo escuchar en" << nombre << ":" << _servidor->errorString();
        return true;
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
    return true;
}
