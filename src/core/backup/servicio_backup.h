#pragma once

#include "database/errores.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// Why a file chosen for a restore was refused; the screen words it in each
// language.
enum class MotivoCopiaNoValida {
    noLegible,       // missing, or it may not be read
    noEsBaseDatos,   // a folder, an empty file, or not an SQLite file
    danada,          // an SQLite file whose contents are damaged or cut short
    otraAplicacion,  // an SQLite file without this program's tables
    versionNoValida, // a schema version this program does not know
    libroEnUso,      // another program is writing the ledger right now
    codigoAjeno,     // triggers or views this program does not create
    esquemaDistinto, // tables, columns or indexes unlike this version's
    incompleta,      // a backup with receipts that lacks a part or is cut short
    nombreNoPermitido, // an entry that is a link, a folder or leads elsewhere
};

class ErrorCopiaNoValida : public ErrorOperacion {
public:
    ErrorCopiaNoValida(MotivoCopiaNoValida motivo, const QString &mensaje, const QStringList &objetos = {})
        : ErrorOperacion(mensaje), _motivo(motivo), _objetos(objetos) {}
    MotivoCopiaNoValida motivo() const { return _motivo; }
    // The database objects behind the refusal, by their own names
    // ("transacciones.monto", a trigger's name), for the screen to name.
    const QStringList &objetos() const { return _objetos; }

private:
    MotivoCopiaNoValida _motivo;
    QStringList _objetos;
};

// Why the last automatic backup made no copy; the screens word it in each
// language.
enum class MotivoFalloBackup {
    carpetaNoEncontrada, // missing (a removed drive) or not a folder
    sinPermiso,          // the folder may not be written
    discoLleno,
    otro,
};

// The last automatic backup's failure, kept until a later one succeeds.
struct FalloBackup {
    MotivoFalloBackup motivo = MotivoFalloBackup::otro;
    QString carpeta;
    QDate dia;
    QString detalle; // the error's own text, for the technical reader
    bool operator==(const FalloBackup &) const = default;
};

// Says that an automatic backup failed or succeeded; emitted on the worker
// that made the copy, so receivers get it queued on their own thread.
class NotificadorBackup : public QObject {
    Q_OBJECT
public:
    static NotificadorBackup &instancia();

signals:
    void falloCambiado();

private:
    NotificadorBackup() = default;
};

// Copies of the ledger: the automatic one at start, the manual export and the
// restore. Every copy is taken through SQLite, so it is a whole database even
// while something writes, and reaches its name by a rename, so a crash never
// leaves half a file under it.
class ServicioBackup {
public:
    static constexpr int kConservar = 7;
    static constexpr const char *kPrefijo = "radorede_backup_";
    static constexpr const char *kPrefijoAntesDeRestaurar = "radorede_antes_de_restaurar_";
    static constexpr const char *kPrefijoAntesDeDeshacer = "radorede_antes_de_deshacer_";
    // Ledgers kept by restores and undos, the newest first, beside the ledger.
    static constexpr int kConservarGuardadas = 3;

    // "radorede_backup_2025-03-18.db": automatic and manual copies look alike.
    static QString nombreCopia(const QDate &dia);

    // Today's copy in the chosen folder, then the retention. Reads the folder,
    // the ledger's path and today here, then copies on a worker; never throws,
    // errors are logged. The future is for tests; start-up does not wait.
    static QFuture<void> ejecutarAutomatico();
    // The worker's part, for tests that run it in place. A failure is kept
    // (ultimoFallo) until a later copy succeeds.
    static void respaldarEn(const QString &carpeta, const QString &libro, const QDate &hoy);
    // The copy and the retention alone: what went wrong, or nothing.
    static std::optional<FalloBackup> intentarCopia(const QString &carpeta, const QString &libro, const QDate &hoy);

    // The failure of the last automatic backup, while no later one succeeded.
    static std::optional<FalloBackup> ultimoFallo();
    // The same, only while the user has not yet been told of it: one notice
    // for a run of failed starts, not one per start.
    static std::optional<FalloBackup> falloPorAvisar();
    static void marcarFalloAvisado();
    // The user's words for a failure's cause.
    static QString textoFallo(const FalloBackup &fallo);

    // Keeps the newest kConservar "radorede_backup_*.db" files of the folder
    // and deletes the older ones; nothing else is touched. Throws when a
    // deletion fails.
    static void eliminarViejos(const QString &carpeta);

    // Whether `ruta` names the ledger itself or one of its companion files,
    // which a copy must never be renamed over.
    static bool esArchivoDelLibro(const QString &ruta, const QString &libro);

    // Copies the ledger to `destino`, replacing a file there. Throws.
    static void exportar(const QString &libro, const QString &destino);

    // "radorede_backup_2025-03-18.tar": a backup that holds the receipts.
    static QString nombreCopiaConRecibos(const QDate &dia);
    // Writes the ledger, taken through SQLite, and the receipt files it
    // names beside it (under "recibos/") as one archive at `destino`,
    // replacing a file there only once it is whole. Returns how many receipt
    // files it holds. Throws.
    static int exportarConRecibos(const QString &libro, const QString &destino);
    // Where a restore keeps the receipts folder it replaced: beside the
    // ledger kept by the same restore, named after it.
    static QString recibosGuardados(const QString &copiaGuardada);

    // Throws ErrorCopiaNoValida when the file at `ruta` is not a sound
    // database of this program, or a backup with receipts whose parts are
    // not all as its manifest says; changes nothing.
    static void validar(const QString &ruta);

    // Replaces the ledger at `libro` with the file at `elegido` after
    // checking it, and returns where the ledger as it was is kept, beside it.
    // The caller closes the shared connection first; the next use opens the
    // restored file (upgrading it if older). A refused file leaves the ledger
    // byte for byte as it was. A backup with receipts also replaces the
    // receipts folder beside the ledger, keeping the one it replaces
    // (recibosGuardados); both change or neither.
    static QString restaurar(const QString &elegido, const QString &libro, const QDateTime &ahora);
    static QString rutaAntesDeRestaurar(const QString &libro, const QDateTime &ahora);

    // The ledger as it was before the last restore, while that restore is
    // the last thing done to it (an undo is not undone again); empty when
    // there is none.
    static QString copiaParaDeshacer(const QString &libro);
    // Puts that ledger back through the same checks as a restore, keeping
    // the one it replaces as "radorede_antes_de_deshacer_...", and the
    // receipts folder kept with it, when there is one. Returns where.
    static QString deshacerRestauracion(const QString &libro, const QDateTime &ahora);
    // What can stand in for a ledger that does not open: the newest ledger
    // kept by a restore or an undo beside it, and the newest copy in the
    // backup folder `carpeta`; empty texts when there is none.
    struct Recuperables {
        QString guardada;
        QString copia;
    };
    static Recuperables recuperables(const QString &libro, const std::optional<QString> &carpeta);
    // Puts `elegida` in place of a ledger that does not open, through the
    // same checks as a restore. The file in place is kept aside as
    // "radorede_apartado_...", which nothing deletes; returns where.
    static QString recuperar(const QString &elegida, const QString &libro, const QDateTime &ahora);
    static constexpr const char *kPrefijoApartado = "radorede_apartado_";

    // Removes what restores killed half-way left beside the ledger (its
    // temporary files and folders) and every kept ledger but the newest
    // kConservarGuardadas, with the receipts kept beside it. Throws when a
    // deletion fails.
    static void limpiarRestos(const QString &libro);
};
