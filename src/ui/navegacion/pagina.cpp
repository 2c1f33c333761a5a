#include "ui/navegacion/pagina.h"

#include "ui/theme/app_theme.h"
#include "ui/widgets/botones.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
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
    _titulo = new QLabel(titulo);
    _titulo->setObjectName(QStringLiteral("tituloPagina"));
    QFont f = AppTheme::fuente(EstiloTexto::titleMedium);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    _titulo->setFont(f);
    b->addWidget(_titulo, 1);
    _acciones = new QHBoxLayout;
    _acciones->setSpacing(0);
    b->addLayout(_acciones);
    _layout->addWidget(_barra);
    setAccessibleName(titulo);
}

void Pagina::establecerTitulo(const QString &titulo)
{
    _titulo->setText(titulo);
    setAccessibleName(titulo);
}

void Pagina::establecerCuerpo(QWidget *cuerpo)
{
    if (_cuerpo) {
        _layout->removeWidget(_cuerpo);
        _cuerpo->deleteLater();
    }
    _cuerpo = cuerpo;
    _layout->addWidget(cuerpo, 1);
}

void Pagina::agregarAccion(QWidget *accion)
{
    _acciones->addWidget(accion);
}

void Pagina::ocultarBarra()
{
    _barra->hide();
}

void Pagina::cerrar(bool resultado)
{
    if (_cerrada)
        return;
    _cerrada = true;
    emit cerrada(resultado);
}

void Pagina::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && _volver) {
        cerrar(false);
        return;
    }
    QWidget::keyPressEvent(e);
}

void Pagina::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::actual().fondo);
}
