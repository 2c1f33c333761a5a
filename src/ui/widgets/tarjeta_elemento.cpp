/*
 * Builds a list row on top of TarjetaApp: a column holding a horizontal row (tile, a stretching
 * text stack, then optional right-hand widgets), with optional footers below. The layouts are kept
 * as members so that the add and set methods can insert into the right place after construction.
 * The tile is a private widget that paints its own ground and centres a 24-pixel glyph on it.
 */
#include "ui/widgets/tarjeta_elemento.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/divisor.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/menu_opciones.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The tile at the left of the row. Unlike the tinted icon tile, its ground
// may be a colour of its own (the theme's container colours).
class MosaicoFila : public QWidget {
public:
    // The tile keeps its own copy of the Mosaico and has a fixed size of 48 by 48.
    explicit MosaicoFila(const TarjetaElemento::Mosaico &m) : _m(m)
    {
        setObjectName(QStringLiteral("mosaicoElemento"));
        setFixedSize(48, 48);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_m.fondo);
        // A round tile fills an ellipse; any other is a square with 12-pixel corners.
        if (_m.redondo)
            p.drawEllipse(QRectF(rect()));
        else
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        const QPixmap glifo = iconos::pixmap(_m.icono, 24, _m.color);
        // deviceIndependentSize divides by the pixmap's pixel ratio, so a glyph 48 device pixels
        // wide at ratio 2 is centred as 24 logical pixels: (48 - 24) / 2 = 12.
        const QSizeF logico = glifo.deviceIndependentSize();
        p.drawPixmap(QPointF((width() - logico.width()) / 2, (height() - logico.height()) / 2), glifo);
    }

private:
    TarjetaElemento::Mosaico _m;
};

} // namespace

TarjetaElemento::TarjetaElemento(const Mosaico &mosaico, const QString &titulo, QWidget *padre) : TarjetaApp(nullptr, padre)
{
    // The content widget has no parent until establecerContenido adds it to the card's layout.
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
    _titulo = new EtiquetaLinea(titulo);
    _titulo->setObjectName(QStringLiteral("tituloElemento"));
    _titulo->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    _textos->addWidget(_titulo);
    // Stretch factor 1 on the text stack pushes the right-hand widget and the options button to
    // the far edge.
    _fila->addLayout(_textos, 1);
    _columna->addWidget(fila);
    establecerContenido(contenido);
    // The padding is 14 here rather than the card's default 16.
    establecerRelleno(14);
    // The accessible name is the title, which is what a screen reader announces for the row.
    setAccessibleName(titulo);
}

void TarjetaElemento::agregarDetalle(QWidget *detalle)
{
    _textos->addWidget(detalle);
}

EtiquetaLinea *TarjetaElemento::agregarTextoDetalle(const QString &texto, const QString &nombreObjeto, qreal opacidad)
{
    auto *l = new EtiquetaLinea(texto);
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
    // Index 2 places the widget right after the tile and the text stack, ahead of the options
    // button even if establecerOpciones ran first.
    _fila->insertWidget(2, derecha, 0, Qt::AlignVCenter);
}

void TarjetaElemento::establecerOpciones(std::function<void()> editar, std::function<void()> archivar,
                                         std::function<void()> eliminar)
{
    auto *boton = botones::icono(QStringLiteral("more_vert"), tr("Options"));
    boton->setObjectName(QStringLiteral("botonOpciones"));
    boton->setFixedSize(40, 40);
    // _opciones stays null until this method runs, so opciones() returns null on rows without a
    // menu.
    _opciones = new MenuOpciones(boton);
    _opciones->setObjectName(QStringLiteral("menuOpciones"));
    _opciones->agregar(QStringLiteral("accionEditar"), QStringLiteral("edit"), tr("Edit"), std::move(editar));
    _opciones->agregar(QStringLiteral("accionArchivar"), QStringLiteral("archive"), tr("Archive"), std::move(archivar));
    _opciones->agregarPeligro(QStringLiteral("accionEliminar"), QStringLiteral("delete"), tr("Delete"), std::move(eliminar));
    _opciones->asociar(boton);
    // The button is appended at the end of the row, after any right-hand widget.
    _fila->addWidget(boton, 0, Qt::AlignVCenter);
}

void TarjetaElemento::establecerPie(QWidget *pie)
{
    // Each call adds another divider and footer; nothing is replaced.
    _columna->addWidget(divisor::horizontal());
    _columna->addWidget(pie);
}
