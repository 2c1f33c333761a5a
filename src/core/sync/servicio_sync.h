#pragma once

#include <QObject>
#include <QTimer>
#include <QPointer>

enum class EstadoSync { desactivado };

struct InfoSync {
    EstadoSync estado = EstadoSync::desactivado;
};

// Synchronisation is not part of this program: the service exists so that
// screens can show it as off, and never starts anything.
class ServicioSync : public QObject {
    Q_OBJECT
public:
    static ServicioSync &instance();

    InfoSync info() const { return _info; }
    bool activado() const { return _activado; }
    int llegadas() const { return _llegadas; }

    void iniciarAuto() {}
    void detener();
    bool estaActivado();

signals:
    // Raised when remote changes arrive; never in this program.
    void llegadasCambiadas(int llegadas);

private:
    ServicioSync() = default;
    void cargarPreferencia();

    InfoSync _info;
    bool _activado = false;
    int _llegadas = 0;
    bool _preferenciaCargada = false;
    QPointer<QTimer> _temporizador;
};
