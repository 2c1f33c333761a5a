#pragma once

#include "preferencias/preferencias_tema.h"

#include <QObject>
#include <QString>
#include <optional>

// The interface language: a language code, or none for the system's own
// choice among the supported ones (English first).
class NotificadorIdioma : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::optional<QString> valor() const { return _valor; }
    void establecer(const std::optional<QString> &codigo)
    {
        if (codigo == _valor)
            return;
        _valor = codigo;
        emit cambiado();
    }

signals:
    void cambiado();

private:
    std::optional<QString> _valor;
};

class NotificadorTema : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ModoTema valor() const { return _valor; }
    void establecer(ModoTema modo)
    {
        if (modo == _valor)
            return;
        _valor = modo;
        emit cambiado();
    }

signals:
    void cambiado();

private:
    ModoTema _valor = ModoTema::dark;
};
