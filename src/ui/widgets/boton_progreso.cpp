/*
 * A push button that covers its text and icon with a centred turning indicator while busy.
 * establecerOcupado saves the text, icon and minimum width when entering the busy state and
 * restores them when leaving. The indicator is a child widget that resizeEvent keeps centred.
 */
#include "ui/widgets/boton_progreso.h"

#include "ui/theme/app_theme.h"
#include "ui/widgets/activacion_teclado.h"
#include "ui/widgets/indicador_progreso.h"

#include <QStyle>

BotonProgreso::BotonProgreso(const QString &texto, const QString &variante, QWidget *padre) : QPushButton(texto, padre)
{
    ActivacionTeclado::instalar();
    setProperty("variante", variante);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(texto);
    // The indicator lets mouse events pass through to the button beneath it.
    _indicador = new IndicadorProgreso(20, 2, this);
    _indicador->setObjectName(QStringLiteral("progresoBoton"));
    _indicador->setAttribute(Qt::WA_TransparentForMouseEvents);
    const Paleta &tema = AppTheme::actual();
    _indicador->establecerColor(variante == QLatin1String("relleno") ? tema.botonRellenoTexto : tema.primary);
    _indicador->hide();
}

void BotonProgreso::establecerColorIndicador(const QColor &color)
{
    _indicador->establecerColor(color);
}

void BotonProgreso::establecerOcupado(bool ocupado)
{
    // Asking for the current state again changes nothing but reapplies the enabled state.
    if (ocupado == _ocupado) {
        setEnabled(!ocupado);
        return;
    }
    _ocupado = ocupado;
    if (ocupado) {
        _textoReposo = text();
        _iconoReposo = icon();
        _anchoReposo = minimumWidth();
        // Pinning the minimum width to the current width stops the button shrinking once its text
        // is cleared.
        setMinimumWidth(width());
        // The name stays while the text gives way to the circle.
        if (accessibleName().isEmpty())
            setAccessibleName(_textoReposo);
        setText(QString());
        setIcon(QIcon());
        centrarIndicador();
        _indicador->show();
    } else {
        _indicador->hide();
        setText(_textoReposo);
        setIcon(_iconoReposo);
        setMinimumWidth(_anchoReposo);
    }
    setEnabled(!ocupado);
    // The stylesheet keeps the filled look of a busy button.
    setProperty("ocupado", ocupado);
    // Unpolishing and polishing make the style sheet match the changed property again.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void BotonProgreso::resizeEvent(QResizeEvent *e)
{
    QPushButton::resizeEvent(e);
    centrarIndicador();
}

void BotonProgreso::centrarIndicador()
{
    _indicador->move((width() - _indicador->width()) / 2, (height() - _indicador->height()) / 2);
}
