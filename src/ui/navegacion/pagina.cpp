/*
 * A full-window page: a vertical layout with a fixed 56-pixel title bar (an optional back arrow,
 * the title and a row of actions), one body widget and an optional footer kept below the body.
 * Each body change goes through _ponerEstado, which swaps in the new body, schedules the old one
 * for deletion, keeps the footer last and emits estadoCambiado only when the kind of state
 * changes. ocupar and liberar hold a busy text that makes cerrar show it instead of closing;
 * otherwise cerrar emits cerrada once, and the navigator uses that to remove the page.
 */
#include "ui/navegacion/pagina.h"

#include "database/errores.h"
#include "ui/navegacion/aviso.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/estado_carga.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/navegacion/texto_error.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

Pagina::Pagina(const QString &titulo, bool conVolver, QWidget *padre) : QWidget(padre)
{
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);

    _barra = new QWidget;
    _barra->setObjectName(QStringLiteral("barraTitulo"));
    _barra->setProperty("rol", QStringLiteral("barraTitulo"));
    _barra->setAttribute(Qt::WA_StyledBackground);
    _barra->setFixedHeight(56);
    auto *b = new QHBoxLayout(_barra);
    b->setContentsMargins(conVolver ? 4 : 16, 0, 8, 0);
    b->setSpacing(4);
    if (conVolver) {
        _volver = botones::icono(QStringLiteral("arrow_back"), tr("Back"));
        _volver->setObjectName(QStringLiteral("botonVolver"));
        connect(_volver, &QToolButton::clicked, this, [this] { cerrar(false); });
        b->addWidget(_volver);
    }
    // A long title gives way to the actions at the window's narrowest.
    _titulo = new EtiquetaLinea(titulo);
    _titulo->setMinimumWidth(48);
    _titulo->setObjectName(QStringLiteral("tituloPagina"));
    QFont f = AppTheme::fuente(EstiloTexto::titleMedium);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    _titulo->setFont(f);
    // Stretch 1 gives the title all the spare width, while the action layout after it keeps its
    // natural size.
    b->addWidget(_titulo, 1);
    _acciones = new QHBoxLayout;
    _acciones->setSpacing(0);
    b->addLayout(_acciones);
    _layout->addWidget(_barra);
    setAccessibleName(titulo);
}

void Pagina::establecerTitulo(const QString &titulo)
{
    _titulo->establecerTexto(titulo);
    setAccessibleName(titulo);
}

void Pagina::establecerCuerpo(QWidget *cuerpo)
{
    _ponerEstado(Estado::contenido, cuerpo);
}

void Pagina::_ponerEstado(Estado estado, QWidget *widget)
{
    // Cleared first because any new body replaces the old scroll area; mostrarContenidoDesplazable
    // sets it again after this call returns.
    _desplazamiento = nullptr;
    if (_cuerpo) {
        _layout->removeWidget(_cuerpo);
        _cuerpo->hide();
        _cuerpo->deleteLater();
    }
    _cuerpo = widget;
    // The body goes just before the footer when there is one, or at the end (-1) when there is
    // none; stretch 1 lets it take whatever height the bar and footer leave.
    _layout->insertWidget(_pie ? _layout->indexOf(_pie) : -1, widget, 1);
    // A layout shows a new child only on the next turn of the event loop;
    // the new body is there at once, for the user and for look-ups alike.
    widget->show();
    // Only a change of kind is signalled: two loads in a row, or content replacing content, emit
    // nothing.
    const bool cambio = estado != _estado;
    _estado = estado;
    if (cambio)
        emit estadoCambiado(estado);
}

void Pagina::mostrarCargando()
{
    _ponerEstado(Estado::cargando, estado_carga::cargando());
}

void Pagina::mostrarError(const QString &texto, std::function<void()> reintentar)
{
    _ponerEstado(Estado::error, estado_carga::error(texto, std::move(reintentar)));
}

void Pagina::mostrarVacio(QWidget *panel)
{
    _ponerEstado(Estado::vacio, panel);
}

void Pagina::mostrarContenido(QWidget *contenido)
{
    _ponerEstado(Estado::contenido, contenido);
}

void Pagina::mostrarContenidoDesplazable(QWidget *columna)
{
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("desplazamientoPagina"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(new CuerpoCentrado(columna));
    _ponerEstado(Estado::contenido, area);
    _desplazamiento = area;
}

QString Pagina::textoExcepcion(const std::exception &e)
{
    return textoErrorPantalla(e);
}

void Pagina::agregarAccion(QWidget *accion)
{
    _acciones->addWidget(accion);
}

void Pagina::establecerPie(QWidget *pie)
{
    if (_pie) {
        _layout->removeWidget(_pie);
        _pie->deleteLater();
    }
    _pie = pie;
    if (_pie)
        _layout->addWidget(_pie);
}

void Pagina::ocultarBarra()
{
    _barra->hide();
}

void Pagina::ocupar(const QString &motivo)
{
    const bool antes = ocupada();
    _motivoOcupada = motivo;
    // A second ocupar while the page is already busy only changes the text shown when a close is
    // refused; the signal fires only on the change from idle to busy.
    if (!antes)
        emit ocupacionCambiada(true);
}

void Pagina::liberar()
{
    if (!ocupada())
        return;
    _motivoOcupada.clear();
    emit ocupacionCambiada(false);
}

void Pagina::cerrar(bool resultado)
{
    // A repeated Back or Escape after the first close does nothing, so the result is delivered
    // once.
    if (_cerrada)
        return;
    // A busy page stays open and shows why, without setting _cerrada, so a close attempted after
    // liberar still works.
    if (ocupada()) {
        Aviso::mostrar(this, _motivoOcupada);
        return;
    }
    _cerrada = true;
    emit cerrada(resultado);
}

void Pagina::keyPressEvent(QKeyEvent *e)
{
    // Escape acts as Back only on pages built with the back arrow; on other pages the key goes on
    // to QWidget.
    if (e->key() == Qt::Key_Escape && _volver) {
        cerrar(false);
        return;
    }
    QWidget::keyPressEvent(e);
}

void Pagina::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Fills the whole page with the current theme's background colour, beneath the bar, the body
    // and the footer.
    p.fillRect(rect(), AppTheme::actual().fondo);
}
