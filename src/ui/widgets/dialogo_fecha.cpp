#include "ui/widgets/dialogo_fecha.h"

#include "ui/navegacion/dialogos.h"
#include "ui/widgets/botones.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

DialogoFecha::DialogoFecha(const QDate &inicial, const QDate &minimo, const QDate &maximo, QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("dialogoFecha"));
    setWindowTitle(tr("Select date"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 12);
    _calendario = new QCalendarWidget;
    _calendario->setObjectName(QStringLiteral("calendario"));
    _calendario->setGridVisible(false);
    _calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    _calendario->setDateRange(minimo, maximo);
    _calendario->setSelectedDate(std::clamp(inicial, minimo, maximo));
    _calendario->setMinimumSize(320, 280);
    l->addWidget(_calendario);
    auto *pie = new QHBoxLayout;
    pie->addStretch();
    auto *cancelar = botones::texto(tr("Cancel"));
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    auto *aceptar = botones::texto(tr("OK"));
    aceptar->setObjectName(QStringLiteral("botonAceptar"));
    aceptar->setDefault(true);
    pie->addWidget(cancelar);
    pie->addWidget(aceptar);
    l->addLayout(pie);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(_calendario, &QCalendarWidget::activated, this, &QDialog::accept);
}

QDate DialogoFecha::fecha() const
{
    return _calendario->selectedDate();
}

std::optional<QDate> DialogoFecha::elegir(QWidget *padre, const QDate &inicial, const QDate &minimo, const QDate &maximo)
{
    DialogoFecha d(inicial, minimo, maximo, padre);
    if (dialogos::ejecutar(&d) == QDialog::Accepted)
        return d.fecha();
    return std::nullopt;
}
