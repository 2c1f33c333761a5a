/*
 * Offers a modal date picker: a calendar subclass that dims days outside the allowed range, with
 * Cancel and OK below it. elegir builds the dialog on the stack, runs it through
 * dialogos::ejecutar and reads the selected date only when it was accepted.
 */
#include "ui/widgets/dialogo_fecha.h"

#include "ui/navegacion/dialogos.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/widgets/botones.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Days outside the range cannot be chosen, and look it: Qt draws them like
// any other day.
class CalendarioAcotado : public QCalendarWidget {
public:
    using QCalendarWidget::QCalendarWidget;

protected:
    void paintCell(QPainter *p, const QRect &rect, QDate fecha) const override
    {
        // In-range days keep Qt's own drawing; out-of-range days are painted plainly on the card
        // colour, with the day number at 30 % text opacity.
        if (fecha >= minimumDate() && fecha <= maximumDate()) {
            QCalendarWidget::paintCell(p, rect, fecha);
            return;
        }
        const Paleta &tema = AppTheme::actual();
        p->save();
        p->fillRect(rect, tema.tarjeta);
        p->setPen(colores::conAlfa(tema.texto, 0.30));
        p->drawText(rect, Qt::AlignCenter, QString::number(fecha.day()));
        p->restore();
    }
};

} // namespace

DialogoFecha::DialogoFecha(const QDate &inicial, const QDate &minimo, const QDate &maximo, QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("dialogoFecha"));
    setWindowTitle(tr("Select date"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 12);
    _calendario = new CalendarioAcotado;
    _calendario->setObjectName(QStringLiteral("calendario"));
    _calendario->setGridVisible(false);
    _calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    _calendario->setDateRange(minimo, maximo);
    // The start date is pulled into the range, so the first selection lies within it; std::clamp
    // requires minimo to be no later than maximo.
    _calendario->setSelectedDate(std::clamp(inicial, minimo, maximo));
    _calendario->setMinimumSize(320, 280);
    _calendario->setAccessibleName(tr("Calendar"));
    // Qt's month arrows are icons only: they get names, as every icon button.
    const struct {
        const char *nombre;
        QString texto;
    } flechas[] = {{"qt_calendar_prevmonth", tr("Previous month")}, {"qt_calendar_nextmonth", tr("Next month")}};
    // The month arrows are looked up by Qt's internal object names; an arrow that is not found is
    // left unnamed.
    for (const auto &f : flechas)
        if (auto *b = _calendario->findChild<QToolButton *>(QString::fromLatin1(f.nombre))) {
            b->setAccessibleName(f.texto);
            b->setToolTip(f.texto);
        }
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
    // Activating a day, by double-click or Enter, confirms it as OK does.
    connect(_calendario, &QCalendarWidget::activated, this, &QDialog::accept);
}

QDate DialogoFecha::fecha() const
{
    return _calendario->selectedDate();
}

std::optional<QDate> DialogoFecha::elegir(QWidget *padre, const QDate &inicial, const QDate &minimo, const QDate &maximo)
{
    DialogoFecha d(inicial, minimo, maximo, padre);
    // Any result other than Accepted, including closing the window, yields no date.
    if (dialogos::ejecutar(&d) == QDialog::Accepted)
        return d.fecha();
    return std::nullopt;
}
