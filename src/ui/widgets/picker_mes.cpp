/*
 * Builds a dialog with a year header between two arrows, a four-by-three grid of month buttons and
 * a Cancel button. The shown year lives in _anio. The arrow handlers move it within the bounds the
 * predicates give, then call refrescar, which relabels, enables and restyles every cell from those
 * same predicates. A chosen month reaches the callback as the first day of that month. Only Cancel
 * rejects the dialog; a choice leaves it open.
 */
#include "ui/widgets/picker_mes.h"

#include "ui/theme/app_theme.h"
#include "ui/widgets/botones.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PickerMes::PickerMes(const QDate &seleccionado, const QDate &ultimoPermitido, std::function<void(QDate)> alElegir, QWidget *padre)
    : QDialog(padre), _seleccionado(seleccionado), _ultimo(ultimoPermitido), _alElegir(std::move(alElegir)), _anio(seleccionado.year())
{
    setObjectName(QStringLiteral("pickerMes"));
    setWindowTitle(tr("Select month"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(20, 16, 20, 12);
    l->setSpacing(12);

    auto *cabecera = new QHBoxLayout;
    _anterior = botones::icono(QStringLiteral("chevron_left"), tr("Previous year"));
    _anterior->setObjectName(QStringLiteral("anioAnterior"));
    _siguiente = botones::icono(QStringLiteral("chevron_right"), tr("Next year"));
    _siguiente->setObjectName(QStringLiteral("anioSiguiente"));
    _titulo = new QLabel;
    _titulo->setObjectName(QStringLiteral("anioPicker"));
    _titulo->setFont(AppTheme::fuente(EstiloTexto::titleMedium));
    _titulo->setAlignment(Qt::AlignCenter);
    cabecera->addWidget(_anterior);
    cabecera->addWidget(_titulo, 1);
    cabecera->addWidget(_siguiente);
    l->addLayout(cabecera);
    connect(_anterior, &QToolButton::clicked, this, &PickerMes::irAnioAnterior);
    connect(_siguiente, &QToolButton::clicked, this, &PickerMes::irAnioSiguiente);

    auto *rejilla = new QGridLayout;
    rejilla->setSpacing(4);
    for (int mes = 1; mes <= 12; ++mes) {
        auto *b = new QPushButton;
        b->setObjectName(QStringLiteral("mes%1").arg(mes));
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumSize(72, 45);
        // Each button captures its own month number, so a click on the third cell calls
        // elegirMes(3).
        connect(b, &QPushButton::clicked, this, [this, mes] { elegirMes(mes); });
        // Placement is row-major, four per row: month 5 goes to row (5-1)/4 = 1, column (5-1)%4 =
        // 0.
        rejilla->addWidget(b, (mes - 1) / 4, (mes - 1) % 4);
        // _celdas is indexed by month minus one; refrescar and celda both rely on this order.
        _celdas << b;
    }
    l->addLayout(rejilla);

    auto *pie = new QHBoxLayout;
    pie->addStretch();
    auto *cancelar = botones::texto(tr("Cancel"));
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    pie->addWidget(cancelar);
    l->addLayout(pie);
    // The cells get their labels only in refrescar, so they stay blank until this first call.
    refrescar();
}

bool PickerMes::anteriorHabilitado() const
{
    // The lower bound follows the clock: five years before the current year. At that year the
    // Previous arrow stays disabled.
    return _anio > anioMinimo(Reloj::hoy().year());
}

bool PickerMes::siguienteHabilitado() const
{
    // Years after the last allowed date's year cannot be reached.
    return _anio < _ultimo.year();
}

bool PickerMes::mesHabilitado(int mes) const
{
    // Only the months after the last allowed month, in the last allowed year, are disabled. Every
    // other year shown is fully open.
    return !(_anio == _ultimo.year() && mes > _ultimo.month());
}

bool PickerMes::mesResaltado(int mes) const
{
    // Both year and month must match, so the selected month is highlighted only while its own year
    // is shown.
    return _anio == _seleccionado.year() && mes == _seleccionado.month();
}

void PickerMes::irAnioAnterior()
{
    // The guard repeats the arrow's enabled state, so calls made from code also stay within the
    // bounds.
    if (anteriorHabilitado()) {
        --_anio;
        refrescar();
    }
}

void PickerMes::irAnioSiguiente()
{
    if (siguienteHabilitado()) {
        ++_anio;
        refrescar();
    }
}

void PickerMes::elegirMes(int mes)
{
    // A disabled month or an empty callback does nothing; the date passed always has day 1.
    if (mesHabilitado(mes) && _alElegir)
        _alElegir(QDate(_anio, mes, 1));
}

void PickerMes::refrescar()
{
    const Paleta &tema = AppTheme::actual();
    _titulo->setText(QString::number(_anio));
    _anterior->setEnabled(anteriorHabilitado());
    _siguiente->setEnabled(siguienteHabilitado());
    for (int mes = 1; mes <= 12; ++mes) {
        QPushButton *b = _celdas[mes - 1];
        // The short month name comes from the date formatter with its first letter capitalised;
        // the year is used only to build the date.
        const QString nombre = fechas::capitalizarPrimera(fechas::formatear(QDate(_anio, mes, 1), QStringLiteral("MMM")));
        b->setText(nombre);
        b->setAccessibleName(nombre);
        const bool habilitado = mesHabilitado(mes);
        b->setEnabled(habilitado);
        // Disabled cells use the text colour at 30% alpha. It is written with HexArgb because the
        // plain name() would drop the alpha.
        QColor apagado = tema.texto;
        apagado.setAlphaF(0.3);
        // The highlighted month gets the primary fill whether or not it is enabled. Every other
        // cell is transparent and shows the chip colour on hover.
        if (mesResaltado(mes))
            b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; font-weight: 700; border-radius: 12px; }")
                                 .arg(tema.primary.name(), tema.onPrimary.name()));
        else
            b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; font-weight: 500; border-radius: 12px; }"
                                            "QPushButton:hover { background: %2; }")
                                 .arg(habilitado ? tema.texto.name() : apagado.name(QColor::HexArgb), tema.chip.name()));
    }
}
