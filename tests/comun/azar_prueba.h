#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

// The random source of the trials that kill a process at random moments.
// Its seed is printed at first use; ORDAVI_SEMILLA=<seed> replays a run.
inline QRandomGenerator &azarPrueba()
{
    static QRandomGenerator generador = [] {
        bool ok = false;
        quint32 semilla = qEnvironmentVariable("ORDAVI_SEMILLA").toUInt(&ok);
        if (!ok)
            semilla = QRandomGenerator::system()->generate();
        qInfo("Random seed %u (ORDAVI_SEMILLA=%u replays this run).", semilla, semilla);
        return QRandomGenerator(semilla);
    }();
    return generador;
}
