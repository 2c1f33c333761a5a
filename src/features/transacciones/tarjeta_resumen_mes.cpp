/*
 * Shows the month's income, expenses and net as three cells in one grid, either side by side with
 * two thin rules between them or stacked in one column. The constructor adds up the widest label
 * of each cell to find the width a row needs, never less than the starting 320. resizeEvent
 * re-lays the grid only when the width crosses that threshold. The amount labels ignore their own
 * width hints, so the figures never force the card wider.
 */
#include "features/transacciones/tarjeta_resumen_mes.h"

#include "ui/theme/app_theme.h"
#include "utilidades/formato_moneda.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

TarjetaResumenMes::TarjetaResumenMes(const ResumenMes &r, QWidget *padre) : QWidget(padre)
{
    const Paleta &tema = AppTheme::actual();
    setObjectName(QStringLiteral("resumenMes"));
    _rejilla = new QGridLayout(this);
    _rejilla->setContentsMargins(0, 0, 0, 0);
    _rejilla->setHorizontalSpacing(8);
    _rejilla->setVerticalSpacing(12);
    const double neto = r.neto();
    // A net of zero or more takes the income colour; only a negative net takes the error colour.
    _celdas << celda(QStringLiteral("resumenIngresos"), tr("Income"), r.ingresos, tema.primary)
            << celda(QStringLiteral("resumenGastos"), tr("Expenses"), r.gastos, tema.error)
            << celda(QStringLiteral("resumenNeto"), tr("Net"), neto, neto >= 0 ? tema.primary : tema.error);
    // The natural width is the sum, over the cells, of each cell's widest label hint.
    int natural = 0;
    for (QWidget *c : _celdas) {
        int ancho = 0;
        for (const QLabel *e : c->findChildren<QLabel *>())
            ancho = std::max(ancho, e->sizeHint().width());
        natural += ancho;
    }
    // Each rule is 1 wide with spacing on both sides, so the two rules add 2*(2*8+1)=34. For
    // example, labels 90+100+80 give 304, so 320 still applies; three labels of 110 give 364.
    _anchoFila = std::max(_anchoFila, natural + 2 * (2 * _rejilla->horizontalSpacing() + 1));
    for (int i = 0; i < 2; ++i) {
        auto *regla = new QFrame;
        regla->setFixedWidth(1);
        regla->setStyleSheet(QStringLiteral("background: %1;").arg(tema.divisor.name()));
        _reglas << regla;
    }
    // The card starts in a row, matching the initial _enFila, and the first resize below the
    // threshold stacks it.
    disponer(true);
}

void TarjetaResumenMes::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A width exactly equal to the threshold still counts as a row.
    const bool fila = width() >= _anchoFila;
    // Only a crossing re-lays the grid, so ordinary resizes do not take widgets out and put them
    // back.
    if (fila != _enFila)
        disponer(fila);
}

QWidget *TarjetaResumenMes::celda(const QString &nombre, const QString &etiqueta, double monto, const QColor &color)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    auto *e = new QLabel(etiqueta);
    e->setAlignment(Qt::AlignCenter);
    e->setFont(AppTheme::fuente(EstiloTexto::labelMedium));
    e->setProperty("rol", QStringLiteral("secundario"));
    l->addWidget(e);
    auto *m = new QLabel(formatearMoneda(monto));
    m->setObjectName(nombre);
    m->setAlignment(Qt::AlignCenter);
    m->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    m->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(color.name()));
    // The card decides from the figures' own widths whether they fit in a row.
    m->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    l->addWidget(m);
    return w;
}

void TarjetaResumenMes::disponer(bool fila)
{
    _enFila = fila;
    // Every cell and rule is taken out first so the same widgets can go to their new positions.
    // Removing them does not delete them.
    for (QWidget *w : _celdas)
        _rejilla->removeWidget(w);
    for (QWidget *w : _reglas)
        _rejilla->removeWidget(w);
    for (int i = 0; i < _celdas.size(); ++i) {
        if (fila) {
            // In a row the cells take columns 0, 2 and 4, each with stretch 1, and the rules take
            // columns 1 and 3. The size check leaves no rule after the third cell.
            _rejilla->addWidget(_celdas[i], 0, i * 2);
            _rejilla->setColumnStretch(i * 2, 1);
            if (i < _reglas.size())
                _rejilla->addWidget(_reglas[i], 0, i * 2 + 1);
        } else {
            // When stacked, cell i goes on row i of column 0. The rules stay out of the grid and
            // are hidden below.
            _rejilla->addWidget(_celdas[i], i, 0);
        }
    }
    for (QWidget *r : _reglas)
        r->setVisible(fila);
}
