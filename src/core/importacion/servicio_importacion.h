#pragma once

#include "importacion/extracto.h"

#include <QList>
#include <QString>
#include <SQLiteCpp/Database.h>
#include <optional>

// What the preview shows for one movement of a statement.
enum class EstadoFilaImportacion {
    nueva,            // not in the ledger
    yaImportada,      // a row with its external id is in the ledger (or earlier in this file)
    posibleDuplicado, // same account and amount, within kDiasDuplicado of a row entered by hand
};

struct FilaImportacion {
    MovimientoExtracto movimiento;
    QString idExterno;
    EstadoFilaImportacion estado = EstadoFilaImportacion::nueva;
    std::optional<qint64> categoriaId; // proposed from history, then the user's choice
    bool marcada = true;               // new rows are ticked, the others not

    bool esIngreso() const { return movimiento.monto > 0; }
    QString tipo() const;
};

struct ResultadoImportacion {
    QList<qint64> ids;         // the rows this import added, for undo
    QStringList idsExternos;   // their external ids, in the same order
    int yaEstaban = 0;         // ticked rows the ledger already had
    int omitidas = 0;          // rows left unticked
};

// Turns a statement into ledger rows: the preview's states and proposed
// categories, the write in one transaction, and its undo.
//
// It works on the connection it is given: the interface thread's shared one
// by default, or a writer's own when the write runs on a worker (a worker
// never touches the interface thread's connection).
class ServicioImportacion {
public:
    static constexpr int kDiasDuplicado = 3;

    ServicioImportacion();
    explicit ServicioImportacion(SQLite::Database &db) : _db(db) {}

    // The statement's movements in file order, each with its state, its
    // external id and a category proposed from the space's history.
    QList<FilaImportacion> prepararVistaPrevia(const Extracto &extracto, qint64 cuentaId,
                                               std::optional<qint64> ambitoId) const;

    // Writes the ticked rows, all or none. Each row goes to the space of its
    // category, or to `ambitoId` when it has none. The bank's account number
    // is remembered on the account so the next file preselects it.
    ResultadoImportacion importar(const QList<FilaImportacion> &filas, qint64 cuentaId,
                                  std::optional<qint64> ambitoId, const Extracto &extracto) const;

    // Removes exactly the rows an import added and that still carry its
    // external ids; returns how many went.
    int deshacer(const ResultadoImportacion &resultado) const;

    // The active account that last received a statement of this number.
    // Reads the stored form and the full number older ledgers kept.
    std::optional<qint64> cuentaDeNumero(const QString &cuentaBanco) const;

    // What an account keeps of a bank number: its last four digits and a
    // digest of the whole, never the number itself.
    static QString claveNumero(const QString &cuentaBanco);
    // "•••• 1234", as a number is shown.
    static QString numeroOculto(const QString &cuentaBanco);

    // A description stripped of what changes from one payment to the next
    // (card digits, reference numbers, punctuation, case), for matching.
    static QString limpiarDescripcion(const QString &descripcion);
    // A stable id for a movement: the bank's own id in the account's space,
    // or a digest of what the movement says and its occurrence in the file,
    // so the same file imported twice adds nothing.
    static QString idExterno(const QString &formato, qint64 cuentaId, const MovimientoExtracto &m, int ocurrencia);

private:
    SQLite::Database &_db;
};
