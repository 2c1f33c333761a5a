#include "ui/widgets/tarjeta_elemento.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/menu_opciones.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The tile at the left of the row: one icon on a rounded square or a circle.
class MosaicoFila : public QWidget {
public:
    explicit MosaicoFila(const TarjetaElemento::Mosaico &m) : _m(m)
    {
        setObjectName(QStringLiteral("mosaicoElemento"));
        setFixedSize(48, 48);
        // Decoration: the row's name says what it is.
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_m.fondo);
        if (_m.redondo)
            p.drawEllipse(QRectF(rect()));
        else
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        const QPixmap glifo = iconos::pixmap(_m.icono, 24, _m.color);
        const QSizeF logico = glifo.deviceIndependentSize();
        p.drawPixmap(QPointF((width() - logico.width()) / 2, (height() - logico.height()) / 2), glifo);
    }

private:
    TarjetaElemento::Mosaico _m;
};

// A label that cuts its text with an ellipsis instead of widening the row.
class TextoRecortado : public QLabel {
public:
    explicit TextoRecortado(const QString &texto) : _completo(texto)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setAccessibleName(texto);
        setText(texto);
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QLabel::resizeEvent(e);
        const QString cortado = fontMetrics().elidedText(_completo, Qt::ElideRight, width());
        if (cortado != text())
            setText(cortado);
        setToolTip(cortado == _completo ? QString() : _completo);
    }

private:
    QString _completo;
};

} // namespace

TarjetaElemento::TarjetaElemento(const Mosaico &mosaico, const QString &titulo, QWidget *padre) : TarjetaApp(nullptr, padre)
{
    auto *contenido = new QWidget;
    _columna = new QVBoxLayout(contenido);
    _columna->setContentsMargins(0, 0, 0, 0);
    _columna->setSpacing(8);
    auto *fila = new QWidget;
    _fila = new QHBoxLayout(fila);
    _fila->setContentsMargins(0, 0, 0, 0);
    _fila->setSpacing(14);
    _fila->addWidget(new MosaicoFila(mosaico), 0, Qt::AlignVCenter);
    _textos = new QVBoxLayout;
    _textos->setSpacing(4);
    _titulo = new TextoRecortado(titulo);
    _titulo->setObjectName(QStringLiteral("tituloElemento"));
    _titulo->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    _textos->addWidget(_titulo);
    _fila->addLayout(_textos, 1);
    _columna->addWidget(fila);
    establecerContenido(contenido);
    establecerRelleno(14);
    setAccessibleName(titulo);
}

void TarjetaElemento::agregarDetalle(QWidget *detalle)
{
    _textos->addWidget(detalle);
}

QLabel *TarjetaElemento::agregarTextoDetalle(const QString &texto, const QString &nombreObjeto, qreal opacidad)
{
    auto *l = new TextoRecortado(texto);
    l->setObjectName(nombreObjeto);
    l->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    QColor c = AppTheme::actual().onSurfaceVariant;
    c.setAlphaF(opacidad);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(c.name(QColor::HexArgb)));
    _textos->addWidget(l);
    return l;
}

void TarjetaElemento::establecerDerecha(QWidget *derecha)
{
    _fila->insertWidget(2, derecha, 0, Qt::AlignVCenter);
}

void TarjetaElemento::establecerMenu(MenuOpciones *menu)
{
    _menu = menu;
    _fila->addWidget(menu, 0, Qt::AlignVCenter);
}

void TarjetaElemento::establecerPie(QWidget *pie)
{
    auto *divisor = new QFrame;
    divisor->setProperty("rol", QStringLiteral("divisor"));
    _columna->addWidget(divisor);
    _columna->addWidget(pie);
}
