/*
 * Builds the search-range picker: a combo box whose items carry each RangoBusqueda as int data,
 * above a row of two labelled date fields that is shown only while "Between dates" is chosen. A
 * change of range or, under "Between dates", of either date emits cambiado. periodo hands the
 * current range and both dates, together with the caller's month and today, to
 * PeriodoBusqueda::de.
 */
#include "features/transacciones/selector_rango_busqueda.h"

#include "ui/widgets/campo_lista.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SelectorRangoBusqueda::SelectorRangoBusqueda(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("selectorRango"));
    // Read as every list of the app: its name, then its current choice.
    CampoLista::instalarAccesibilidad();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);

    // A closed list: Tab reaches it and the arrow keys move through it
    // without opening it.
    _rango = new QComboBox;
    _rango->setObjectName(QStringLiteral("comboRango"));
    _rango->setAccessibleName(tr("Search in"));
    _rango->setToolTip(tr("Search in"));
    // The item data, not the row, identifies the range: rango() reads it back and establecerRango
    // looks the row up by it, so the order of these items matters only for display.
    _rango->addItem(tr("This month"), int(RangoBusqueda::esteMes));
    _rango->addItem(tr("Last 3 months"), int(RangoBusqueda::ultimos3Meses));
    _rango->addItem(tr("This year"), int(RangoBusqueda::esteAnio));
    _rango->addItem(tr("All time"), int(RangoBusqueda::todo));
    _rango->addItem(tr("Between dates"), int(RangoBusqueda::entreFechas));
    l->addWidget(_rango);

    _fechas = new QWidget;
    _fechas->setObjectName(QStringLiteral("fechasRango"));
    auto *lf = new QHBoxLayout(_fechas);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->setSpacing(8);
    // Makes one date field with its label set as buddy. A field's edits emit cambiado only while
    // "Between dates" is chosen; under any other range they stay silent.
    const auto campo = [&](const char *nombre, const QString &etiqueta) {
        auto *e = new QLabel(etiqueta);
        e->setProperty("rol", QStringLiteral("secundario"));
        auto *d = new QDateEdit;
        d->setObjectName(QString::fromLatin1(nombre));
        d->setCalendarPopup(true);
        d->setAccessibleName(etiqueta);
        e->setBuddy(d);
        lf->addWidget(e);
        lf->addWidget(d, 1);
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (rango() == RangoBusqueda::entreFechas)
                emit cambiado();
        });
        return d;
    };
    _desde = campo("fechaDesde", tr("From"));
    _hasta = campo("fechaHasta", tr("To"));
    // Starts hidden because the combo starts on its first item, "This month".
    _fechas->hide();
    l->addWidget(_fechas);

    // The date row is shown or hidden before cambiado goes out, so listeners already see the
    // layout that matches the new range.
    connect(_rango, &QComboBox::currentIndexChanged, this, [this] {
        _fechas->setVisible(rango() == RangoBusqueda::entreFechas);
        emit cambiado();
    });
}

RangoBusqueda SelectorRangoBusqueda::rango() const
{
    return RangoBusqueda(_rango->currentData().toInt());
}

void SelectorRangoBusqueda::establecerRango(RangoBusqueda rango)
{
    // findData gives -1 for a value that is not among the items, and setCurrentIndex(-1) leaves
    // the combo with no choice.
    _rango->setCurrentIndex(_rango->findData(int(rango)));
}

QDate SelectorRangoBusqueda::desde() const
{
    return _desde->date();
}

QDate SelectorRangoBusqueda::hasta() const
{
    return _hasta->date();
}

void SelectorRangoBusqueda::establecerFechas(const QDate &desde, const QDate &hasta)
{
    // Setting the starting dates emits no cambiado, even under "Between dates". The blockers
    // release both fields when the function returns.
    const QSignalBlocker a(_desde);
    const QSignalBlocker b(_hasta);
    _desde->setDate(desde);
    _hasta->setDate(hasta);
}

PeriodoBusqueda SelectorRangoBusqueda::periodo(const QDate &mes, const QDate &hoy) const
{
    return PeriodoBusqueda::de(rango(), mes, hoy, desde(), hasta());
}
