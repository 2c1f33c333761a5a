#pragma once

#include "database/modelos/meta_ahorro.h"
#include "database/modelos/progreso_meta.h"
#include "prevision/sugerencia_meta.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What the goal dialog holds when the user saves.
struct EntradaMeta {
    qint64 ambitoId = 0;
    QString nombre;
    QString monto;
    QString notas;
    bool conFecha = false;
    std::optional<QDate> fecha;
};

// What the goals screen decides, without widgets.
class ReglasMetas {
    Q_DECLARE_TR_FUNCTIONS(ReglasMetas)
public:
    // Set by hand, or its progress has come up to the target.
    static bool alcanzada(const ProgresoMeta &meta);

    // Unreached goals first, by target date (undated ones last); then the
    // reached ones, newest first. Equal goals keep the order they came in.
    static QList<ProgresoMeta> ordenar(QList<ProgresoMeta> metas);

    using Sugerencia = SugerenciaMeta;
    // What to put aside each month to reach the goal by its date (the rule
    // lives in core, where the cash-flow forecast uses it too).
    static Sugerencia sugerencia(const ProgresoMeta &meta, const QDateTime &ahora);
    static QString textoSugerencia(const Sugerencia &sugerencia);

    // "$250.00 of $1,000.00", then " · Due Mar 3, 2026" when dated.
    static QString lineaProgreso(const ProgresoMeta &meta);

    // Today three months on, the same day of the month; a day the month
    // lacks rolls over (30 November gives 2 March).
    static QDate fechaPorDefecto(const QDate &hoy);

    // Under a name longer than the limit, from the moment the dialog opens.
    static QString pedirAcortar();
    // An empty text when the field is fine. Names clash with the other
    // listed goals of the same space, ignoring case and surrounding spaces.
    static QString validarNombre(const QString &nombre, const QList<ProgresoMeta> &metas, qint64 ambitoId,
                                 const std::optional<qint64> &idEditada);
    static QString validarMonto(const QString &monto);
    // The target as typed, thousands separators dropped; none unless it is an
    // amount above 0 in whole cents the program can hold.
    static std::optional<double> leerMonto(const QString &monto);

    // A new goal (listed, not completed, created now) or the edited one with
    // its space, flags and creation time unchanged.
    static MetaAhorro construir(const EntradaMeta &entrada, const std::optional<MetaAhorro> &editada, const QDateTime &ahora);
};
