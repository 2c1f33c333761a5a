#include "features/seguridad/piezas_seguridad.h"

#include "ui/navegacion/dialogos.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/indicador_progreso.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QColor conAlfa(QColor c, qreal a)
{
    c.setAlphaF(a);
    return c;
}

QColor mezclar(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// Keeps the turning circle in the middle of its button.
class CentradorProgreso : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Resize) {
            auto *boton = static_cast<QWidget *>(objeto);
            if (auto *p = boton->findChild<IndicadorProgreso *>(QStringLiteral("progresoBoton"), Qt::FindDirectChildrenOnly))
                p->move((boton->width() - p->width()) / 2, (boton->height() - p->height()) / 2);
        }
        return false;
    }
};

} // namespace

InterruptorSeguridad::InterruptorSeguridad(QWidget *padre) : QAbstractButton(padre)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    _animacion.setDuration(150);
    _animacion.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _posicion = v.toReal();
        update();
    });
}

void InterruptorSeguridad::establecer(bool activo)
{
    const bool bloqueadas = blockSignals(true);
    setChecked(activo);
    blockSignals(bloqueadas);
    _animacion.stop();
    _posicion = activo ? 1 : 0;
    update();
}

void InterruptorSeguridad::checkStateSet()
{
    _animacion.stop();
    _posicion = isChecked() ? 1 : 0;
    update();
}

void InterruptorSeguridad::nextCheckState()
{
    QAbstractButton::nextCheckState();
    _animacion.stop();
    _animacion.setStartValue(_posicion);
    _animacion.setEndValue(isChecked() ? 1.0 : 0.0);
    _animacion.start();
}

void InterruptorSeguridad::paintEvent(QPaintEvent *)
{
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.38);
    const QRectF pista = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor fondoApagado = tema.surfaceContainerHighest;
    const QColor fondo = mezclar(fondoApagado, tema.primary, _posicion);
    const QColor borde = mezclar(tema.onSurfaceVariant, tema.primary, _posicion);
    p.setPen(QPen(borde, 2));
    p.setBrush(fondo);
    p.drawRoundedRect(pista.adjusted(1, 1, -1, -1), pista.height() / 2 - 1, pista.height() / 2 - 1);
    if (hasFocus()) {
        p.setPen(QPen(conAlfa(tema.primary, 0.5), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 0), height() / 2.0, height() / 2.0);
    }
    const qreal diametro = 16 + 8 * _posicion;
    const qreal cx = 16 + (width() - 32) * _posicion;
    const QColor pulgar = mezclar(tema.onSurfaceVariant, tema.onPrimary, _posicion);
    p.setPen(Qt::NoPen);
    p.setBrush(pulgar);
    p.drawEllipse(QPointF(cx, height() / 2.0), diametro / 2, diametro / 2);
}

FilaInterruptor::FilaInterruptor(const QString &icono, const QString &titulo, const QString &subtitulo, QWidget *padre)
    : QWidget(padre)
{
    const Paleta &tema = AppTheme::actual();
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 4, 0, 4);
    l->setSpacing(16);
    if (!icono.isEmpty())
        l->addWidget(iconos::etiqueta(icono, 24, tema.onSurfaceVariant), 0, Qt::AlignVCenter);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto *t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("tituloFila"));
    t->setFont(AppTheme::fuente(EstiloTexto::bodyLarge));
    t->setWordWrap(true);
    textos->addWidget(t);
    _subtitulo = new QLabel(subtitulo);
    _subtitulo->setObjectName(QStringLiteral("subtituloFila"));
    _subtitulo->setProperty("rol", QStringLiteral("secundario"));
    _subtitulo->setFont(AppTheme::fuente(EstiloTexto::bodyMedium));
    _subtitulo->setWordWrap(true);
    _subtitulo->setVisible(!subtitulo.isEmpty());
    textos->addWidget(_subtitulo);
    l->addLayout(textos, 1);
    _interruptor = new InterruptorSeguridad;
    _interruptor->setAccessibleName(titulo);
    l->addWidget(_interruptor, 0, Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
}

void FilaInterruptor::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _interruptor->isEnabled())
        _interruptor->click();
    QWidget::mouseReleaseEvent(e);
}

namespace seguridad_ui {

bool confirmarDesactivacion(QWidget *padre)
{
    dialogos::DialogoApp d(QCoreApplication::translate("PantallaCuentaLocal", "Turn off protection"), padre);
    d.setObjectName(QStringLiteral("dialogoDesactivar"));
    auto *m = new QLabel(QCoreApplication::translate("PantallaCuentaLocal", "This removes the local app lock on this device. Your data will not be deleted."));
    m->setObjectName(QStringLiteral("mensajeDialogo"));
    m->setProperty("rol", QStringLiteral("secundario"));
    m->setWordWrap(true);
    d.establecerContenido(m);
    auto *cancelar = d.agregarBoton(botones::texto(QCoreApplication::translate("PantallaCuentaLocal", "Cancel")), false, true);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    auto *desactivar = d.agregarBoton(botones::peligro(QCoreApplication::translate("PantallaCuentaLocal", "Turn off local protection")), true);
    desactivar->setObjectName(QStringLiteral("botonConfirmarDesactivar"));
    return dialogos::ejecutar(&d) == QDialog::Accepted;
}

void mostrarProgreso(QPushButton *boton, bool ocupado, const QColor &color)
{
    auto *circulo = boton->findChild<IndicadorProgreso *>(QStringLiteral("progresoBoton"), Qt::FindDirectChildrenOnly);
    if (ocupado) {
        if (circulo && circulo->isVisible())
            return;
        boton->setProperty("textoReposo", boton->text());
        boton->setProperty("iconoReposo", boton->icon());
        boton->setProperty("anchoReposo", boton->minimumWidth());
        boton->setMinimumWidth(boton->width());
        boton->setText(QString());
        boton->setIcon(QIcon());
        if (!circulo) {
            circulo = new IndicadorProgreso(20, 2, boton);
            circulo->setObjectName(QStringLiteral("progresoBoton"));
            circulo->setAttribute(Qt::WA_TransparentForMouseEvents);
            boton->installEventFilter(new CentradorProgreso(boton));
        }
        circulo->establecerColor(color.isValid() ? color : AppTheme::actual().primary);
        circulo->move((boton->width() - circulo->width()) / 2, (boton->height() - circulo->height()) / 2);
        circulo->show();
        return;
    }
    if (!circulo || circulo->isHidden())
        return;
    circulo->hide();
    boton->setText(boton->property("textoReposo").toString());
    boton->setIcon(boton->property("iconoReposo").value<QIcon>());
    boton->setMinimumWidth(boton->property("anchoReposo").toInt());
}

void prepararCampoSecreto(CampoTexto *campo, MetodoCuentaLocal metodo, const QString &etiqueta)
{
    QLineEdit *e = campo->editor();
    e->setEchoMode(QLineEdit::Password);
    // Bullets, whatever the style's own choice.
    e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    Qt::InputMethodHints pistas = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhHiddenText;
    if (metodo == MetodoCuentaLocal::pin)
        pistas |= Qt::ImhDigitsOnly;
    e->setInputMethodHints(pistas);
    campo->establecerEtiqueta(etiqueta);
}

QWidget *panelCarga()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("panelCarga"));
    auto *l = new QVBoxLayout(panel);
    l->addStretch();
    l->addWidget(new IndicadorProgreso(36, 3), 0, Qt::AlignHCenter);
    l->addStretch();
    return panel;
}

} // namespace seguridad_ui
