#pragma once

#include <QByteArray>
#include <QString>

// Wrong secrets typed at the lock screen, in a row. After the first few each
// one makes the next attempt wait longer. The count and the end of the wait
// live in the preferences, so closing the app does not start afresh.
class IntentosDesbloqueo {
public:
    static constexpr int kLibres = 5;
    static constexpr int kEsperaInicialSegundos = 30;
    static constexpr int kEsperaMaximaSegundos = 15 * 60;
    static constexpr const char *kClaveFallos = "bloqueo_intentos_fallidos";
    static constexpr const char *kClaveHasta = "bloqueo_espera_hasta";

    // The wait after `fallos` wrong attempts in a row: none for the first
    // kLibres - 1, then kEsperaInicialSegundos doubling up to the maximum.
    static int esperaPara(int fallos);

    int fallos() const;
    // Seconds still to wait, by the program's clock; 0 when an attempt may
    // be made. A clock set back never makes it longer than the wait due.
    int segundosRestantes() const;
    void registrarFallo();
    void registrarExito();
};

// Overwrites what a buffer held before letting it go. A buffer shared with
// another holder is only let go: its memory is not ours to write.
namespace secretos {
void borrar(QString &texto);
void borrar(QByteArray &bytes);
} // namespace secretos
