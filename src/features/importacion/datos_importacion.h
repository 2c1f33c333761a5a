#pragma once

#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "importacion/extracto.h"
#include "importacion/servicio_importacion.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <optional>

// What the import screen needs from the ledger: where a statement can go
// and the categories each space offers.
struct DatosImportacion {
    QList<Cuenta> cuentas;
    QList<Ambito> ambitos;
    QHash<qint64, QList<Categoria>> categoriasPorAmbito;

    static DatosImportacion cargar();

    // The category's name, or none when it is not in the space.
    std::optional<QString> nombreCategoria(qint64 ambitoId, qint64 categoriaId) const;
    // The space's categories of one kind ("gasto" or "ingreso"), in its order.
    QList<Categoria> categoriasDe(qint64 ambitoId, const QString &tipo) const;
};

// The screen's rules, kept out of its widgets.
class ReglasImportacion {
    Q_DECLARE_TR_FUNCTIONS(ReglasImportacion)

public:
    // The account proposed for each file: the one that last received this
    // bank number, else the one the screen was opened for, else the one
    // the file's layout went to last, else none: the user chooses. Only
    // active accounts count.
    static std::optional<qint64> cuentaInicial(const QList<Cuenta> &cuentas, std::optional<qint64> deNumero,
                                               std::optional<qint64> pedida, std::optional<qint64> deFormato);

    // What went wrong with a file, in the interface language; `fila` names
    // the row or line at fault when there is one.
    static QString textoError(ErrorImportacion::Motivo motivo, int fila = 0);

    // "1 row skipped: no date", or empty when nothing was skipped.
    static QString textoOmitidas(const Extracto &extracto);

    // For a credit card: a file whose movements are mostly money in prints
    // charges positive, and its signs are proposed reversed.
    static bool proponerInvertir(const Cuenta &cuenta, const Extracto &extracto);

    // "23 added, 4 already there, 2 skipped".
    static QString resumen(const ResultadoImportacion &r);

    struct Recuento {
        int nuevas = 0, yaImportadas = 0, duplicados = 0, marcadas = 0;
    };
    static Recuento contar(const QList<FilaImportacion> &filas);
};
