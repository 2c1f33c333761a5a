/*
 * Builds the empty-list panel as a column centred by stretches above and below: a faded icon, a
 * wrapping title, a secondary message and one filled button that runs the given action. The button
 * is kept in `_boton` so desactivarAccion can later disable it and put the reason in its tooltip
 * and accessible description.
 */
#include "ui/widgets/estado_vacio.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"

#include <QLabel>
#include <QVBoxLayout>

EstadoVacio::EstadoVacio(const QString &icono, const QString &titulo, const QString &mensaje, const QString &textoBoton,
                         std::function<void()> accion, QWidget *padre)
    : QWidget(padre)
{
    setObjectName(QStringLiteral("estadoVacio"));
    const Paleta &tema = AppTheme::actual();
    QColor tenue = tema.onSurfaceVariant;
    // The icon uses the theme's variant colour at 35% opacity, so it reads as decoration beside
    // the title.
    tenue.setAlphaF(0.35);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(32, 32, 32, 32);
    l->setSpacing(0);
    l->addStretch();
    l->addWidget(iconos::etiqueta(icono, 64, tenue), 0, Qt::AlignHCenter);
    l->addSpacing(24);
    auto *t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("tituloVacio"));
    t->setFont(AppTheme::fuente(EstiloTexto::titleLarge));
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    l->addWidget(t);
    l->addSpacing(8);
    auto *m = new QLabel(mensaje);
    m->setObjectName(QStringLiteral("mensajeVacio"));
    m->setProperty("rol", QStringLiteral("secundario"));
    m->setAlignment(Qt::AlignCenter);
    m->setWordWrap(true);
    l->addWidget(m);
    l->addSpacing(24);
    auto *b = _boton = botones::relleno(textoBoton);
    b->setObjectName(QStringLiteral("botonVacio"));
    // The action is captured by value and checked before the call, so an empty std::function
    // leaves the button doing nothing.
    connect(b, &QPushButton::clicked, this, [accion] {
        if (accion)
            accion();
    });
    l->addWidget(b, 0, Qt::AlignHCenter);
    l->addStretch();
}

void EstadoVacio::desactivarAccion(const QString &motivo)
{
    _boton->setEnabled(false);
    _boton->setToolTip(motivo);
    _boton->setAccessibleDescription(motivo);
}
