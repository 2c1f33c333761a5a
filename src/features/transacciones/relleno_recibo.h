#pragma once

#include "recibos/extraccion_recibo.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <optional>

// What a read receipt puts into the transaction form: only fields the user
// has not touched, only what was read with confidence, in the form's own
// rules (whole cents up to the maximum, a day the form accepts, dollars).
// A field left empty says why.
struct RellenoRecibo {
    Q_DECLARE_TR_FUNCTIONS(RellenoRecibo)

public:
    struct Campo {
        std::optional<QString> texto; // what goes into the field
        QString nota;                 // "From receipt", or why it stays empty
    };

    // What the user already did to the form.
    struct Tocados {
        bool monto = false;
        bool fecha = false;
        bool descripcion = false;
        bool categoria = false;
    };

    Campo monto;
    std::optional<QDate> fecha;
    QString notaFecha;
    Campo descripcion;

    bool algoRelleno() const { return monto.texto || fecha || descripcion.texto; }

    static RellenoRecibo desde(const recibos::DatosRecibo &datos, Tocados tocados, const QDate &fechaMinima,
                               const QDate &fechaMaxima);
    static QString deRecibo();
};
