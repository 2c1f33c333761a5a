#pragma once

#include "database/errores.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QtConcurrent>
#include <functional>
#include <optional>

// Runs `trabajo` on a worker and hands its result, or its error text, back on
// the interface thread — unless `dueno` (the screen that asked) is gone by
// then, in which case the result is dropped. For what can take long: key
// derivation, file copies, PDF writing, opening the ledger.
template <typename T>
void enSegundoPlano(QObject *dueno, std::function<T()> trabajo, std::function<void(T)> alTerminar,
                    std::function<void(QString)> alFallar)
{
    struct Resultado {
        std::optional<T> valor;
        QString error;
    };
    auto *vigilante = new QFutureWatcher<Resultado>(dueno);
    QObject::connect(vigilante, &QFutureWatcher<Resultado>::finished, dueno, [vigilante, alTerminar, alFallar] {
        const Resultado r = vigilante->result();
        vigilante->deleteLater();
        if (r.valor) {
            if (alTerminar)
                alTerminar(*r.valor);
        } else if (alFallar) {
            alFallar(r.error);
        }
    });
    vigilante->setFuture(QtConcurrent::run([trabajo]() -> Resultado {
        try {
            return Resultado{trabajo(), {}};
        } catch (const std::exception &e) {
            return Resultado{std::nullopt, textoDeError(e)};
        } catch (...) {
            return Resultado{std::nullopt, QStringLiteral("Error desconocido")};
        }
    }));
}
