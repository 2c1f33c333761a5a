#pragma once

#include "features/transacciones/datos_mes.h"

#include <QList>
#include <QWidget>
#include <functional>

class HojaInferior;
class QVBoxLayout;

// The content of the filter sheet: type, account and category as lists of
// choices, "Clear filters" and "Save". It works on a copy of the filters in
// force; Save hands the chosen value back. The search text passes through.
class HojaFiltros : public QWidget {
    Q_OBJECT
public:
    // The choices of account and category come from the whole month, before
    // any filter.
    HojaFiltros(const FiltrosTransacciones &actuales, const DatosMes &datos, QWidget *padre = nullptr);
    const FiltrosTransacciones &filtros() const { return _trabajo; }
    void limpiar();

    // Opens the sheet over `origen`'s window; Save runs `alGuardar` with the
    // chosen filters and closes the sheet.
    static HojaInferior *abrir(QWidget *origen, const FiltrosTransacciones &actuales, const DatosMes &datos,
                               std::function<void(const FiltrosTransacciones &)> alGuardar);

signals:
    void guardado(const FiltrosTransacciones &filtros);

private:
    void seccion(const QString &nombre, const char *prefijo, const QList<QPair<QString, QString>> &opciones,
                 std::function<QString()> leer, std::function<void(const QString &)> escribir);

    FiltrosTransacciones _trabajo;
    QVBoxLayout *_layout;
    QList<std::function<void()>> _sincronizar;
};
